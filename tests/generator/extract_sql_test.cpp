// ExtractSql on the ways people write string-building code, on Corvane's own shapes
// around variables, and on code it must refuse with the place of the trouble.
#include <corvane/extract_sql.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "vba_tokens.h"

namespace corvane {
namespace {

struct ReadCase {
    const char* name;
    std::string code;
    std::string sql;
    std::string variable = {};  // the variable asked for; empty: the first one
};

TEST(ExtractSql, ReadsHandWrittenStyles) {
    const std::vector<ReadCase> cases = {
        {"one assignment", "s = \"SELECT a FROM t\"\n", "SELECT a FROM t"},
        {"appending lines", "s = \"SELECT a \"\r\ns = s & \"FROM t\"\r\n", "SELECT a FROM t"},
        {"no space after &", "s = \"a\"\ns = s &\"b\"\ns = s&\"c\"", "abc"},
        {"continued statement", "s = \"SELECT a \" & _\n    \"FROM t \" & _\r\n  \"WHERE x=1\"",
         "SELECT a FROM t WHERE x=1"},
        {"continuation with trailing blanks", "s = \"a\" & _   \n \"b\"", "ab"},
        {"line-break constants",
         "s = \"a\" & vbCrLf & \"b\" & vbCr & \"c\" & vbLf & \"d\" & VBTAB & \"e\" & vbNewLine",
         "a\r\nb\rc\nd\te\r\n"},
        {"Chr and Chr$",
         "s = \"x=\" & Chr(34) & \"y\" & Chr$(34) & \" and \" & chr$(39) & ChrW(233)",
         "x=\"y\" and '\xC3\xA9"},
        {"ChrW by &H code", "s = ChrW(&H141) & chrw$(&h7a) & ChrW(&H00E9)", "\u0141z\u00E9"},
        {"a surrogate pair joined", "s = \"a\" & ChrW(&HD83D) & ChrW(&HDE00) & \"b\"",
         "a\U0001F600b"},
        {"a surrogate pair in decimal", "s = ChrW(55357) & ChrW(56832)", "\U0001F600"},
        {"doubled quotes", "s = \"a=\"\"b\"\" and \"\"\"\"\"", "a=\"b\" and \"\""},
        {"comments outside literals",
         "' the query\ns = \"it's\" ' note: \"quoted\"\nRem s = \"no\"\ns = s & \"!\" 'x", "it's!"},
        {"Rem continued over a line", "Rem a _\n s = \"no\"\ns = \"yes\"", "yes"},
        {"comment continued over a line", "s = \"a\" ' x _\ns = \"b\"\ns = s & \"c\"", "ac"},
        {"statements on one line", "s = \"a\": s = s & \"b\"", "ab"},
        {"Let and parentheses", "Let s = (\"a\" & (\"b\" & \"c\"))", "abc"},
        {"named variable", "a = \"no\"\nSQL = \"yes\"\nsql = sql & \"!\"", "yes!", "Sql"},
        {"other statements ignored",
         "Sub X\n    Dim s As String\n    On Error GoTo E\n    s = \"a\"\n    Set rs = "
         "db.OpenRecordset(s)\n    rs.cursorlocation= aduseclient\n    With rs\n    .MoveFirst\n"
         "    End With\nE:\n    b = msgbox(err.number & \" \" & err.description)\nEnd Sub\n",
         "a"},
        {"known variables by value", "w = \" WHERE x=1\"\ns = \"SELECT a\" & w & w",
         "SELECT a WHERE x=1 WHERE x=1", "s"},
        {"variable referring to itself", "s = \"b\"\ns = \"(\" & s & s & \")\"", "(bb)"},
        {"whole numbers", "s = \"TOP \" & 10", "TOP 10"},
        {"empty pieces", "s = \"\" & vbNullString & \"a\"", "a"},
        {"non-ASCII text and names",
         "s = \"Stra\xC3\x9F"
         "e\" & gr\xC3\xB6\xC3\x9F"
         "e",
         "Stra\xC3\x9F"
         "e1111"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, c.variable);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.sql, c.sql);
    }
}

TEST(ExtractSql, VariablesComeBackAsTheirPlaceholders) {
    const std::string dims =
        "Dim sName As String, bPaid As Boolean\nDim dFrom As Date, n As Long, v\n"
        "Dim t$, i%\n";
    const std::vector<ReadCase> cases = {
        {"between apostrophe pieces", "s = \"(N=\" & \"'\" & x & \"'\" & \")\"", "(N=\"aaaa\")"},
        {"quoted through PQ", "s = \"(N=\" & \"'\" & PQ(x,\"'\") & \"'\" & \")\"", "(N=\"qqqq\")"},
        {"PQ alone", "s = \"N LIKE '%\" & PQ(x,\"'\") & \"%'\"", "N LIKE '%qqqq%'"},
        {"between number signs", "s = \"(D=\" & \"#\" & x & \"#\" & \")\"", "(D=#11/11/11#)"},
        {"bare without Dim", "s = \"(Q=\" & x & \")\"", "(Q=1111)"},
        {"bare String", dims + "s = \"N='\" & sName & \"'\"", "N='aaaa'"},
        {"bare Boolean", dims + "s = \"P=\" & bPaid", "P=\"yyyy\""},
        {"bare Date", dims + "s = \"D=\" & dFrom", "D=#11/11/11#"},
        {"bare Long and Variant", dims + "s = n & \",\" & v", "1111,1111"},
        {"type characters", dims + "s = t & i", "aaaa1111"},
        {"shape wins over type", dims + "s = \"'\" & n & \"'\" & \"#\" & sName & \"#\"",
         "\"aaaa\"#11/11/11#"},
        {"shape across statements", "s = \"x=\" & \"'\"\ns = s & x\ns = s & \"'\"", "x=\"aaaa\""},
        {"apostrophe inside a longer piece is kept", "s = \"x='\" & v & \"'\"", "x='1111'"},
        {"a variable between / and * opens no comment",
         "s = \"/\" & \"'\" & x & \"'\" & \"* (\"\"\" & n & \"'\" & v & \"'\" & \"\"\"\"",
         "/\"aaaa\"* (\"1111'aaaa'\""},
        {"an apostrophe that ends a value is the value's own",
         "s = \"'\" & vbLf & \"'\" & v & \"'\" & vbLf & \"'\"", "'\n'1111'\n'"},
        {"member chains", "s = \"x=\" & Me.txtId & Forms!f!c", "x=11111111"},
        {"no quotes of its own inside a double-quoted value",
         dims + "s = \"x=\"\"a\" & \"'\" & n & \"'\" & bPaid & \"\"\"\" & bPaid",
         "x=\"a'aaaa'yyyy\"\"yyyy\""},
        {"Dim after use still counts", "s = \"x=\" & late\nDim late As String", "x=aaaa"},
        {"variable assigned inside If is unknown",
         "If a Then\n  w = \"k\"\nEnd If\nDim w As String\ns = w", "aaaa", "s"},
        // The locale-safe forms stand for their variable.
        {"locale-safe date",
         "s = \"(D=\" & \"#\" & Format$(x, \"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & \"#\" & \")\"",
         "(D=#11/11/11#)"},
        {"locale-safe date of a member",
         "s = \"#\" & format(Me.d, \"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & \"#\"", "#11/11/11#"},
        {"locale-safe number", dims + "s = \"Q=\" & Trim$(Str$(n)) & \" AND \" & trim(str(v))",
         "Q=1111 AND 1111"},
        {"locale-safe number in a value", "s = \"N LIKE '\" & Trim$(Str$(x)) & \"*'\"",
         "N LIKE '1111*'"},
        // Hand-written code: any expression joined in is a value; escape and format
        // wrappers are read through.
        {"a call", "s = \"a\" & Trim(x)", "a1111"},
        {"a method call", "s = \"a\" & rs.Fields(\"x\") & Nz(Me.txtQty, 0)", "a11111111"},
        {"Trim$ of no Str$", "s = \"a\" & Trim$(Left$(x, 2))", "a1111"},
        {"plus joins texts", "s = \"a\" + \"b\" + x", "ab1111"},
        {"a date through Format", "s = \"D > #\" & Format(dFrom, \"mm/dd/yyyy\") & \"#\"",
         "D > #11/11/11#"},
        {"a date through Format$ bare", "s = \"a\" & Format$(x, \"dd.mm.yyyy\")", "a#11/11/11#"},
        {"a date after a number sign that opens no date",
         dims + "s = \"#''[\" & \"#\" & dFrom & \"#\" & \"-] #'\" & \"#\" & x & \"#\" & \"'\"",
         "#''[#11/11/11#-] #'#11/11/11#'"},
        {"a date after a number sign that no date closes", "s = \"#\" & \"#\" & x & \"#\" & \"''\"",
         "##11/11/11#''"},
        {"a date between number signs written out",
         dims + "s = \"D = #Jan 2, 2026 10:30# OR D = #\" & dFrom & \"#\"",
         "D = #Jan 2, 2026 10:30# OR D = #11/11/11#"},
        {"text through Replace", "s = \"N = '\" & Replace(sName, \"'\", \"''\") & \"'\"",
         "N = 'qqqq'"},
        {"text through CStr", "s = \"N = '\" & CStr(n) & \"'\"", "N = 'aaaa'"},
        {"a call continued over lines", "s = \"a\" & Nz(x, _\n    0) & \"b\"", "a1111b"},
        // Parameter markers are text like any other.
        {"parameter markers",
         "s = \"PARAMETERS [n] Long; \"\ns = s & \"SELECT * FROM t WHERE a=[n] AND b=?\"\n"
         "Set qdf = db.CreateQueryDef(\"\", s)\nqdf.Parameters(\"n\").Value = \"%\" & n\n"
         "cmd.CommandText = s",
         "PARAMETERS [n] Long; SELECT * FROM t WHERE a=[n] AND b=?"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, c.variable.empty() ? "s" : c.variable);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.sql, c.sql);
    }
}

