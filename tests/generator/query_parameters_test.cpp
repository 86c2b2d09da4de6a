// Query parameters on the shapes a placeholder can stand in, and the limits: a PARAMETERS
// clause too long for one line, and options under which parameters cannot work.
#include <corvane/extract_sql.h>

#include "test_support.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

GenerationOptions Parameters(ParameterStyle style) {
    GenerationOptions o;
    o.dataLibrary = style == ParameterStyle::DAO ? DataLibrary::DAO : DataLibrary::ADO;
    o.hostKind = HostKind::VisualBasic;
    o.connectDatabase = true;
    o.execute = true;
    o.parameters = style;
    return o;
}

// The lines of `text` that start with `start`, without their line ends.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        const std::string line = text.substr(from, end - from);
        if (line.rfind(start, 0) == 0) lines.push_back(line);
        from = end + 2;
    }
    return lines;
}

TEST(QueryParameters, EachShapeOfPlaceholderBecomesOneMarker) {
    struct Case {
        const char* name;
        std::string sql;
        std::string sqlBack;
        std::vector<std::string> appended;  // the CreateParameter arguments, in order
    };
    const std::vector<Case> cases = {
        {"a bracketed name becomes the parameter",
         "SELECT [aaaa] FROM t;",
         "SELECT ?   FROM t;",
         {"\"var0\", adVarWChar, adParamInput, 255, var0"}},
        {"two placeholders in one value are one parameter",
         "x='aaaa-1111'",
         "x=?",
         {"\"var0\", adVarWChar, adParamInput, 255, var0 & \"-\" & var1"}},
        {"a line break inside the value",
         "x='a\r\naaaa'",
         "x=?",
         {"\"var0\", adVarWChar, adParamInput, 255, \"a\" & vbCrLf & var0"}},
        {"a separator the editor cannot hold",
         "x LIKE '%aaaa \xE2\x80\xA8%'",
         "x LIKE ?",
         {"\"var0\", adVarWChar, adParamInput, 255, \"%\" & var0 & \" \" & ChrW(8232) & "
          "\"%\""}},
        {"a date inside a value keeps its number signs",
         "x LIKE '#11/11/11#*'",
         "x LIKE ?",
         // ADO runs ANSI patterns: the pasted * comes out as %.
         {"\"var0\", adVarWChar, adParamInput, 255, \"#\" & var0 & \"#\" & \"%\""}},
        {"a placeholder inside a longer bracketed name is part of the name and stays joined",
         "SELECT [Order aaaa Date] FROM t WHERE x=1111;",
         "SELECT [Order \"aaaa\" Date]   FROM t   WHERE x=?;",
         {"\"var1\", adDouble, adParamInput, 0, var1"}},
        {"a placeholder between doubled quotes is part of its value",
         "x=\"a \"\"aaaa\"\" b\"",
         "x=?",
         {"\"var0\", adVarWChar, adParamInput, 255, \"a \"\"\" & var0 & \"\"\" b\""}},
        {"a Variant at a date placeholder is handed as a date",
         "x=#11/11/11#",
         "x=?",
         {"\"var0\", adDate, adParamInput, 0, var0"}},
        {"comments keep their placeholders",
         "x=1111 -- aaaa 1111\r\n/* 1111 */",
         "x=? -- aaaa 1111\r\n/* 1111 */",
         {"\"var0\", adDouble, adParamInput, 0, var0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = BuildText(c.sql, Parameters(ParameterStyle::ADO));
        EXPECT_EQ(ExtractSql(text).sql, c.sqlBack) << text;
        std::vector<std::string> expected;
        for (const std::string& arguments : c.appended) {
            expected.push_back("    cmd.Parameters.Append cmd.CreateParameter(" + arguments + ")");
        }
        EXPECT_EQ(LinesStartingWith(text, "    cmd.Parameters.Append"), expected) << text;
        EXPECT_EQ(text.find("\xE2\x80\xA8"), std::string::npos);
    }
}

TEST(QueryParameters, AQuestionMarkOfTheQueryItselfIsRefusedWithAdo) {
    struct Case {
        const char* name;
        std::string sql;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"a bare ? before the placeholder", "SELECT * FROM t WHERE a=? AND b=1111;", true},
        {"a bare ? after it", "SELECT * FROM t WHERE b='aaaa' AND a=?;", true},
        {"a ? in values, names and comments",
         "SELECT [a?] FROM t WHERE a='?' AND b=\"?\" AND c=1111 -- ?\r\n/* ? */;", false},
        {"no placeholder, nothing to shift", "SELECT * FROM t WHERE a=?;", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult& result =
            generator.BuildCode(c.sql, Parameters(ParameterStyle::ADO), prompts);
        if (c.refused) {
            EXPECT_EQ(result.outcome, BuildOutcome::Abandoned);
            EXPECT_EQ(result.text, "");
            EXPECT_EQ(prompts.messages,
                      std::vector<std::string>{std::string(kOwnQuestionMarkError)});
        } else {
            EXPECT_EQ(result.outcome, BuildOutcome::Complete) << result.message;
            EXPECT_TRUE(prompts.messages.empty());
        }
        // DAO names its markers: a ? of the query takes no parameter's place.
        ScriptedPrompts dao;
        EXPECT_EQ(generator.BuildCode(c.sql, Parameters(ParameterStyle::DAO), dao).outcome,
                  BuildOutcome::Complete);
    }
}

TEST(QueryParameters, DaoDeclarationsJoinOnlyAClauseOfTheQuerysOwnThatCanBeRead) {
    struct Case {
        const char* name;
        std::string sql;
        GenerationOptions options;
        std::string clause;  // the SQL's first line, empty when the build is refused
    };
    GenerationOptions references = Parameters(ParameterStyle::DAO);
    references.references = true;
    GenerationOptions lineFeeds = Parameters(ParameterStyle::DAO);
    lineFeeds.lineFeed = true;
    const std::string_view joined = "    sSQL = \"PARAMETERS [var0] Value, \"";
    const std::vector<Case> cases = {
        {"a placeholder where a declaration belongs", "PARAMETERS aaaa\r",
         Parameters(ParameterStyle::DAO), ""},
        {"no type and no end", "PARAMETERS [Forms]![s]!N", references, ""},
        {"values where declarations belong", "PARAMETERS \"\"\"qqqq\"",
         Parameters(ParameterStyle::DAO), ""},
        {"no end", "PARAMETERS [a] Long SELECT * FROM t WHERE x = 1111",
         Parameters(ParameterStyle::DAO), ""},
        {"an end inside a bracketed name", "PARAMETERS [a] Lo[ng;] SELECT 1111",
         Parameters(ParameterStyle::DAO), ""},
        {"a clause that can be read", "PARAMETERS [a] Long; SELECT 1111",
         Parameters(ParameterStyle::DAO), std::string(joined)},
        {"a line break after the keyword", "\r\nPARAMETERS\r\n[a] Long;\r\nSELECT 1111", lineFeeds,
         std::string(joined) + " & vbCrLf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Generator generator;
        ScriptedPrompts prompts;
        const BuildResult& result = generator.BuildCode(c.sql, c.options, prompts);
        if (c.clause.empty()) {
            EXPECT_EQ(result.outcome, BuildOutcome::Abandoned) << result.text;
            EXPECT_EQ(result.text, "");
            EXPECT_EQ(prompts.messages,
                      std::vector<std::string>{std::string(kUnreadableParametersClauseError)});
        } else {
            ASSERT_EQ(result.outcome, BuildOutcome::Complete) << result.message;
            EXPECT_EQ(LinesStartingWith(result.text, "    sSQL = \""),
                      std::vector<std::string>{c.clause});
        }
        // ADO declares nothing: the query's clause, read or not, stays as it is.
        GenerationOptions ado = Parameters(ParameterStyle::ADO);
        ado.references = c.options.references;
        ScriptedPrompts adoPrompts;
        EXPECT_EQ(generator.BuildCode(c.sql, ado, adoPrompts).outcome, BuildOutcome::Complete);
    }
}

TEST(QueryParameters, ANameGivenTwiceKeepsTheTypeItWasDeclaredWith) {
    // The variable dialog cancelled twice, with another type chosen the second time: one
    // variable Var, declared as a String, handed as a String both times.
    GenerationOptions options = Parameters(ParameterStyle::ADO);
    options.chooseVariableNames = true;
    options.dimVariables = true;
    const std::vector<VariableAnswer> cancelled = {{"Var", "String"}, {"Var", "Long"}};
    const std::string text =
        BuildText("SELECT * FROM t WHERE a='aaaa' AND b=1111;", options, cancelled);
    EXPECT_NE(text.find("    Dim Var As String\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Var As Long"), std::string::npos) << text;
    EXPECT_EQ(LinesStartingWith(text, "    cmd.Parameters.Append"),
              (std::vector<std::string>{
                  "    cmd.Parameters.Append cmd.CreateParameter(\"Var\", adVarWChar, "
                  "adParamInput, 255, Var)",
                  "    cmd.Parameters.Append cmd.CreateParameter(\"Var\", adVarWChar, "
                  "adParamInput, 255, Var)"}))
        << text;
    options.parameters = ParameterStyle::DAO;
    options.dataLibrary = DataLibrary::DAO;
    const std::string dao =
        BuildText("SELECT * FROM t WHERE a='aaaa' AND b=1111;", options, cancelled);
    EXPECT_NE(dao.find("PARAMETERS [Var] Text (255);"), std::string::npos) << dao;
}

TEST(QueryParameters, ALongClauseKeepsEveryLineWithinTheEditorsLimit) {
    // Automatic names grow within a kind (var0, var01, var012, ...), so 150 numbers make a
    // clause of many thousands of characters.
    std::string sql = "SELECT * FROM t WHERE x IN (";
    std::string withMarkers = sql;
    for (int i = 0; i < 150; ++i) {
        sql += i == 0 ? "1111" : ",1111";
        withMarkers += i == 0 ? "[" : ",[";
    }
    sql += ");";
    const std::string text = BuildText(sql, Parameters(ParameterStyle::DAO));
    EXPECT_EQ(VbaLimitBreach(text), "");
    EXPECT_GT(LinesStartingWith(text, "    sSQL = sSQL &\"[var").size(), 3u);
    const ExtractedSql back = ExtractSql(text);
    ASSERT_TRUE(back.ok) << back.error;
    ASSERT_EQ(back.sql.rfind("PARAMETERS [var0] Value, [var01] Value, ", 0), 0u);
    const std::size_t query = back.sql.find("; SELECT");
    ASSERT_NE(query, std::string::npos);
    // Every marker names a parameter of the clause, in the same order.
    const std::string clause = back.sql.substr(0, query);
    std::size_t inClause = 0;
    std::size_t inQuery = query;
    for (int i = 0; i < 150; ++i) {
        inClause = clause.find('[', inClause);
        inQuery = back.sql.find('[', inQuery);
        ASSERT_NE(inQuery, std::string::npos);
        const std::size_t length = clause.find(']', inClause) - inClause + 1;
        EXPECT_EQ(back.sql.compare(inQuery, length, clause, inClause, length), 0);
        inClause += length;
        inQuery += length;
    }
}

TEST(QueryParameters, MarkersSideBySideAreCutBetweenThemOnALongLine) {
    // Long names of long variables leave no other place for a cut than between markers.
    GenerationOptions options = Parameters(ParameterStyle::DAO);
    options.sqlVariable = std::string(255, 'S');
    options.chooseVariableNames = true;
    const std::string a(200, 'a');
    const std::string b(200, 'b');
    const std::string c(200, 'c');
    for (const ParameterStyle style : {ParameterStyle::DAO, ParameterStyle::ADO}) {
        options.parameters = style;
        options.dataLibrary = style == ParameterStyle::DAO ? DataLibrary::DAO : DataLibrary::ADO;
        const std::string text = BuildText("'\"yyyy\"'\"yyyy\"'aaaa'", options,
                                           {{a, "Byte"}, {b, "String"}, {c, "Long"}});
        EXPECT_EQ(VbaLimitBreach(text), "");
        const ExtractedSql back = ExtractSql(text);
        ASSERT_TRUE(back.ok) << back.error;
        if (style == ParameterStyle::ADO) {
            EXPECT_EQ(back.sql, "???");
            continue;
        }
        const std::string query = back.sql.substr(back.sql.find("; ") + 2);
        EXPECT_EQ(query.size(), 3 * (a.size() + 2)) << text;
        for (const std::string& name : {a, b, c}) {
            EXPECT_NE(query.find("[" + name + "]"), std::string::npos) << text;
        }
    }
}

TEST(QueryParameters, AValueTooLongForOneLineGoesOnOverFurtherAssignments) {
    // 3000 characters of pattern, doubled quotes and a non-ASCII letter among them.
    std::string pattern;
    while (pattern.size() < 3000) pattern += " ab\"\"c\xC3\xA9";
    const std::string sql = "x LIKE \"aaaa" + pattern + "\" AND y LIKE '1111" + pattern + "'";
    for (ParameterStyle style : {ParameterStyle::DAO, ParameterStyle::ADO}) {
        SCOPED_TRACE(static_cast<int>(style));
        const std::string text = BuildText(sql, Parameters(style));
        EXPECT_EQ(VbaLimitBreach(text), "");
        // The statements that set the first parameter's value, with the value as "v".
        const std::string target = style == ParameterStyle::DAO ? "qdf.Parameters(\"var0\").Value"
                                                                : "cmd.Parameters(0).Value";
        const std::string append =
            "    cmd.Parameters.Append cmd.CreateParameter(\"var0\", "
            "adVarWChar, adParamInput, 255, ";
        std::string value;
        if (style == ParameterStyle::ADO) {
            const std::string first = LinesStartingWith(text, append).front();
            value = "v = " + first.substr(append.size(), first.size() - append.size() - 1) + "\n";
        }
        const std::vector<std::string> more = LinesStartingWith(text, "    " + target);
        EXPECT_GE(more.size(), 2u);
        for (std::string line : more) {
            for (std::size_t at = line.find(target); at != std::string::npos;
                 at = line.find(target)) {
                line.replace(at, target.size(), "v");
            }
            value += line + "\n";
        }
        const ExtractedSql back = ExtractSql(value, "v");
        ASSERT_TRUE(back.ok) << back.error << "\n" << value;
        std::string unquoted = pattern;
        for (std::size_t at = unquoted.find("\"\""); at != std::string::npos;
             at = unquoted.find("\"\"", at + 1)) {
            unquoted.erase(at, 1);
        }
        EXPECT_EQ(back.sql, "1111" + unquoted);  // var0, declared nowhere, reads as a number
    }
}

TEST(QueryParameters, ADaoParameterNeverTakesANameTheQueryUses) {
    // Jet reads [City] as the field City before it reads it as a parameter: the delete
    // would compare the field with itself and remove every row.
    Generator generator;
    ScriptedPrompts prompts({{"City", "String"}, {"pcity", "String"}, {"Total", "Long"}});
    GenerationOptions options = Parameters(ParameterStyle::DAO);
    options.chooseVariableNames = true;
    const std::string sql =
        "DELETE FROM t WHERE t.City=\"aaaa\" AND t.pCity='aaaa' AND t.Qty=1111 AND Total>0;";
    const std::string text = generator.BuildCode(sql, options, prompts).text;
    EXPECT_EQ(ExtractSql(text).sql,
              "PARAMETERS [ppCity] Text (255), [ppcity_2] Text (255), [pTotal] Long; DELETE   "
              "FROM t   WHERE t.City=[ppCity]   AND t.pCity=[ppcity_2]   AND t.Qty=[pTotal]   "
              "AND Total>0;");
    EXPECT_NE(text.find("    qdf.Parameters(\"ppCity\").Value = City\r\n"), std::string::npos);
    EXPECT_NE(text.find("    qdf.Parameters(\"ppcity_2\").Value = pcity\r\n"), std::string::npos);
}

TEST(QueryParameters, OptionsUnderWhichTheyCannotWorkBuildAsWithout) {
    const std::string sql = "SELECT * FROM t WHERE a='aaaa' AND b=#11/11/11#;";
    for (ParameterStyle style : {ParameterStyle::DAO, ParameterStyle::ADO}) {
        GenerationOptions o = Parameters(style);
        o.execute = false;
        GenerationOptions without = o;
        without.parameters = ParameterStyle::None;
        EXPECT_EQ(BuildText(sql, o), BuildText(sql, without));
    }
}

TEST(QueryParameters, WithoutInsertedVariablesThePlaceholdersStayAndNothingIsHanded) {
    GenerationOptions o = Parameters(ParameterStyle::DAO);
    o.insertVariables = false;
    const std::string text = BuildText("x=1111", o);
    EXPECT_EQ(text, JoinCrLf({"    Dim sSQL As String", "    Dim ws as Workspace",
                              "    Dim db as Database", "    Dim qdf As QueryDef",
                              "    sSQL = \"x=1111\"", "    Set ws = DBEngine.Workspaces(0)",
                              "    Set db = ws.OpenDatabase(\"\")",
                              "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
                              "    qdf.Execute dbFailOnError", "    Set qdf = Nothing"}));
}

}  // namespace
}  // namespace corvane::testing
