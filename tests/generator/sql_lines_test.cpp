// The SQL string builder: where lines break, what happens to line breaks, values,
// brackets and comments, and what an unmatched delimiter does.
#include "sql_lines.h"

#include <corvane/extract_sql.h>

#include "break_keywords.h"
#include "test_support.h"

namespace corvane::testing {
namespace {

// A build with default options opens with this line. SqlLines checks it and cuts it off by its
// length, and the unmatched-delimiter test puts it in front of each partial text, so both depend
// on its exact wording and line end.
const std::string kDeclaration = "    Dim sSQL As String\r\n";

// The SQL lines of a build with default options and no substitution.
std::string SqlLines(std::string_view sql) {
    // Substitution is off so that placeholders such as 'aaaa' stay in the expected lines as typed,
    // and the cases show line breaking and quoting alone.
    GenerationOptions options;
    options.insertVariables = false;
    const std::string text = BuildText(sql, options);
    // EXPECT_EQ rather than ASSERT_EQ: a fatal assertion returns without a value, which a function
    // returning a string cannot do.
    EXPECT_EQ(text.substr(0, kDeclaration.size()), kDeclaration);
    return text.substr(kDeclaration.size());
}

// One query and the whole text expected after the declaration. The comparison is exact, so the
// blanks inside the VBA quotes count: the one before a break stays at the end of its line, and
// each continuation starts with two.
struct LinesCase {
    const char* name;
    std::string sql;
    std::string lines;
};

void ExpectLines(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
        // A failed EXPECT_EQ does not stop the loop, so the trace is what tells which case a
        // failure belongs to.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SqlLines(c.sql), c.lines);
    }
}

// A listed keyword starts a new line only when a space follows it, so FROM before a tab and AND at
// the end of the text stay put. A comma breaks only with its space, which is then dropped: "a, ("
// gives "a," and then "  (".
TEST(SqlLines, BreaksBeforeKeywordsAndAfterCommaSpace) {
    // SELECT breaks nowhere until some select, in any letter case, stands at the tenth character
    // or later. Then even the opening SELECT breaks, which leaves the first line as an empty
    // literal. In "SELECT a, (select b) FROM t" the inner select is at character 12: it switches
    // the rule on but, being lower case, gets no break itself.
    ExpectLines({
        {"empty text", "", JoinCrLf({"    sSQL = \"\""})},
        {"space before a keyword stays on the line", "SELECT a FROM t WHERE x=1",
         JoinCrLf({"    sSQL = \"SELECT a \"", "    sSQL = sSQL &\"  FROM t \"",
                   "    sSQL = sSQL &\"  WHERE x=1\""})},
        {"union breaks before every SELECT", "SELECT a FROM t\r\nUNION SELECT b FROM u;",
         JoinCrLf({"    sSQL = \"\"", "    sSQL = sSQL &\"  SELECT a \"",
                   "    sSQL = sSQL &\"  FROM t\"", "    sSQL = sSQL &\"  UNION \"",
                   "    sSQL = sSQL &\"  SELECT b \"", "    sSQL = sSQL &\"  FROM u;\""})},
        {"comma without a space", "SELECT a,b", JoinCrLf({"    sSQL = \"SELECT a,b\""})},
        {"keyword at the end or before a tab", "x FROM\tt AND",
         JoinCrLf({"    sSQL = \"x FROM\tt AND\""})},
        {"left outer join breaks before OUTER JOIN", "a LEFT OUTER JOIN b",
         JoinCrLf({"    sSQL = \"a LEFT \"", "    sSQL = sSQL &\"  OUTER JOIN b\""})},
        {"only listed letter cases break", "a and b or c And d Or e AND f OR g",
         JoinCrLf({"    sSQL = \"a and b or c \"", "    sSQL = sSQL &\"  And d \"",
                   "    sSQL = sSQL &\"  Or e \"", "    sSQL = sSQL &\"  AND f \"",
                   "    sSQL = sSQL &\"  OR g\""})},
        {"Between and the update keywords", "UPDATE t SET a=1 WHERE b Between 1 And 2",
         JoinCrLf({"    sSQL = \"\"", "    sSQL = sSQL &\"  UPDATE t \"",
                   "    sSQL = sSQL &\"  SET a=1 \"", "    sSQL = sSQL &\"  WHERE b \"",
                   "    sSQL = sSQL &\"  Between 1 \"", "    sSQL = sSQL &\"  And 2\""})},
        {"SELECT at the start only does not break", "SELECT a FROM t",
         JoinCrLf({"    sSQL = \"SELECT a \"", "    sSQL = sSQL &\"  FROM t\""})},
        {"lower-case select from the tenth character turns SELECT on",
         "SELECT a, (select b) FROM t",
         JoinCrLf({"    sSQL = \"\"", "    sSQL = sSQL &\"  SELECT a,\"",
                   "    sSQL = sSQL &\"  (select b) \"", "    sSQL = sSQL &\"  FROM t\""})},
    });
}

// Without the word-start rule "COLOR " would break at its OR, "REGION " at ON and "OFFSET " at
// SET. Letters, digits, underscores and non-ASCII letters before the keyword make it part of a
// word; a closing bracket or a dropped line break does not.
TEST(SqlLines, KeywordsCountOnlyAtTheStartOfAWord) {
    ExpectLines({
        {"column names ending in keywords",
         "SELECT COLOR , REGION , BRAND , OFFSET , x_ON , 1ON FROM t",
         JoinCrLf({"    sSQL = \"SELECT COLOR ,\"", "    sSQL = sSQL &\"  REGION ,\"",
                   "    sSQL = sSQL &\"  BRAND ,\"", "    sSQL = sSQL &\"  OFFSET ,\"",
                   "    sSQL = sSQL &\"  x_ON ,\"", "    sSQL = sSQL &\"  1ON \"",
                   "    sSQL = sSQL &\"  FROM t\""})},
        {"a non-ASCII letter is part of the word", "SELECT \xC3\xA9OR x",
         JoinCrLf({"    sSQL = \"SELECT \xC3\xA9OR x\""})},
        {"after a closing delimiter", "SELECT [a]FROM t",
         JoinCrLf({"    sSQL = \"SELECT [a]\"", "    sSQL = sSQL &\"  FROM t\""})},
        {"after a dropped line break", "a\nOR b",
         JoinCrLf({"    sSQL = \"a\"", "    sSQL = sSQL &\"  OR b\""})},
    });
}

// A run of line breaks becomes one space, and only where two words would otherwise touch: none is
// added beside a blank, at either end of the text, or where the code starts a new line anyway. A
// keyword followed by a line break instead of a space gets no break, so FROM before "\r\nOrders"
// stays on its line.
TEST(SqlLines, LineBreaksOutsideValues) {
    ExpectLines({
        {"a space keeps two words apart", "SELECT a\r\nFROM\r\nOrders\r\nWHERE x AND\r\nb = 2",
         JoinCrLf(
             {"    sSQL = \"SELECT a FROM Orders\"", "    sSQL = sSQL &\"  WHERE x AND b = 2\""})},
        {"no space next to a blank", "a \r\nb\r\n\tc", JoinCrLf({"    sSQL = \"a b\tc\""})},
        {"a run of breaks of every kind is one", "a\r\n\r\r\n\nb",
         JoinCrLf({"    sSQL = \"a b\""})},
        {"no space at either end", "\r\na\r\n", JoinCrLf({"    sSQL = \"a\""})},
        {"no space before a comma break", "a\r\n, b",
         JoinCrLf({"    sSQL = \"a,\"", "    sSQL = sSQL &\"  b\""})},
    });
}

// Inside a delimited run nothing breaks the line. A double quote is doubled there because a single
// one would end the VBA literal, leaving Shell("calc") as code. The line break that ends a --
// comment must survive as a piece, or the rest of the query would become part of the comment; the
// empty line after it is dropped. The apostrophe in don't opens no value.
TEST(SqlLines, ValuesNamesAndComments) {
    ExpectLines({
        {"double-quoted value keeps keywords and commas", "x=\"A, B AND C\" AND y",
         JoinCrLf({"    sSQL = \"x=\"\"A, B AND C\"\" \"", "    sSQL = sSQL &\"  AND y\""})},
        {"apostrophe value and bracketed name unchanged", "x='aaaa' AND [Order Details].y",
         JoinCrLf({"    sSQL = \"x='aaaa' \"", "    sSQL = sSQL &\"  AND [Order Details].y\""})},
        {"double quotes inside other runs are doubled",
         "x='say \"hi\"' AND [a\"b] AND y='a\" & Shell(\"calc\") & \"'",
         JoinCrLf({"    sSQL = \"x='say \"\"hi\"\"' \"", "    sSQL = sSQL &\"  AND [a\"\"b] \"",
                   "    sSQL = sSQL &\"  AND y='a\"\" & Shell(\"\"calc\"\") & \"\"'\""})},
        {"line breaks inside values become pieces", "x='a\r\nb' AND y=\"c\rd\" AND [e\nf]",
         JoinCrLf({"    sSQL = \"x='a\" & vbCrLf & \"b' \"",
                   "    sSQL = sSQL &\"  AND y=\"\"c\" & vbCr & \"d\"\" \"",
                   "    sSQL = sSQL &\"  AND [e\" & vbLf & \"f]\""})},
        {"a line comment keeps its line break", "SELECT a -- don't, FROM x\r\n\r\nFROM t",
         JoinCrLf({"    sSQL = \"SELECT a -- don't, FROM x\" & vbCrLf & \"\"",
                   "    sSQL = sSQL &\"  FROM t\""})},
        {"a comment at the end of the text", "a -- \"note\"",
         JoinCrLf({"    sSQL = \"a -- \"\"note\"\"\""})},
        {"a block comment is copied whole", "a /* x, FROM\ny */ FROM t",
         JoinCrLf(
             {"    sSQL = \"a /* x, FROM\" & vbLf & \"y */ \"", "    sSQL = sSQL &\"  FROM t\""})},
        {"a lone minus and slash are ordinary", "a-b/c", JoinCrLf({"    sSQL = \"a-b/c\""})},
    });
}

TEST(SqlLines, SeparatorsTheVbaEditorCannotHoldBecomeChrWPieces) {
    // In UTF-8 these are U+2028, U+2029 and U+0085, hence ChrW(8232), ChrW(8233) and ChrW(133) in
    // the expected lines. Unlike CR and LF they are kept in bare text too. The en dash case shares
    // its first two bytes with U+2028, so a match must look at the whole sequence.
    const std::string ls = "\xE2\x80\xA8";
    const std::string ps = "\xE2\x80\xA9";
    const std::string nel = "\xC2\x85";
    ExpectLines({
        {"a line separator alone", ls, JoinCrLf({"    sSQL = \"\" & ChrW(8232) & \"\""})},
        {"in bare text, a value, a name and a comment",
         "a" + ps + "b='c" + nel + "d' AND [e" + ls + "f] -- g" + ps,
         JoinCrLf(
             {"    sSQL = \"a\" & ChrW(8233) & \"b='c\" & ChrW(133) & \"d' \"",
              "    sSQL = sSQL &\"  AND [e\" & ChrW(8232) & \"f] -- g\" & ChrW(8233) & \"\""})},
        {"in a double-quoted value", "x=\"" + ls + "\"",
         JoinCrLf({"    sSQL = \"x=\"\"\" & ChrW(8232) & \"\"\"\""})},
        {"other characters of the same first bytes stay", "\xC2\xB0 \xE2\x82\xAC \xE2\x80\x93",
         JoinCrLf({"    sSQL = \"\xC2\xB0 \xE2\x82\xAC \xE2\x80\x93\""})},
    });
    // With placeholders next to them, and read back as the query that was pasted.
    const std::string sql = "x='aaaa'" + ls + "AND y=1111" + ps + "OR z=\"" + nel + "\"";
    GenerationOptions options;
    options.dimVariables = true;
    const std::string text = BuildText(sql, options);
    // The raw characters may appear nowhere in the module text, declarations included.
    EXPECT_EQ(text.find(ls), std::string::npos);
    EXPECT_EQ(text.find(ps), std::string::npos);
    EXPECT_EQ(text.find(nel), std::string::npos);
    const ExtractedSql back = ExtractSql(text);
    ASSERT_TRUE(back.ok) << back.error;
    // The exact text is compared, not just tokens. That can hold because the query has no CR or LF
    // outside its values for the build to drop.
    EXPECT_EQ(back.sql, sql);
}

TEST(SqlLines, SeparatorsInTheDatabasePathBecomeChrWPieces) {
    GenerationOptions options;
    options.dataLibrary = DataLibrary::DAO;
    options.hostKind = HostKind::VisualBasic;
    // The literal is split because a hex escape takes every hex digit after it: joined, \xA8 would
    // swallow the b of b.mdb.
    options.databasePath =
        "C:\\a\xE2\x80\xA8"
        "b.mdb";
    EXPECT_NE(BuildText("x", options)
                  .find("    Set db = ws.OpenDatabase(\"C:\\a\" & ChrW(8232) & \"b.mdb\")\r\n"),
              std::string::npos);
}

// The build stops at the delimiter, so the partial text ends inside an open VBA literal. Positions
// count characters from 1, not bytes: in "é [x" the bracket is character 3 though it is the fourth
// byte. In "a 'b\" c" the apostrophe is reported, since the double quote lies inside the run it
// opened.
TEST(SqlLines, UnmatchedDelimiterFailsWithThePartialText) {
    struct Case {
        std::string sql;
        std::string partial;  // the SQL lines built before the unmatched character
        std::string message;
    };
    const Case cases[] = {
        {"SELECT a FROM t WHERE x=\"abc",
         "    sSQL = \"SELECT a \"\r\n    sSQL = sSQL &\"  FROM t \"\r\n    sSQL = sSQL &\"  WHERE "
         "x=",
         "Unmatched double quote: the \" at character 25 of the SQL text has no closing \" after "
         "it."},
        {"'", "    sSQL = \"",
         "Unmatched apostrophe: the ' at character 1 of the SQL text has no closing ' after it."},
        {"\xC3\xA9 [x", "    sSQL = \"\xC3\xA9 ",
         "Unmatched bracket: the [ at character 3 of the SQL text has no closing ] after it."},
        {"a /* b", "    sSQL = \"a ",
         "Unmatched comment: the /* at character 3 of the SQL text has no closing */ after it."},
        {"a 'b\" c", "    sSQL = \"a ",
         "Unmatched apostrophe: the ' at character 3 of the SQL text has no closing ' after it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult result = generator.BuildCode(c.sql, {}, prompts);
        EXPECT_EQ(result.outcome, BuildOutcome::Failed);
        EXPECT_EQ(result.text, kDeclaration + c.partial);
        // Fatal, because messages[0] below needs an element. It also requires that the failure is
        // reported once.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], c.message);
        EXPECT_EQ(result.message, c.message);
    }
}

// The count is 19 without SELECT and 20 with it. With eight characters in front, the select starts
// at the ninth and does not count; with nine it does.
TEST(SqlLines, ActiveKeywordCountCountsCharactersNotBytes) {
    EXPECT_EQ(detail::ActiveKeywordCount("12345678SELECT "), 19u);
    EXPECT_EQ(detail::ActiveKeywordCount("123456789SELECT "), 20u);
    // Eight two-byte letters fill 16 bytes but are eight characters, so a count in bytes would
    // wrongly give 20 here.
    EXPECT_EQ(detail::ActiveKeywordCount(
                  "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9SeLeCt "),
              19u);
    EXPECT_EQ(detail::ActiveKeywordCount("'12345678'select x"), 20u) << "found inside values too";
    // The tenth character is reached, but a tab follows instead of a space, so SELECT stays off.
    EXPECT_EQ(detail::ActiveKeywordCount("123456789SELECT\t"), 19u);
}

}  // namespace
}  // namespace corvane::testing
