// The code-page setting: every character of a literal that the chosen code page cannot
// hold is written as a ChrW piece, and reading the code back gives the text again.
#include <corvane/code_page.h>
#include <corvane/extract_sql.h>

#include "sql_lines.h"
#include "test_support.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

const std::string kDeclaration = "    Dim sSQL As String\r\n";

GenerationOptions HeldTo(CodePage page, bool insertVariables = false) {
    GenerationOptions options;
    options.codePage = page;
    options.insertVariables = insertVariables;
    return options;
}

struct LiteralCase {
    const char* name;
    std::string sql;
    CodePage page;
    std::vector<std::string> lines;  // the SQL lines
};

TEST(CodePageLiterals, CharactersThePageCannotHoldBecomeChrWPieces) {
    const std::string lodz = "x='\u0141\u00F3d\u017A'";  // Łódź
    const std::string smile = "x='\U0001F600'";
    const LiteralCase cases[] = {
        {"no code page keeps every character",
         lodz + " " + smile,
         CodePage::None,
         {"    sSQL = \"" + lodz + " " + smile + "\""}},
        {"ASCII converts every non-ASCII character",
         lodz,
         CodePage::Ascii,
         {"    sSQL = \"x='\" & ChrW(321) & \"\" & ChrW(243) & \"d\" & ChrW(378) & \"'\""}},
        {"1252 holds \u00F3 but not \u0141 or \u017A",
         lodz,
         CodePage::Windows1252,
         {"    sSQL = \"x='\" & ChrW(321) & \"\u00F3d\" & ChrW(378) & \"'\""}},
        {"1250 holds all of it", lodz, CodePage::Windows1250, {"    sSQL = \"" + lodz + "\""}},
        {"above U+FFFF as its surrogate pair",
         smile,
         CodePage::Windows1251,
         {"    sSQL = \"x='\" & ChrW(&HD83D) & ChrW(&HDE00) & \"'\""}},
        {"in a double-quoted value, beside its doubled quotes",
         "n=\"\u00E9\"",
         CodePage::Ascii,
         {"    sSQL = \"n=\"\"\" & ChrW(233) & \"\"\"\""}},
        {"on every line the keywords make",
         "SELECT \u00E9 FROM \u00E8",
         CodePage::Ascii,
         {"    sSQL = \"SELECT \" & ChrW(233) & \" \"",
          "    sSQL = sSQL &\"  FROM \" & ChrW(232) & \"\""}},
        {"in a comment and a bracketed name",
         "[\u0100] -- \u0101\nx",
         CodePage::Windows1252,
         {"    sSQL = \"[\" & ChrW(256) & \"] -- \" & ChrW(257) & \"\" & vbLf & \"x\""}},
        {"a separator is a ChrW piece with or without a code page",
         "a='\u2028'",
         CodePage::Windows1252,
         {"    sSQL = \"a='\" & ChrW(8232) & \"'\""}},
        {"1251 holds Cyrillic, not Greek",
         "x='\u0416\u03A9'",
         CodePage::Windows1251,
         {"    sSQL = \"x='\u0416\" & ChrW(937) & \"'\""}},
    };
    for (const LiteralCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = {"    Dim sSQL As String"};
        lines.insert(lines.end(), c.lines.begin(), c.lines.end());
        ExpectGolden(c.sql, HeldTo(c.page), JoinCrLf(lines));
    }
}

// A placeholder is judged by the SQL's own characters, not by the pieces written for them.
TEST(CodePageLiterals, PlaceholdersBesideConvertedCharactersKeepTheirMeaning) {
    ExpectGolden("a=\u0141aaaa AND b= aaaa \u0141", HeldTo(CodePage::Ascii, true),
                 JoinCrLf({"    Dim sSQL As String", "    sSQL = \"a=\" & ChrW(321) & \"aaaa \"",
                           "    sSQL = sSQL &\"  AND b= \" & \"'\" & var0 & \"'\" & \" \" & "
                           "ChrW(321) & \"\""}));
    ExpectGolden(
        "d=#11/11/11#\u00E9", HeldTo(CodePage::Ascii, true),
        JoinCrLf({"    Dim sSQL As String", "    sSQL = \"d=#11/11/11#\" & ChrW(233) & \"\""}));
}