TEST(ExtractSql, TakesTheFirstVariableAssignedAString) {
    const ExtractedSql result =
        ExtractSql("n = 5\nDim x As String\nsWhere = \" WHERE a=\" & n\nsSQL = \"S\" & sWhere");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.variableName, "sWhere");
    EXPECT_EQ(result.sql, " WHERE a=5");
    const ExtractedSql named = ExtractSql("sSql = \"a\"\nSSQL = sSQL & \"b\"", "SSQL");
    EXPECT_EQ(named.variableName, "SSQL");
    EXPECT_EQ(named.sql, "ab");
}

struct ErrorCase {
    const char* name;
    std::string code;
    int line;
    int column;
    std::string says;  // a part of the message
    std::string variable = {};
};

TEST(ExtractSql, RefusesWhatItCannotReadAndSaysWhere) {
    const std::vector<ErrorCase> cases = {
        {"unterminated literal", "s = \"a\"\r\ns = s & \"b", 2, 9, "no closing double quote"},
        {"literal cannot span a continuation", "s = \"a _\n b\"", 1, 5, "no closing"},
        {"unterminated literal in a statement not read", "x = 1\nMsgBox \"a", 2, 8, "closing"},
        {"nothing after &", "s = \"a\" &", 1, 9, "nothing follows"},
        {"nothing after & in a longer join", "s = \"a\" & \"b\" &", 1, 15, "nothing follows"},
        {"missing parenthesis", "s = (\"a\" & \"b\"", 1, 15, "\")\""},
        {"Chr above 127", "s = Chr(200)", 1, 9, "code page"},
        {"Chr of an expression", "s = Chr$(x)", 1, 5, "decimal code"},
        {"ChrW of a surrogate", "s = ChrW(55296)", 1, 10, "no character"},
        {"a high half with no low half", "s = ChrW(&HD83D) & \"x\"", 1, 10, "no character"},
        {"a low half alone", "s = ChrW(&HDE00)", 1, 10, "no character"},
        {"two high halves", "s = ChrW(&HD83D) & ChrW(&HD83D)", 1, 10, "no character"},
        {"&H with no hex digits", "s = ChrW(&Hxyz)", 1, 5, "&H code"},
        {"ChrW beyond U+10FFFF", "s = ChrW(&H110000)", 1, 10, "no character"},
        {"decimal number", "s = \"x\" & 1.5", 1, 11, "decimal point"},
        {"PQ with no quote", "s = \"x\" & PQ(v)", 1, 11, "PQ("},
        {"position counts code points", "s = \"\xC3\xA9\xC3\xA9\" & 1.5", 1, 12, "decimal point"},
        {"assignment inside If", "s = \"a\"\nIf x Then\n  s = s & \"b\"\nEnd If", 3, 3, "If"},
        {"assignment inside a loop", "Do\ns = \"a\"\nLoop", 2, 1, "loop"},
        {"one-line If", "s = \"a\"\nIf x Then s = s & \"b\"", 2, 11, "If"},
        {"one-line If, later statement", "s = \"a\"\nIf x Then y = 1: s = \"b\"", 2, 18, "If"},
        {"variable never assigned", "Dim s As String\nt = \"a\"\n", 3, 1, "never assigns", "s"},
        {"no string at all", "Sub X\nEnd Sub", 2, 8, "no variable"},
        {"empty source", "", 1, 1, "no variable"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, c.variable);
        ASSERT_FALSE(result.ok) << result.sql;
        EXPECT_EQ(result.line, c.line) << result.error;
        EXPECT_EQ(result.column, c.column) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
        const std::string place =
            "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        EXPECT_EQ(result.error.rfind(place, 0), 0u) << result.error;
        EXPECT_TRUE(result.sql.empty());
    }
}

