// The build driver: its outcomes, the state it keeps between builds, and its behaviour
// on real queries written by others.
#include <corvane/vba_names.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corpus.h"
#include "test_support.h"

namespace corvane::testing {
namespace {

TEST(BuildCode, EmptySqlGivesOneEmptyAssignment) {
    EXPECT_EQ(BuildText("", {}), JoinCrLf({"    Dim sSQL As String", "    sSQL = \"\""}));
}

TEST(BuildCode, SqlVariableName) {
    GenerationOptions options;
    options.sqlVariable = "";
    EXPECT_EQ(BuildText("a, b", options), BuildText("a, b", GenerationOptions{}));
    options.sqlVariable = "  ";
    EXPECT_EQ(BuildText("a, b", options),
              JoinCrLf({"    Dim    As String", "       = \"a,\"", "       =    &\"  b\""}));
}

TEST(BuildCode, OptionsStartValuesAndCommittedValues) {
    const GenerationOptions start;
    EXPECT_EQ(start.procedureKind, ProcedureKind::None);
    EXPECT_EQ(start.sqlVariable, "sSQL");
    EXPECT_TRUE(start.insertVariables);
    EXPECT_FALSE(start.dimVariables || start.chooseVariableNames || start.openRecordset ||
                 start.execute || start.connectDatabase || start.extraSpace);
    EXPECT_EQ(RecordsetTypesFor(DataLibrary::ADO).size(), 5u);
    EXPECT_EQ(RecordsetTypesFor(DataLibrary::DAO), RecordsetTypesFor(DataLibrary::None));
    EXPECT_EQ(RecordsetTypesFor(DataLibrary::DAO)[1], "dbOpenSnapShot");
    EXPECT_EQ(VariableTypeNames()[1], "String");
}

TEST(BuildCode, CursorTypesAreOneTableOfBothLibraries) {
    for (DataLibrary library : {DataLibrary::ADO, DataLibrary::DAO}) {
        std::vector<std::string> constants;
        std::vector<bool> updatable;
        for (const CursorType& type : CursorTypes()) {
            if (type.library != library) continue;
            constants.emplace_back(type.constant);
            updatable.push_back(type.updatable);
            EXPECT_EQ(CursorTypeOf(type.constant), &type);
        }
        EXPECT_EQ(constants, RecordsetTypesFor(library));
        // The options dialog clears AddNew and Edit for the second and third of each.
        const std::vector<bool> expected = library == DataLibrary::ADO
                                               ? std::vector<bool>{true, false, false, true, true}
                                               : std::vector<bool>{true, false, false, true};
        EXPECT_EQ(updatable, expected);
    }
    EXPECT_EQ(CursorTypeOf("adopendynamic"), nullptr) << "constants are matched as spelled";
    EXPECT_EQ(CursorTypeOf(""), nullptr);
}

TEST(BuildCode, StateKeptBetweenBuilds) {
    Generator generator;
    ScriptedPrompts prompts;
    const BuildResult first = generator.BuildCode("a=1111 AND b=1111", {}, prompts);
    ASSERT_EQ(first.outcome, BuildOutcome::Complete);
    ASSERT_EQ(first.variables.size(), 2u);

    // A failed build stops before any variable is made.
    const BuildResult failed = generator.BuildCode("x=\"1111", {}, prompts);
    EXPECT_EQ(failed.outcome, BuildOutcome::Failed);
    EXPECT_TRUE(failed.variables.empty());

    std::string many;
    for (int i = 0; i < 256; ++i) many += "1111 ";
    ScriptedPrompts quiet;
    const BuildResult abandoned = generator.BuildCode(many, {}, quiet);
    EXPECT_EQ(abandoned.outcome, BuildOutcome::Abandoned);
    EXPECT_EQ(abandoned.text, "");
    EXPECT_EQ(quiet.messages.size(), 1u);

    ScriptedPrompts fresh;
    const BuildResult plain = generator.BuildCode("SELECT 1", {}, fresh);
    EXPECT_EQ(plain.outcome, BuildOutcome::Complete);
    EXPECT_TRUE(plain.variables.empty());
}

// A build taken a question at a time, as the page does between its dialogs: each
// question comes once and stays until answered, the answers shape what follows, and
// the text is what the same answers give in one go.
TEST(BuildCode, AStepByStepBuildAsksEachQuestionOnceAndWaitsBetween) {
    GenerationOptions options;
    options.chooseVariableNames = true;
    options.dimVariables = true;
    const std::string sql = "WHERE n=\"aaaa\" q=1111";
    Generator generator;
    BuildSteps build = generator.Start(sql, options);
    const VariableQuestion* first = build.NextVariable();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(build.NextVariable(), first) << "the same question until it is answered";
    ASSERT_NE(first->declared, nullptr);
    EXPECT_TRUE(first->declared->Contains("sSQL"));
    EXPECT_FALSE(first->suggested.has_value());
    build.Answer({"sName", "String"});
    const VariableQuestion* second = build.NextVariable();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->snippet.find("sName"), std::string::npos) << second->snippet;
    EXPECT_TRUE(second->declared->Contains("sName"));
    build.Answer({"nQty", "Integer"});
    EXPECT_EQ(build.NextVariable(), nullptr);
    build.Answer({"extra", "Long"});  // no question: nothing happens
    const std::string stepped = build.Finish().text;
    EXPECT_EQ(stepped, BuildText(sql, options, {{"sName", "String"}, {"nQty", "Integer"}}));
    EXPECT_EQ(generator.lastResult().variables.size(), 2u);
}

// Finishing with questions left names their variables as a build that asks nothing does.
TEST(BuildCode, FinishingEarlyNamesTheRestAutomatically) {
    GenerationOptions choosing;
    choosing.chooseVariableNames = true;
    const std::string sql = "WHERE n=\"aaaa\" AND q=1111 AND r=1111";
    Generator generator;
    BuildSteps build = generator.Start(sql, choosing);
    ASSERT_NE(build.NextVariable(), nullptr);
    const BuildResult& result = build.Finish();
    ASSERT_EQ(result.outcome, BuildOutcome::Complete);
    EXPECT_EQ(result.text, BuildText(sql, {}));
}

TEST(BuildCode, TheResultCarriesTheBuildsVariables) {
    Generator generator;
    ScriptedPrompts prompts;
    GenerationOptions options;
    const BuildResult built = generator.BuildCode("a=\"aaaa\" AND d=#11/11/11#", options, prompts);
    ASSERT_EQ(built.outcome, BuildOutcome::Complete);
    ASSERT_EQ(built.variables.size(), 2u);
    EXPECT_EQ(built.variables[0].variableName, "var0");
    EXPECT_EQ(built.variables[0].typeName, "String");
    EXPECT_EQ(built.variables[1].variableName, "var1");
    EXPECT_EQ(built.variables[1].typeName, "Date");
    EXPECT_TRUE(generator.BuildCode("x=\"1111", options, prompts).variables.empty())
        << "a failed build has no variables";
}

// Every line of a generated text ends with CR LF, and no line break stands inside a line.
void ExpectWellFormedLines(const std::string& text) {
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    std::size_t from = 0;
    while (from < text.size()) {
        const std::size_t end = text.find("\r\n", from);
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(from, end - from);
        ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos) << "raw line break in: " << line;
        from = end + 2;
    }
}

