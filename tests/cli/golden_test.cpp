// The printed examples, built from the command line and compared byte for byte.
#include <gtest/gtest.h>

#include "run_cli.h"
#include "worked_examples.h"

namespace corvane::cli::testing {
namespace {

struct GoldenCase {
    const char* name;
    std::vector<std::vector<std::string>> flags;  // a flag alone, or a flag and its value
    const examples::WorkedExample* example;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

const std::vector<GoldenCase>& GoldenCases() {
    static const std::vector<GoldenCase> cases = {
        {"DaoAccessProcedureWithLoopAndEdit",
         {{"--procedure", "Temp_Procedure"},
          {"--error-checking"},
          {"--library", "dao"},
          {"--host", "access"},
          {"--connect"},
          {"--open-recordset"},
          {"--recordset-name", "rs"},
          {"--cursor", "dbOpenDynaset"},
          {"--loop"},
          {"--edit"},
          {"--no-insert-variables"}},
         &examples::DaoAccessProcedure()},
        {"AdoVisualBasicFunctionWithAddNew",
         {{"--function", "Temp_Function"},
          {"--error-checking"},
          {"--vbcrlf"},
          {"--library", "ado"},
          {"--host", "vb"},
          {"--connect"},
          {"--database", R"-(C:\Data\Sales.mdb)-"},
          {"--open-recordset"},
          {"--recordset-name", "rs"},
          {"--cursor", "adOpenKeyset"},
          {"--add-new"},
          {"--no-insert-variables"}},
         &examples::AdoVisualBasicFunction()},
        {"DaoActionQueryWithoutProcedure",
         {{"--error-checking"},
          {"--sql-variable", "strSQL"},
          {"--library", "dao"},
          {"--host", "vb"},
          {"--database", R"-(C:\Data\Sales.mdb)-"},
          {"--execute"},
          {"--no-insert-variables"}},
         &examples::DaoActionQuery()},
        {"StartValuesWithDeclaredVariables", {{"--dim-variables"}}, &examples::DeclaredVariables()},
    };
    return cases;
}

enum class ValueForm { Separate, Joined };

std::vector<std::string> Arguments(const GoldenCase& golden, ValueForm form) {
    std::vector<std::string> args;
    for (const auto& flag : golden.flags) {
        if (flag.size() == 1) {
            args.push_back(flag[0]);
        } else if (form == ValueForm::Joined) {
            args.push_back(flag[0] + "=" + flag[1]);
        } else {
            args.insert(args.end(), flag.begin(), flag.end());
        }
    }
    return args;
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, BuildsThePrintedTextWithEitherValueForm) {
    const GoldenCase& golden = GetParam();
    const std::string& expected = golden.example->expected;
    for (ValueForm form : {ValueForm::Separate, ValueForm::Joined}) {
        SCOPED_TRACE(form == ValueForm::Joined ? "--flag=value" : "--flag value");
        const CliRun run = RunCli(Arguments(golden, form), golden.example->sql);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, expected);
    }
}

TEST_P(GoldenTest, ReadsTheSameFromAFileAsFromStandardInput) {
    const GoldenCase& golden = GetParam();
    std::vector<std::string> args = Arguments(golden, ValueForm::Separate);
    const CliRun fromStdin = RunCli(args, golden.example->sql);
    args.push_back(WriteTempFile("query.sql", golden.example->sql));
    const CliRun fromFile = RunCli(args);
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromStdin.out);
    args.back() = "-";
    EXPECT_EQ(RunCli(args, golden.example->sql).out, fromStdin.out);
}

INSTANTIATE_TEST_SUITE_P(PrintedExamples, GoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane::cli::testing