std::string Nested(int depth) {
    const auto levels = static_cast<std::size_t>(depth);
    return std::string(levels, '(') + "\"a\"" + std::string(levels, ')');
}

TEST(ExtractSql, NestingPastTheLimitIsRefusedAtTheParenthesisThatGoesTooDeep) {
    const int limit = kMaxExpressionNesting;
    const std::string says = "expressions nested deeper than " + std::to_string(limit) + " levels";
    const std::vector<ErrorCase> cases = {
        {"one level too deep", "s = " + Nested(limit + 1), 1, 5 + limit, says},
        {"thousands of levels too deep", "Dim sSQL As String\r\nsSQL = " + Nested(200000), 2,
         8 + limit, says},
        {"appended in place", "s = \"x\"\ns = s & " + Nested(limit + 1), 2, 9 + limit, says},
        {"too deep before a missing \")\"", "s = (" + Nested(limit), 1, 5 + limit, says},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, c.variable);
        ASSERT_FALSE(result.ok) << result.sql;
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(result.error, "line " + std::to_string(c.line) + ", column " +
                                    std::to_string(c.column) + ": " + c.says);
    }
}

TEST(ExtractSql, NestingUpToTheLimitIsRead) {
    const std::vector<ReadCase> cases = {
        {"at the limit", "s = " + Nested(kMaxExpressionNesting), "a"},
        {"many shallow groups", "s = (\"a\") & ((\"b\")) & " + Nested(kMaxExpressionNesting),
         "aba"},
        // Another variable's expression that cannot be read only leaves it unknown.
        {"too deep in another variable", "w = " + Nested(200000) + "\ns = \"a\" & w", "a1111", "s"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, c.variable);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.sql, c.sql);
    }
}

