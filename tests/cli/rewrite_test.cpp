// --rewrite: a module in, the same module out with the values of its SQL as parameters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

const std::string kModule = JoinCrLf({
    "Sub Find()",
    "    Dim s As String",
    "    s = \"SELECT * FROM Customers WHERE City = '\" & Me.txtCity & \"'\"",
    "    s = s & \" AND Since > #\" & Format(dFrom, \"mm/dd/yyyy\") & \"#\"",
    "    Set rs = CurrentDb.OpenRecordset(s, dbOpenSnapshot)",
    "    s = \"SELECT * FROM \" & sTable",
    "    CurrentDb.Execute s",
    "End Sub",
    "",
});

TEST(RewriteTest, WritesTheWholeModuleAndListsWhatItLeft) {
    const CliRun run =
        RunCli({"--rewrite", "--parameters", "dao", WriteTempFile("find.bas", kModule)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, JoinCrLf({
                           "Sub Find()",
                           "    Dim s As String",
                           "    s = \"PARAMETERS [txtCity] Text (255), [dFrom] DateTime; \"",
                           "    s = s & \"SELECT * FROM Customers WHERE City = [txtCity]\"",
                           "    s = s & \" AND Since > [dFrom]\"",
                           "    Dim qdf As QueryDef",
                           "    Set qdf = CurrentDb.CreateQueryDef(\"\", s)",
                           "    qdf.Parameters(\"txtCity\").Value = Me.txtCity",
                           "    qdf.Parameters(\"dFrom\").Value = dFrom",
                           "    Set rs = qdf.OpenRecordset(dbOpenSnapshot)",
                           "    s = \"SELECT * FROM \" & sTable",
                           "    CurrentDb.Execute s",
                           "End Sub",
                           "",
                       }));
    EXPECT_THAT(run.err, ::testing::HasSubstr("line 6, column 28: left as it was: a value is "
                                              "joined into a table or field name"));
    // Read back, the rewritten code gives the query with its parameters.
    const CliRun back =
        RunCli({"--to-sql"}, run.out.substr(0, run.out.find("    s = \"SELECT * FROM \" &")));
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.out,
              "PARAMETERS [txtCity] Text (255), [dFrom] DateTime; SELECT * FROM Customers WHERE "
              "City = [txtCity] AND Since > [dFrom]");
}

TEST(RewriteTest, HonoursTheParameterStyleLocaleAndLibraryFlags) {
    const CliRun ado = RunCli({"--rewrite", "--parameters=ado"},
                              "s = \"SELECT * FROM t WHERE a LIKE '*\" & x & \"'\"\r\n"
                              "rs.Open s, cn\r\n");
    ASSERT_EQ(ado.exitCode, 0) << ado.err;
    EXPECT_THAT(ado.out, ::testing::HasSubstr("s = \"SELECT * FROM t WHERE a LIKE ?\"\r\n"));
    EXPECT_THAT(ado.out, ::testing::HasSubstr("adParamInput, 255, \"%\" & x)\r\n"));
    EXPECT_THAT(ado.out, ::testing::HasSubstr("rs.Open cmd\r\n"));
    const CliRun none = RunCli({"--rewrite", "--locale-safe"},
                               "s = \"SELECT * FROM t WHERE d > #\" & d & \"# AND n = \" & n\r\n"
                               "CurrentDb.Execute s\r\n");
    ASSERT_EQ(none.exitCode, 0) << none.err;
    EXPECT_EQ(none.out,
              "s = \"SELECT * FROM t WHERE d > #\" & Format$(d, \"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & "
              "\"# AND n = \" & Trim$(Str$(n))\r\nCurrentDb.Execute s\r\n");
    const CliRun page =
        RunCli({"--rewrite", "--parameters", "dao", "--code-page", "ascii"},
               "s = \"SELECT * FROM t WHERE a = '\" & x & \"' AND Ort = 'K\xC3\xB6ln'\"\r\n"
               "CurrentDb.Execute s\r\n");
    ASSERT_EQ(page.exitCode, 0) << page.err;
    // The literal written anew holds only what the code page has.
    EXPECT_THAT(page.out, ::testing::HasSubstr("a = [x] AND Ort = 'K\" & ChrW(246) & \"ln'\"\r\n"));
}

TEST(RewriteTest, WritesTheModuleToTheOutputFile) {
    const std::string input = WriteTempFile("in.bas", kModule);
    const std::string output = input + ".rewritten";
    const CliRun run = RunCli({"--rewrite", "--parameters=dao", "-o", output, input});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    std::ifstream in(output, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(written, RunCli({"--rewrite", "--parameters=dao", input}).out);
}

TEST(RewriteTest, UnreadableCodeIsRefusedAndNothingIsWritten) {
    const CliRun run = RunCli({"--rewrite"}, "s = \"SELECT a\r\nCurrentDb.Execute s\r\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.err, ::testing::HasSubstr("line 1, column 5: "));
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace corvane::cli::testing
