// LIKE patterns turned into the wildcards of the library's engine mode: the translation
// on its own (a table of pasted SQL beside the SQL the engine gets), and whole builds,
// where ADO's code carries % and _ for a pattern pasted with * and ?, also into its
// parameter values, and every start value writes today's text.
#include <corvane/wildcards.h>

#include "test_support.h"

namespace corvane::testing {
namespace {

TEST(Wildcards, OnlyTheLiteralsRightAfterLikeAreTranslatedOutsideTheirSets) {
    struct Case {
        const char* name;
        std::string pasted;
        std::string toAnsi;  // the same text read as Access patterns, written for ANSI
    };
    const std::vector<Case> cases = {
        {"both quotes, any case", "a LIKE \"*x?\" OR b like '?y*'",
         "a LIKE \"%x_\" OR b like '_y%'"},
        {"NOT LIKE", "a NOT LIKE '*z'", "a NOT LIKE '%z'"},
        {"blanks, tabs and line breaks between", "a LIKE \r\n\t  '*'", "a LIKE \r\n\t  '%'"},
        {"ALIKE already reads ANSI patterns", "a ALIKE '*x' OR b UNLIKE '*'",
         "a ALIKE '*x' OR b UNLIKE '*'"},
        {"a word ending in like", "a XLIKE '*' OR LIKEx '*'", "a XLIKE '*' OR LIKEx '*'"},
        {"bracketed sets and # stay", "a LIKE '[*?]#*[!a-c]?'", "a LIKE '[*?]#%[!a-c]_'"},
        {"an unclosed set runs to the end", "a LIKE '*[*'", "a LIKE '%[*'"},
        {"% and _ of the pasted text stay", "a LIKE '%_*'", "a LIKE '%_%'"},
        {"a doubled quote is part of the value", "a LIKE 'O''*' AND b LIKE \"x\"\"?\"",
         "a LIKE 'O''%' AND b LIKE \"x\"\"_\""},
        {"other literals stay", "a = '*' AND b IN ('?') AND c LIKE d & '*'",
         "a = '*' AND b IN ('?') AND c LIKE d & '*'"},
        {"a literal holding the word", "a = 'LIKE' & '*' AND b = \"x LIKE '*'\"",
         "a = 'LIKE' & '*' AND b = \"x LIKE '*'\""},
        {"bracketed names and comments stay",
         "[a LIKE '*'] -- LIKE '*'\r\n/* LIKE '?' */ x LIKE '*'",
         "[a LIKE '*'] -- LIKE '*'\r\n/* LIKE '?' */ x LIKE '%'"},
        {"placeholders inside", "a LIKE \"*aaaa*\" OR b LIKE '1111?'",
         "a LIKE \"%aaaa%\" OR b LIKE '1111_'"},
        {"non-ASCII text",
         "Stra\xC3\x9F"
         "e LIKE '\xC3\x9F*?'",
         "Stra\xC3\x9F"
         "e LIKE '\xC3\x9F%_'"},
        {"no literal after LIKE", "a LIKE b OR c LIKE", "a LIKE b OR c LIKE"},
        {"an unclosed literal", "a LIKE '*x", "a LIKE '%x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TranslateLikeWildcards(c.pasted, Wildcards::Access, Wildcards::Ansi), c.toAnsi)
            << c.name;
        EXPECT_EQ(TranslateLikeWildcards(c.pasted, Wildcards::Access, Wildcards::Access), c.pasted)
            << c.name;
    }
    EXPECT_EQ(
        TranslateLikeWildcards("a LIKE '%x_[%_]*?#' OR b='%'", Wildcards::Ansi, Wildcards::Access),
        "a LIKE '*x?[%_]*?#' OR b='%'");
}

GenerationOptions Library(DataLibrary library, Wildcards pasted) {
    GenerationOptions o;
    o.dataLibrary = library;
    o.hostKind = HostKind::VisualBasic;
    o.wildcards = pasted;
    return o;
}

TEST(Wildcards, ABuildWritesThePatternsInTheLibrarysSet) {
    const std::string sql = "SELECT * FROM t WHERE a LIKE \"*smith*\" AND b LIKE '1_%';";
    const std::string access =
        "a LIKE \"\"*smith*\"\" \"\r\n    sSQL = sSQL &\"  AND b LIKE '1_%';\"";
    const std::string ansi =
        "a LIKE \"\"%smith%\"\" \"\r\n    sSQL = sSQL &\"  AND b LIKE '1_%';\"";
    const std::string fromAnsi =
        "a LIKE \"\"*smith*\"\" \"\r\n    sSQL = sSQL &\"  AND b LIKE '1?*';\"";
    struct Case {
        DataLibrary library;
        Wildcards pasted;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {DataLibrary::None, Wildcards::Access, access},
        {DataLibrary::None, Wildcards::Ansi, access},  // nothing runs it: as pasted
        {DataLibrary::DAO, Wildcards::Access, access},
        {DataLibrary::DAO, Wildcards::Ansi, fromAnsi},
        {DataLibrary::ADO, Wildcards::Access, ansi},
        {DataLibrary::ADO, Wildcards::Ansi, access},
    };
    for (const Case& c : cases) {
        const std::string text = BuildText(sql, Library(c.library, c.pasted));
        EXPECT_NE(text.find(c.expected), std::string::npos)
            << static_cast<int>(c.library) << " " << static_cast<int>(c.pasted) << "\n"
            << text;
    }
    // The start values write exactly what a build without the setting writes.
    GenerationOptions start;
    EXPECT_EQ(start.wildcards, Wildcards::Access);
}

TEST(Wildcards, AnAdoParameterValueCarriesTheLibrarysWildcards) {
    GenerationOptions o = Library(DataLibrary::ADO, Wildcards::Access);
    o.connectDatabase = true;
    o.execute = true;
    o.parameters = ParameterStyle::ADO;
    const std::string text = BuildText("DELETE FROM t WHERE a LIKE \"*aaaa?\";", o);
    EXPECT_NE(text.find("cmd.CreateParameter(\"var0\", adVarWChar, adParamInput, 255, \"%\" & "
                        "var0 & \"_\")"),
              std::string::npos)
        << text;
    o.wildcards = Wildcards::Ansi;
    EXPECT_NE(
        BuildText("DELETE FROM t WHERE a LIKE \"%aaaa%\";", o).find("255, \"%\" & var0 & \"%\")"),
        std::string::npos);
}

// A placeholder counts as it stands in the pasted text, whatever its pattern becomes:
// aaaa? holds one (? is no word character), _aaaa none (_ is one).
TEST(Wildcards, PlaceholdersAreJudgedOnThePastedText) {
    EXPECT_NE(BuildText("x LIKE '*aaaa?'", Library(DataLibrary::ADO, Wildcards::Access))
                  .find("x LIKE '%\" & var0 & \"_'\""),
              std::string::npos);
    EXPECT_NE(BuildText("x LIKE '_aaaa%'", Library(DataLibrary::DAO, Wildcards::Ansi))
                  .find("x LIKE '?aaaa*'\""),
              std::string::npos);
}

// The patterns are found in the SQL the lines build, across the joints of long and
// broken lines, line-break pieces and doubled quotes, and never in a comment.
TEST(Wildcards, PatternsAreFoundAcrossTheLinesOfTheCode) {
    GenerationOptions o = Library(DataLibrary::ADO, Wildcards::Access);
    o.lineFeed = true;
    const std::string sql =
        "SELECT a FROM t -- LIKE '*'\r\nWHERE b LIKE\r\n\"x \"\"*\"\" ?\" AND "
        "c LIKE 'a\r\n*' AND d LIKE '" +
        std::string(1200, 'y') + "*';";
    const std::string text = BuildText(sql, o);
    EXPECT_NE(text.find("-- LIKE '*'"), std::string::npos) << text;
    EXPECT_NE(text.find("\"\"x \"\"\"\"%\"\"\"\" _\"\""), std::string::npos) << text;
    EXPECT_NE(text.find("'a\" & vbCrLf & \"%'"), std::string::npos) << text;
    EXPECT_NE(text.find("y%'"), std::string::npos) << text;
    EXPECT_EQ(text.find('*', text.find("WHERE")), std::string::npos) << text;
}

TEST(Wildcards, NoLibraryRunsNoQuery) {
    EXPECT_EQ(LibraryWildcards(DataLibrary::None), std::nullopt);
}

}  // namespace
}  // namespace corvane::testing
