// Criteria placeholders: where they are found, what replaces them, how variables are
// named, and when the substitution gives up.
#include "criteria_variables.h"

#include <set>

#include "test_support.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

const std::string kDeclaration = "    Dim sSQL As String\r\n";

struct SubstitutionCase {
    std::string sql;
    std::string firstSqlLine;  // without the leading "    sSQL = "
};

TEST(CriteriaVariables, ReplacementDependsOnWhereThePlaceholderStands) {
    const SubstitutionCase cases[] = {
        // A whole double-quoted value, as the Access designer writes it.
        {"x=\"aaaa\"", "\"x=\" & \"'\" & var0 & \"'\" & \"\""},
        {"x=\"AaAa\"", "\"x=\" & \"'\" & var0 & \"'\" & \"\""},
        {"x=\"qqqq\"", "\"x=\" & \"'\" & PQ(var0,\"'\") & \"'\" & \"\""},
        // Inside a value that is already quoted: the variable goes into that value.
        {"x='aaaa'", "\"x='\" & var0 & \"'\""},
        {"x LIKE '%aaaa%'", "\"x LIKE '%\" & var0 & \"%'\""},
        {"x LIKE \"*aaaa*\"", "\"x LIKE \"\"*\" & var0 & \"*\"\"\""},
        {"x='QQQQ'", "\"x='\" & PQ(var0,\"'\") & \"'\""},
        // PQ is told the quote of the value: inside double quotes it must double those.
        {"x LIKE \"*qqqq*\"", "\"x LIKE \"\"*\" & PQ(var0,\"\"\"\") & \"*\"\"\""},
        // Anywhere else the variable brings its own apostrophes.
        {"x=aaaa", "\"x=\" & \"'\" & var0 & \"'\" & \"\""},
        {"x=qqqq", "\"x=\" & \"'\" & PQ(var0,\"'\") & \"'\" & \"\""},
        {"[aaaa]", "\"[\" & \"'\" & var0 & \"'\" & \"]\""},
        // Numbers, dates and Booleans are the same wherever they stand.
        {"x='1111'", "\"x='\" & var0 & \"'\""},
        {"x=#11/11/11#", "\"x=\" & \"#\" & var0 & \"#\" & \"\""},
        {"x=\"YYYY\"", "\"x=\" & var0 & \"\""},
        {"x='\"yyyy\"'", "\"x='\" & var0 & \"'\""},
    };
    for (const SubstitutionCase& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(BuildText(c.sql, {}), kDeclaration + "    sSQL = " + c.firstSqlLine + "\r\n");
    }
}

TEST(CriteriaVariables, OnlyWholeTokensAreReplaced) {
    for (std::string sql : {"x=11111", "Maaaat", "x=\"aaaaa\"", "x1111", "1111x", "\xC3\xA9qqqq",
                            "a_aaaa", "#11/11/11#1", "\"yyyy\"y", "x=yyyy", "x=#11/11/11#Between 1",
                            "\"yyyy\"AND x", "x=\"a.\"yyyy\".b\""}) {
        SCOPED_TRACE(sql);
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult result = generator.BuildCode(sql, {}, prompts);
        GenerationOptions off;
        off.insertVariables = false;
        EXPECT_EQ(result.text, BuildText(sql, off));
        EXPECT_TRUE(result.variables.empty());
    }
}

TEST(CriteriaVariables, TextOutsideTheSqlLiteralsIsNeverSearched) {
    GenerationOptions options;
    options.procedureKind = ProcedureKind::Procedure;
    options.procedureName = "Test(1111)";
    options.sqlVariable = "v(1111)";
    EXPECT_EQ(BuildText("a=1111 AND b", options),
              JoinCrLf({"Sub Test(1111)", "    Dim v(1111) As String",
                        "    v(1111) = \"a=\" & var0 & \" \"", "    v(1111) = v(1111) &\"  AND b\"",
                        "End Sub "}));
}

TEST(CriteriaVariables, AutomaticNamesGrowWithinOneKind) {
    Generator generator;
    ScriptedPrompts prompts;
    const BuildResult result =
        generator.BuildCode("a=\"aaaa\" AND b=1111 AND c=\"aaaa\" AND d=1111", {}, prompts);
    ASSERT_EQ(result.outcome, BuildOutcome::Complete);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"var0", "String"}, {"var01", "String"}, {"var2", "Variant"}, {"var23", "Variant"}};
    ASSERT_EQ(result.variables.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.variables[i].variableName, expected[i].first);
        EXPECT_EQ(result.variables[i].typeName, expected[i].second);
    }
}

