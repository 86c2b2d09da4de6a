// --to-sql: code in, the SQL it builds out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

std::string WithoutWhitespace(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out += c;
    }
    return out;
}

TEST(ToSqlTest, GeneratedCodeGoesBackToItsQuery) {
    const std::string sql =
        "SELECT Customers.CustomerID, Customers.City\r\nFROM Customers\r\n"
        "WHERE (((Customers.City)=\"aaaa\") AND ((Customers.Qty)=1111))\r\n"
        "ORDER BY Customers.CustomerID;";
    const CliRun built =
        RunCli({"--procedure", "P", "--error-checking", "--vbcrlf", "--library=dao",
                "--host=access", "--open-recordset", "--dim-variables"},
               sql);
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const CliRun back = RunCli({"--to-sql"}, built.out);
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(WithoutWhitespace(back.out), WithoutWhitespace(sql));
}

TEST(ToSqlTest, ReadsHandWrittenCodeFromAFile) {
    const std::string path =
        WriteTempFile("query.bas",
                      "Dim s As String\r\ns = \"SELECT a \" & _\r\n    \"FROM t\" ' the table\r\n"
                      "s = s & \" WHERE x = \" & Chr(34) & \"y\" & Chr$(34)\r\n");
    const CliRun back = RunCli({"--to-sql", path});
    ASSERT_EQ(back.exitCode, 0) << back.err;
    EXPECT_EQ(back.out, "SELECT a FROM t WHERE x = \"y\"");
}

TEST(ToSqlTest, UnreadableCodeIsRefusedWithItsPlace) {
    const CliRun back = RunCli({"--to-sql"}, "s = \"SELECT a\r\ns = s & \"b\r\n");
    EXPECT_EQ(back.exitCode, 2);
    EXPECT_THAT(back.err, ::testing::HasSubstr("line "));
    EXPECT_EQ(back.out, "");
}

TEST(ToSqlTest, CodeBeyondTheReadersLimitsIsAClearErrorNotACrash) {
    std::string doubling = "s = \"a\"\r\n";
    for (int i = 0; i < 64; ++i) doubling += "s = s & s\r\n";
    const struct {
        const char* name;
        std::string code;
        std::string says;
    } cases[] = {
        {"deep parentheses",
         "Dim sSQL As String\r\nsSQL = " + std::string(200000, '(') + "\"a\"" +
             std::string(200000, ')'),
         "line 2, column 264: expressions nested deeper than 256 levels"},
        {"a text doubled on every line", doubling,
         "line 30, column 9: the code builds more than 256 MiB of text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun back = RunCli({"--to-sql"}, c.code);
        ASSERT_TRUE(back.exited) << "ended by signal " << back.signal;
        EXPECT_EQ(back.exitCode, 2);
        EXPECT_THAT(back.err, ::testing::HasSubstr(c.says));
        EXPECT_EQ(back.out, "");
    }
}

}  // namespace
}  // namespace corvane::cli::testing