// "s = s & s" on each of `lines` lines, after `first`.
std::string Doubling(const std::string& first, int lines) {
    std::string code = first + "\n";
    for (int i = 0; i < lines; ++i) code += "s = s & s\n";
    return code;
}

TEST(ExtractSql, TextsJoinedIntoThemselvesAreRefusedBeforeTheyOutgrowMemory) {
    // From one byte the text doubles with each line; the copy that takes the total past
    // the budget is the one of kMaxCopiedTextBytes bytes. Markers take memory too.
    int copyLine = 2;
    while ((std::size_t{1} << (copyLine - 2)) < kMaxCopiedTextBytes) ++copyLine;
    struct DoublingCase {
        const char* name;
        std::string first;
        std::optional<int> line;
    };
    const std::vector<DoublingCase> cases = {
        {"text", "s = \"a\"", copyLine},
        {"variables only", "s = \"\" & x", std::nullopt},
    };
    for (const DoublingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(Doubling(c.first, 64));
        ASSERT_FALSE(result.ok);
        if (c.line) {
            EXPECT_EQ(result.line, *c.line);
        }
        EXPECT_EQ(result.column, 9);
        EXPECT_NE(result.error.find("the code builds more than " +
                                    std::to_string(kMaxCopiedTextBytes >> 20) + " MiB of text"),
                  std::string::npos)
            << result.error;
    }
    // Another variable past the budget is only unknown.
    const ExtractedSql result = ExtractSql(Doubling("s = \"a\"", 64) + "t = \"b\" & s\n", "t");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.sql, "b1111");
}