TEST(CriteriaVariables, AutomaticNamesNeverRepeatAnEarlierName) {
    std::string sql = "a=\"aaaa\"";
    for (int i = 0; i < 11; ++i) sql += " AND q=\"qqqq\"";
    sql += " AND n=1111 AND m=1111";
    Generator generator;
    ScriptedPrompts prompts;
    const BuildResult result = generator.BuildCode(sql, {}, prompts);
    ASSERT_EQ(result.outcome, BuildOutcome::Complete);
    const auto& rows = result.variables;
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[2].variableName, "var12");
    EXPECT_EQ(rows[12].variableName, "var1212") << "var12 is taken";
    EXPECT_EQ(rows[13].variableName, "var121213");
}

TEST(CriteriaVariables, AutomaticNamesNeverTakeANameTheProcedureDeclares) {
    GenerationOptions options;
    options.procedureKind = ProcedureKind::Function;
    options.procedureName = "Var1";
    options.sqlVariable = "VAR0";
    options.dimVariables = true;
    EXPECT_EQ(
        BuildText("a=aaaa AND b=1111", options),
        JoinCrLf({"Function Var1", "    Dim VAR0 As String", "    Dim var00 As String",
                  "    Dim var11 As Variant", "    VAR0 = \"a=\" & \"'\" & var00 & \"'\" & \" \"",
                  "    VAR0 = VAR0 &\"  AND b=\" & var11 & \"\"", "End Function"}));
}

TEST(CriteriaVariables, AutomaticNamesStayWithinTheLengthVbaTakes) {
    // Names grow by the count's digits; the 121st would have 256 characters.
    std::string sql = "\"aaaa\"";
    for (int i = 0; i < 130; ++i) sql += " AND \"aaaa\"";
    Generator generator;
    ScriptedPrompts prompts;
    const BuildResult result = generator.BuildCode(sql, {}, prompts);
    ASSERT_EQ(result.outcome, BuildOutcome::Complete);
    const auto& rows = result.variables;
    ASSERT_EQ(rows.size(), 131u);
    EXPECT_EQ(rows[119].variableName.size(), 253u);
    EXPECT_EQ(rows[120].variableName, "var120") << "starts again";
    EXPECT_EQ(rows[121].variableName, "var120121") << "and grows again";
    std::set<std::string> names;
    for (const VariableRow& row : rows) {
        EXPECT_LE(row.variableName.size(), 255u);
        EXPECT_TRUE(names.insert(row.variableName).second) << row.variableName << " twice";
    }
    EXPECT_EQ(VbaLimitBreach(result.text), "");
}

TEST(CriteriaVariables, PlaceholdersInCommentsStayText) {
    GenerationOptions off;
    off.insertVariables = false;
    GenerationOptions choosing;
    choosing.chooseVariableNames = true;
    for (std::string sql : {"SELECT a FROM t --aaaa", "SELECT a -- x=1111, \"yyyy\"\r\nFROM t",
                            "SELECT a /* WHERE b=\"qqqq\" AND c=#11/11/11# */ FROM t",
                            "/* 'aaaa' */ x", "x --[aaaa]\n"}) {
        SCOPED_TRACE(sql);
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult result = generator.BuildCode(sql, choosing, prompts);
        EXPECT_EQ(result.text, BuildText(sql, off));
        EXPECT_TRUE(result.variables.empty());
        EXPECT_TRUE(prompts.snippets.empty()) << "no dialog for comment text";
    }
    EXPECT_EQ(
        BuildText("/* aaaa */ x=aaaa -- aaaa", {}),
        kDeclaration + "    sSQL = \"/* aaaa */ x=\" & \"'\" & var0 & \"'\" & \" -- aaaa\"\r\n")
        << "outside the comments they are criteria still";
}