TEST(BuildCode, RealQueriesBuildIntoWellFormedCode) {
    const auto queries = CorpusQueries();
    if (queries.empty()) GTEST_SKIP() << "no query corpus beside the repository";
    GenerationOptions everything;
    everything.procedureKind = ProcedureKind::Function;
    everything.procedureName = "F";
    everything.errorChecking = true;
    everything.lineFeed = true;
    everything.dataLibrary = DataLibrary::ADO;
    everything.hostKind = HostKind::VisualBasic;
    everything.connectDatabase = true;
    everything.openRecordset = true;
    everything.loopRecords = true;
    everything.dimVariables = true;
    int completed = 0;
    for (const auto& path : queries) {
        const std::string lf = ReadQuery(path);
        for (const std::string& sql : {lf, LfToCrLf(lf)}) {
            for (const GenerationOptions& options : {GenerationOptions{}, everything}) {
                SCOPED_TRACE(path.filename().string());
                Generator generator;
                ScriptedPrompts prompts;
                const BuildResult result = generator.BuildCode(sql, options, prompts);
                if (result.outcome == BuildOutcome::Complete) {
                    ++completed;
                    EXPECT_TRUE(prompts.messages.empty());
                    ExpectWellFormedLines(result.text);
                } else {
                    EXPECT_EQ(result.outcome, BuildOutcome::Failed) << result.message;
                    EXPECT_EQ(result.message.rfind("Unmatched ", 0), 0u) << result.message;
                    EXPECT_EQ(prompts.messages.size(), 1u);
                }
            }
        }
    }
    EXPECT_GT(completed, 0);
}

}  // namespace
}  // namespace corvane::testing
