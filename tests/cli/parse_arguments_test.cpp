// The command line parsed in-process: what each argument list becomes (the settings of
// the build, the answers of the variable dialogs) or the refusal it gets, with the names
// filled in and checked as the dialogs do.
#include <corvane/forms_model/forms_model.h>
#include <gtest/gtest.h>

#include "cli_request.h"

namespace corvane::cli {
namespace {

GenerationOptions Options(void (*change)(GenerationOptions&)) {
    GenerationOptions options;
    change(options);
    return options;
}

TEST(ParseArgumentsTest, FlagsBecomeTheSettingsWithTheNamesFilledIn) {
    struct Case {
        std::vector<std::string> args;
        GenerationOptions expected;
    };
    const std::vector<Case> cases = {
        {{}, GenerationOptions{}},
        {{"--procedure", "Load", "--error-checking", "--vbcrlf"}, Options([](GenerationOptions& o) {
             o.procedureKind = ProcedureKind::Procedure;
             o.procedureName = "Load";
             o.errorChecking = true;
             o.lineFeed = true;
         })},
        {{"--library=ado", "--host", "access", "--open-recordset", "--loop", "--edit"},
         Options([](GenerationOptions& o) {
             o.dataLibrary = DataLibrary::ADO;
             o.hostKind = HostKind::Access;
             o.openRecordset = true;
             o.loopRecords = true;
             o.edit = true;
             // The dialog's proposals where no name was given.
             o.recordsetName = std::string(model::kProposedRecordsetName);
             o.recordsetType = RecordsetTypesFor(DataLibrary::ADO).front();
         })},
        {{"--sql-variable", "strQuery", "--no-insert-variables"}, Options([](GenerationOptions& o) {
             o.sqlVariable = "strQuery";
             o.insertVariables = false;
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParseResult parsed = ParseArguments(c.args);
        ASSERT_TRUE(parsed.request) << parsed.error;
        EXPECT_EQ(parsed.request->action, CliAction::Build);
        EXPECT_EQ(parsed.request->inputPath, "-");
        EXPECT_EQ(parsed.request->options, c.expected);
    }
}

TEST(ParseArgumentsTest, ActionsInputAndAnswers) {
    EXPECT_EQ(ParseArguments({"--help"}).request->action, CliAction::Help);
    EXPECT_EQ(ParseArguments({"--version", "--bogus"}).request->action, CliAction::Version);
    EXPECT_EQ(ParseArguments({"--to-sql", "in.bas"}).request->action, CliAction::ToSql);
    EXPECT_EQ(ParseArguments({"--", "--file.sql"}).request->inputPath, "--file.sql");
    // A rewrite makes its own query definitions: parameters need no connection options.
    const ParseResult rewrite = ParseArguments({"--rewrite", "--parameters", "dao", "in.bas"});
    ASSERT_TRUE(rewrite.request) << rewrite.error;
    EXPECT_EQ(rewrite.request->action, CliAction::Rewrite);
    EXPECT_EQ(rewrite.request->options.parameters, ParameterStyle::DAO);
    EXPECT_EQ(rewrite.request->inputPath, "in.bas");
    EXPECT_FALSE(ParseArguments({"--parameters", "dao", "in.sql"}).request);

    const ParseResult parsed =
        ParseArguments({"--var", "sCity", "--var=nQty:long", "--var", "Var"});
    ASSERT_TRUE(parsed.request) << parsed.error;
    const std::vector<VarAnswer>& answers = parsed.request->varAnswers;
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].name, "sCity");
    EXPECT_EQ(answers[0].typeName, "");
    EXPECT_EQ(answers[1].typeName, "Long") << "the type's own spelling";
    EXPECT_EQ(answers[2].name, model::kCancelledVariableName);
}

// The refusals come from the same checks as the dialogs' (the model), in their order.
TEST(ParseArgumentsTest, RefusalsAreTheDialogsOwn) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::vector<Case> cases = {
        {{"--procedure="}, model::ProcedureNameRefusal("").value().message},
        {{"--function", "Get Name"}, model::ProcedureNameRefusal("Get Name").value().message},
        {{"--var", ""}, model::VariableNameRefusal("").value().message},
        {{"--var", "ok", "--var", "not ok"}, model::VariableNameRefusal("not ok").value().message},
        {{"--procedure", "Select"},
         model::VbaNameRefusal("Select", model::FocusTarget::ProcedureName).value().message},
        // A later answer of another type may not take a name an earlier one took.
        {{"--var", "n", "--var", "N:Long"},
         "N is already the name of a String variable. Please choose another name."},
        // The same variable again, of the same type, is the same variable.
        {{"--var", "n", "--var", "n"}, ""},
        {{"--open-recordset", "--sql-variable", "RS"},
         "rs is already the name of the SQL string. Please choose another name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const ParseResult parsed = ParseArguments(c.args);
        EXPECT_EQ(parsed.error, c.error);
        EXPECT_EQ(parsed.request.has_value(), c.error.empty());
    }
}

}  // namespace
}  // namespace corvane::cli