TEST(CriteriaVariables, ChosenNamesAndTypesComeFromTheDialog) {
    GenerationOptions options;
    options.chooseVariableNames = true;
    options.dimVariables = true;
    EXPECT_EQ(
        BuildText("x=1111 AND y=\"aaaa\"", options, {{"x1111", "String"}, {"aaaa", "String"}}),
        JoinCrLf({"    Dim sSQL As String", "    Dim x1111 As String", "    Dim aaaa As String",
                  "    sSQL = \"x=\" & aaaa & \" \"",
                  "    sSQL = sSQL &\"  AND y=\" & \"'\" & x1111 & \"'\" & \"\""}))
        << "a chosen name is not searched again, and a number stays without apostrophes";
}

TEST(CriteriaVariables, SnippetShowsTheThirtyCharactersBeforeThePlaceholder) {
    struct Case {
        const char* name;
        std::string sql;
        std::string snippet;
    };
    const Case cases[] = {
        {"fewer than thirty characters there", "1111", "    Dim s As String\r\n    s = "},
        {"exactly thirty", " 1111", "    Dim s As String\r\n    s = \""},
        {"counted in characters",
         [] {
             std::string s;
             for (int i = 0; i < 40; ++i) s += "\xC3\xA9";
             return s + " 1111";
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 30; ++i) s += "\xC3\xA9";
             return s;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions options;
        options.sqlVariable = "s";
        options.chooseVariableNames = true;
        Generator generator;
        ScriptedPrompts prompts({VariableAnswer{"n", "Variant"}});
        const BuildResult result = generator.BuildCode(c.sql, options, prompts);
        ASSERT_EQ(result.outcome, BuildOutcome::Complete);
        ASSERT_EQ(prompts.snippets.size(), 1u);
        EXPECT_EQ(prompts.snippets[0], c.snippet);
        ASSERT_EQ(result.variables.size(), 1u);
        EXPECT_EQ(result.variables[0].variableName, "n");
    }
}

TEST(CriteriaVariables, SnippetShowsEarlierSubstitutions) {
    GenerationOptions options;
    options.chooseVariableNames = true;
    Generator generator;
    ScriptedPrompts prompts({VariableAnswer{"sName", "String"}, {"nQty", "Integer"}});
    const BuildResult result = generator.BuildCode("WHERE n=\"aaaa\" q=1111", options, prompts);
    ASSERT_EQ(prompts.snippets.size(), 2u);
    const std::size_t second = result.text.find("\" & nQty");
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(prompts.snippets[1], result.text.substr(second - 31, 30));
    EXPECT_NE(prompts.snippets[1].find("sName"), std::string::npos);
}

TEST(CriteriaVariables, The256thVariableAbandonsTheBuild) {
    std::string sql;
    for (int i = 0; i < 255; ++i) sql += "1111 ";
    {
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult result = generator.BuildCode(sql, {}, prompts);
        EXPECT_EQ(result.outcome, BuildOutcome::Complete);
        EXPECT_EQ(result.variables.size(), 255u);
    }
    sql = "\"aaaa\" " + sql;  // the 256th variable is the last 1111
    for (bool choose : {false, true}) {
        SCOPED_TRACE(choose ? "chosen names" : "automatic names");
        GenerationOptions options;
        options.chooseVariableNames = choose;
        options.dimVariables = true;
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult result = generator.BuildCode(sql + "#11/11/11#", options, prompts);
        EXPECT_EQ(result.outcome, BuildOutcome::Abandoned);
        EXPECT_EQ(result.text, "");
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0], kFormattingVariablesError);
        EXPECT_EQ(prompts.snippets.size(), choose ? 256u : 0u)
            << "the 256th dialog is answered first";
        EXPECT_EQ(result.variables.size(), 255u);
    }
}

TEST(CriteriaVariables, ReplacementPieces) {
    using detail::Placeholder;
    using detail::ReplacementFor;
    using detail::Surrounding;
    const auto whole = ReplacementFor(Placeholder::Quoted, Surrounding::WholeQuotedValue, "v");
    EXPECT_EQ(whole.dropBefore, 1u);
    EXPECT_EQ(whole.dropAfter, 1u);
    EXPECT_EQ(whole.text, " & \"'\" & PQ(v,\"'\") & \"'\" & ");
    EXPECT_EQ(ReplacementFor(Placeholder::Date, Surrounding::InsideApostrophes, "d").text,
              "\" & \"#\" & d & \"#\" & \"");
}

}  // namespace
}  // namespace corvane::testing
