// --var answers the variable dialogs of a build in order, the way a user would.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* kOneTextTwoNumbers =
    R"-(SELECT t.a FROM t WHERE (((t.a)="aaaa") AND ((t.b)=1111) AND ((t.c)=1111));)-";

TEST(VarAnswersTest, TypeStaysAsTheLastAnswerSetItStartingAtString) {
    const CliRun run =
        RunCli({"--dim-variables", "--var", "sName", "--var=nQty:Long", "--var", "nMax"},
               kOneTextTwoNumbers);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, JoinCrLf({
                           R"-(    Dim sSQL As String)-",
                           R"-(    Dim sName As String)-",
                           R"-(    Dim nQty As Long)-",
                           R"-(    Dim nMax As Long)-",
                           R"-(    sSQL = "SELECT t.a ")-",
                           R"-(    sSQL = sSQL &"  FROM t ")-",
                           R"-(    sSQL = sSQL &"  WHERE (((t.a)=" & "'" & sName & "'" & ") ")-",
                           R"-(    sSQL = sSQL &"  AND ((t.b)=" & nQty & ") ")-",
                           R"-(    sSQL = sSQL &"  AND ((t.c)=" & nMax & "));")-",
                       }));
}

TEST(VarAnswersTest, NumberNamedWithoutATypeIsAStringAndGetsNoApostrophes) {
    const CliRun run = RunCli({"--dim-variables", "--var", "n"}, "SELECT a FROM t WHERE x=1111;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("    Dim n As String\r\n"));
    EXPECT_THAT(run.out, HasSubstr(R"-(    sSQL = sSQL &"  WHERE x=" & n & ";")-"));
}

TEST(VarAnswersTest, VarIsTheCancelAndIsDeclaredOnce) {
    const CliRun run = RunCli({"--dim-variables", "--var", "Var", "--var", "Var:Byte"},
                              "SELECT a FROM t WHERE x=1111 AND y=1111;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, JoinCrLf({
                           R"-(    Dim sSQL As String)-",
                           R"-(    Dim Var As String)-",
                           R"-(    sSQL = "SELECT a ")-",
                           R"-(    sSQL = sSQL &"  FROM t ")-",
                           R"-(    sSQL = sSQL &"  WHERE x=" & Var & " ")-",
                           R"-(    sSQL = sSQL &"  AND y=" & Var & ";")-",
                       }));
}

TEST(VarAnswersTest, MoreDialogsThanAnswersIsRefusedWithNoOutput) {
    const CliRun run = RunCli({"--var", "first"}, "SELECT a FROM t WHERE x=1111 AND y=1111;");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "corvane-cli: the query asks for more variable names than the 1 given with --var\n"
              "Try 'corvane-cli --help' for more information.\n");
}

TEST(VarAnswersTest, AnswersLeftOverAreIgnored) {
    const CliRun run = RunCli({"--var", "x", "--var", "unused"}, "SELECT a FROM t WHERE x=1111;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"-(WHERE x=" & x & ";")-"));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("unused")));
}

TEST(VarAnswersTest, ChosenNameHoldingAPlaceholderAsksNoFurtherDialog) {
    const CliRun run = RunCli({"--var", "x1111"}, "SELECT a FROM t WHERE x=1111;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"-(WHERE x=" & x1111 & ";")-"));
}

TEST(VarAnswersTest, AnswersAreUnusedWhenVariablesAreNotInserted) {
    const CliRun run =
        RunCli({"--no-insert-variables", "--var", "x"}, "SELECT a FROM t WHERE x=1111;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(R"-(WHERE x=1111;")-"));
}

}  // namespace
}  // namespace corvane::cli::testing