TEST(CodePageLiterals, TheDatabasePathIsHeldToTheCodePage) {
    GenerationOptions options = HeldTo(CodePage::Ascii);
    options.dataLibrary = DataLibrary::DAO;
    options.hostKind = HostKind::VisualBasic;
    options.databasePath = "C:\\Donn\u00E9es\\\"b\".mdb";
    ExpectGolden("x", options,
                 JoinCrLf({"    Dim sSQL As String", "    sSQL = \"x\"",
                           "    Set ws = DBEngine.Workspaces(0)",
                           "    Set db = ws.OpenDatabase(\"C:\\Donn\" & ChrW(233) & "
                           "\"es\\\"\"b\"\".mdb\")"}));
    options.codePage = CodePage::Windows1252;
    EXPECT_NE(BuildText("x", options).find("OpenDatabase(\"C:\\Donn\u00E9es\\"), std::string::npos);
}

// The cut at 1023 characters counts the pieces and never falls inside one; the code
// still builds the text exactly.
TEST(CodePageLiterals, LongLinesOfConvertedCharactersAreCutBetweenPieces) {
    for (const std::string& unit :
         {std::string("\u00E9"), std::string("\U0001F600"), std::string("a\u0141 ")}) {
        SCOPED_TRACE(unit);
        std::string value;
        while (value.size() < 3000) value += unit;
        const std::string sql = "x='" + value + "'";
        const std::string text = BuildText(sql, HeldTo(CodePage::Ascii));
        EXPECT_EQ(VbaLimitBreach(text), "");
        EXPECT_NE(text.find("\r\n    sSQL = sSQL &\""), std::string::npos) << "never cut";
        for (char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80) << "raw non-ASCII byte";
        const ExtractedSql back = ExtractSql(text, "sSQL");
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.sql, sql);
    }
}

// With a code page, reading the code back gives the characters the pieces stand for.
TEST(CodePageLiterals, ReadingBackGivesTheTextExactly) {
    const std::string samples[] = {
        "x='\u0141\u00F3d\u017A \U0001F600\u2028\u00E9'",
        "n=\"\u4E2D\u6587\" and m='\u03A9'",
        "\u00FF\u0100\uFFFD\U0010FFFF",
    };
    for (const CodePage page : CodePageChoices()) {
        for (const std::string& sql : samples) {
            SCOPED_TRACE(std::string(CodePageName(page)) + " " + sql);
            const std::string text = BuildText(sql, HeldTo(page));
            const ExtractedSql back = ExtractSql(text, "sSQL");
            ASSERT_TRUE(back.ok) << back.error;
            EXPECT_EQ(back.sql, sql);
            if (page != CodePage::None) {
                EXPECT_FALSE(EncodeInCodePage(text, page).unfit.has_value())
                    << "the code holds a character the page cannot";
            }
        }
    }
}

// The SQL line stage itself: where the characters to convert stand in the code.
TEST(CodePageLiterals, TheLineStageListsTheCharactersToConvert) {
    std::string code = "    sSQL = \"";
    const detail::SqlLinesWritten written = detail::AppendSqlLines(
        code, "a\u00E9 FROM \u0141", {"    sSQL = sSQL &", "", CodePage::Windows1252});
    ASSERT_FALSE(written.failure);
    const std::string expectedCode = "    sSQL = \"a\u00E9 \"\r\n    sSQL = sSQL &\"  FROM \u0141";
    EXPECT_EQ(code, expectedCode);
    EXPECT_EQ(written.chrWCharacters, std::vector<std::size_t>{code.size() - 2});
    EXPECT_EQ(written.longestLine, std::string("    sSQL = sSQL &\"  FROM \u0141").size());
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST(CodePageLiterals, ChrWPiecesStandOnlyInsideLiterals) {
    // A name the page cannot hold is refused before any build; a build given one anyway
    // writes it as it is, never as a ChrW piece, which would break the statement.
    GenerationOptions options = HeldTo(CodePage::Ascii);
    options.sqlVariable =
        "Stra\xC3\x9F"
        "e";
    const std::string text = BuildText("SELECT a FROM t WHERE b='\xC3\x9F';", options);
    const std::string s =
        "Stra\xC3\x9F"
        "e";
    EXPECT_EQ(text, JoinCrLf(std::vector<std::string>{
                        "    Dim " + s + " As String", "    " + s + " = \"SELECT a \"",
                        "    " + s + " = " + s + " &\"  FROM t \"",
                        "    " + s + " = " + s + " &\"  WHERE b='\" & ChrW(223) & \"';\""}));
}

}  // namespace
}  // namespace corvane::testing