// Blocks around the assignments: With and the ends of other statements open and close
// nothing conditional; every If, Select Case, loop and #If branch does, however the
// statements inside it end.
TEST(ExtractSql, FollowsBlocksWhateverEndsTheStatementsInside) {
    const std::vector<ReadCase> reads = {
        {"inside With only", "With rs\n  s = \"a\"\n  .MoveFirst\nEnd With\ns = s & \"b\"", "ab"},
        {"after loops closed by one Next",
         "For i = 1 To 2\nFor j = 1 To 2\nn = n + 1\nNext j, i\ns = \"a\"", "a"},
        {"after an Else If closed twice",
         "If a Then\nx = 1\nElse If b Then\ny = 1\nEnd If\nEnd If\ns = \"a\"", "a"},
        {"after #If branches opening the same loop alike",
         "#If VBA7 Then\nDo While x\n#Else\nDo Until x\n#End If\nn = n + 1\nLoop\ns = \"a\"", "a"},
        {"declarations in #If branches",
         "#If VBA7 Then\nDim p As LongPtr\n#Else\nDim p As Long\n#End If\ns = \"a\" & p", "a1111"},
        {"after an Exit Sub", "s = \"a\"\nIf e Then Exit Sub\nExit Sub\nE:\nMsgBox \"x\"", "a"},
        {"after a closing Sub with blocks", "Sub A\nWith x\nEnd Sub\nSub B\ns = \"a\"\nEnd Sub",
         "a"},
    };
    for (const ReadCase& c : reads) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, "s");
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.sql, c.sql);
    }
    const std::string inLoop = "is assigned inside an If, a Select Case or a loop";
    const std::vector<ErrorCase> errors = {
        {"End With inside a loop",
         "s = \"IN (0\"\nDo While Not rs.EOF\n  With rs\n    .MoveNext\n  End With: s = s & \", "
         "1\"\n"
         "Loop\ns = s & \")\"",
         5, 13, inLoop},
        {"Exit Sub inside a loop",
         "s = \"a\"\nFor i = 1 To 3\n  If i = 2 Then\n    Exit Sub\n  End If\n  s = s & "
         "\"b\"\nNext",
         6, 3, inLoop},
        {"Exit Function inside a loop", "s = \"a\"\nDo\n  Exit Function\n  s = s & \"b\"\nLoop", 4,
         3, inLoop},
        {"End alone inside a loop", "s = \"a\"\nWhile x\n  End\n  s = s & \"b\"\nWend", 4, 3,
         inLoop},
        {"End With inside a Select Case",
         "s = \"a\"\nSelect Case x\nCase 1\n  With y\n  End With\n  s = s & \"b\"\nEnd Select", 6,
         3, inLoop},
        {"an inner Next",
         "s = \"a\"\nFor i = 1 To 2\nFor j = 1 To 2\nNext j\ns = s & \"b\"\nNext i", 5, 1, inLoop},
        {"an Else If still open",
         "If a Then\nx = 1\nElse If b Then\ny = 1\nEnd If\ns = \"a\"\nEnd If", 6, 1, inLoop},
        {"one-line If inside an #Else", "#If A Then\n#Else\nIf x Then s = \"b\"\n#End If", 3, 11,
         inLoop},
        {"both #If branches", "#If VBA7 Then\ns = \"a\"\n#Else\ns = \"b\"\n#End If", 2, 1,
         "is assigned inside an #If, so its text depends on how the code is compiled"},
        {"an #Else branch", "s = \"a\"\n#If VBA7 Then\n#Else\n  s = s & \"b\"\n#End If", 4, 3,
         "inside an #If"},
        {"a closer of another block", "Do\n  With x\n  Loop\nEnd With\ns = \"a\"", 3, 3,
         "Loop does not close the With block that is open here"},
    };
    for (const ErrorCase& c : errors) {
        SCOPED_TRACE(c.name);
        const ExtractedSql result = ExtractSql(c.code, "s");
        EXPECT_FALSE(result.ok) << result.sql;
        EXPECT_EQ(result.line, c.line) << result.error;
        EXPECT_EQ(result.column, c.column) << result.error;
        EXPECT_NE(result.error.find(c.says), std::string::npos) << result.error;
    }
}

// Lines and columns count past 2^31 (a text of that many lines is too big for a test:
// the count is started near the limit).
TEST(ExtractSql, PlacesCountPastTwoToTheThirtyFirst) {
    const std::int64_t near = std::numeric_limits<std::int32_t>::max();
    const detail::TextPosition at = detail::PositionOf("\n\r\n\rab", 6, {near, 5});
    EXPECT_EQ(at.line, near + 3);
    EXPECT_EQ(at.column, 3);
    const detail::TextPosition same = detail::PositionOf(
        "ab\xC3\xA9"
        "c",
        4, {7, near});
    EXPECT_EQ(same.line, 7);
    EXPECT_EQ(same.column, near + 3);
    static_assert(std::is_same_v<decltype(ExtractedSql::line), std::int64_t>);
}

TEST(ExtractSql, OtherVariablesThatCannotBeReadDoNotFailTheExtraction) {
    const ExtractedSql result = ExtractSql(
        "s = \"a\"\nb = msgbox(err.number & \" \" & err.description,vbcritical)\n"
        "t = \"x\" & 1.5\ns = s & t & b");
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.sql, "a11111111");
}

}  // namespace
}  // namespace corvane
