// The flags of the settings beyond the options dialog: each one's effect on the text,
// its refusals, and --module writing the module file instead of the text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kNotBuilt = 1;
constexpr int kRefused = 2;

const std::string kQuery =
    "SELECT t.Name FROM t WHERE t.City LIKE '%aaaa caf\xC3\xA9%' AND t.Due=#11/11/11#;";
const std::vector<std::string> kDaoAccessExecute = {"--library", "dao",       "--host",
                                                    "access",    "--connect", "--execute"};
const std::vector<std::string> kAdoConnectedRecordset = {
    "--library", "ado", "--host", "vb", "--connect", "--open-recordset"};

std::vector<std::string> With(std::vector<std::string> base, std::vector<std::string> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

struct FlagCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> lines;   // each appears in the text as a whole line
    std::vector<std::string> absent;  // pieces that must not appear
};

TEST(SettingsTest, EachFlagSetsItsSetting) {
    const std::vector<FlagCase> cases = {
        {"dao parameters",
         With(kDaoAccessExecute, {"--parameters", "dao"}),
         {"    sSQL = \"PARAMETERS [var0] Text (255), [var1] DateTime; \"",
          "    sSQL = sSQL &\"  WHERE t.City LIKE [var0] \"",
          "    qdf.Parameters(\"var0\").Value = \"%\" & var0 & \" caf\xC3\xA9%\"",
          "    qdf.Execute dbFailOnError"},
         {"'%\" & var0", "\"#\" & var1"}},
        {"ado parameters, any letter case",
         With(kAdoConnectedRecordset, {"--parameters=ADO"}),
         {"    sSQL = sSQL &\"  AND t.Due=?;\"",
          "    cmd.Parameters.Append cmd.CreateParameter(\"var1\", adDate, adParamInput, 0, "
          "var1)",
          "    rs.Open cmd, , adOpenDynamic"},
         {"'%\" & var0", "\"#\" & var1"}},
        {"no parameters",
         With(kDaoAccessExecute, {"--parameters", "none"}),
         {"    db.Execute sSQL "},
         {"qdf", "PARAMETERS"}},
        {"locale-safe",
         {"--locale-safe"},
         {"    sSQL = sSQL &\"  AND t.Due=\" & \"#\" & Format$(var1, "
          "\"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & \"#\" & \";\""},
         {}},
        {"provider",
         With(kAdoConnectedRecordset, {"--provider", "ace16", "--database", "C:\\q.accdb"}),
         {"    cn.Open \"Provider=Microsoft.ACE.OLEDB.16.0;Persist Security Info=False;Data "
          "Source=C:\\q.accdb\""},
         {}},
        {"code page", {"--code-page", "1252"}, {"    sSQL = sSQL &\"  FROM t \""}, {}},
        {"code page holding a literal to ASCII",
         {"--code-page", "ascii", "--no-insert-variables"},
         {"    sSQL = sSQL &\"  WHERE t.City LIKE '%aaaa caf\" & ChrW(233) & \"%' \""},
         {}},
        {"ANSI wildcards under DAO",
         With(kDaoAccessExecute, {"--wildcards", "ansi"}),
         {"    sSQL = sSQL &\"  WHERE t.City LIKE '*\" & var0 & \" caf\xC3\xA9*' \""},
         {}},
        {"ANSI wildcards under ADO stay",
         With(kAdoConnectedRecordset, {"--wildcards=ansi"}),
         {"    sSQL = sSQL &\"  WHERE t.City LIKE '%\" & var0 & \" caf\xC3\xA9%' \""},
         {}},
        {"ANSI wildcards without a library stay",
         {"--wildcards", "ansi"},
         {"    sSQL = sSQL &\"  WHERE t.City LIKE '%\" & var0 & \" caf\xC3\xA9%' \""},
         {}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = RunCli(c.args, kQuery);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        for (const std::string& line : c.lines) {
            EXPECT_THAT(run.out, HasSubstr("\r\n" + line + "\r\n")) << run.out;
        }
        for (const std::string& piece : c.absent) EXPECT_THAT(run.out, Not(HasSubstr(piece)));
    }
}

TEST(SettingsTest, ReferencesBecomeVariablesAskedForInOrderOfFirstUse) {
    const std::string query =
        "PARAMETERS [Beginning Date] DateTime;\r\n"
        "SELECT * FROM t WHERE d >= [Beginning Date] AND City = [Forms]![Find]![City];";
    // An answer without a type keeps the one the dialog suggests: the declaration's.
    const CliRun run = RunCli({"--references", "--dim-variables", "--host", "access", "--var",
                               "dFrom", "--var", "sCity:String"},
                              query);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "    Dim sSQL As String\r\n"
              "    Dim sCity As String\r\n"
              "    Dim dFrom As Date\r\n"
              "    ' The caller sets dFrom to [Beginning Date]\r\n"
              "    sCity = [Forms]![Find]![City]\r\n"
              "    sSQL = \"SELECT * \"\r\n"
              "    sSQL = sSQL &\"  FROM t \"\r\n"
              "    sSQL = sSQL &\"  WHERE d >= \" & \"#\" & dFrom & \"#\" & \" \"\r\n"
              "    sSQL = sSQL &\"  AND City = \" & \"'\" & PQ(sCity,\"'\") & \"'\" & \";\"\r\n");
    EXPECT_EQ(RunCli({"--references", "--var", "dFrom"}, query).exitCode, kRefused);
    const CliRun off = RunCli({"--dim-variables"}, query);
    EXPECT_THAT(off.out, HasSubstr("[Forms]![Find]![City];\"\r\n"));
    const CliRun back = RunCli({"--to-sql"}, run.out);
    EXPECT_EQ(back.out,
              "SELECT *   FROM t   WHERE d >= [Beginning Date]   AND City = "
              "[Forms]![Find]![City];");
}

TEST(SettingsTest, AccessWildcardsAreTheStartAndBecomeAnsiUnderAdo) {
    const std::string query = "SELECT * FROM t WHERE a LIKE \"*x?\";";
    EXPECT_EQ(RunCli(With(kAdoConnectedRecordset, {"--wildcards", "access"}), query).out,
              RunCli(kAdoConnectedRecordset, query).out);
    EXPECT_THAT(RunCli(kAdoConnectedRecordset, query).out,
                HasSubstr("\r\n    sSQL = sSQL &\"  WHERE a LIKE \"\"%x_\"\";\"\r\n"));
    EXPECT_EQ(RunCli(With(kDaoAccessExecute, {"--wildcards", "access"}), query).out,
              RunCli(kDaoAccessExecute, query).out);
    EXPECT_THAT(RunCli(kDaoAccessExecute, query).out, HasSubstr("LIKE \"\"*x?\"\";\""));
}

// As every build: refused before building, with the message of More Options' Apply.
TEST(SettingsTest, AnAccdbFileWithAJetProviderIsRefused) {
    const std::vector<std::string> args =
        With(kAdoConnectedRecordset, {"--database", "C:\\Data\\Orders.ACCDB"});
    for (const char* provider : {"jet351", "jet4"}) {
        SCOPED_TRACE(provider);
        const CliRun run = RunCli(With(args, {"--provider", provider}), "SELECT a FROM t;");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: The provider Jet "));
        EXPECT_THAT(run.err, HasSubstr(" cannot open an .accdb database: choose ACE 12.0 or ACE "
                                       "16.0 in More Options, or an .mdb file\n"));
        EXPECT_EQ(run.out, "");
    }
    for (const char* provider : {"ace12", "ace16"}) {
        const CliRun run = RunCli(With(args, {"--provider", provider}), "SELECT a FROM t;");
        EXPECT_EQ(run.err, "");
        EXPECT_THAT(run.out, HasSubstr("Data Source=C:\\Data\\Orders.ACCDB\""));
    }
}

TEST(SettingsTest, EveryCodePageChoiceIsTaken) {
    for (const char* page : {"none", "ascii", "1250", "1251", "1252", "1253", "1254", "1255",
                             "1256", "1257", "1258"}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(RunCli({"--code-page", page}, "SELECT a FROM t;").exitCode, 0);
    }
}

TEST(SettingsTest, RefusesValuesAndCombinationsThatCannotWork) {
    struct Refusal {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<Refusal> cases = {
        {{"--parameters", "odbc"}, "bad value for --parameters: 'odbc' (none, dao or ado)\n"},
        {{"--provider", "jet3"},
         "bad value for --provider: 'jet3' (one of jet351, jet4, ace12, ace16)\n"},
        {{"--code-page", "437"},
         "bad value for --code-page: '437' (one of none, ascii, 1250, 1251, 1252, 1253, 1254, "
         "1255, 1256, 1257, 1258)\n"},
        {{"--locale-safe=yes"}, "option --locale-safe takes no value\n"},
        {{"--references=yes"}, "option --references takes no value\n"},
        {{"--wildcards", "ANSI-92"},
         "bad value for --wildcards: 'ANSI-92' (one of access, ansi)\n"},
        {{"--wildcards"}, "option --wildcards needs a value\n"},
        {{"--parameters", "dao"},
         "You must check Open Recordset or Execute if you use parameters\n"},
        {{"--parameters", "dao", "--library", "ado", "--host", "vb", "--connect", "--execute"},
         "You must select DAO and check Connect Database if you use DAO parameters\n"},
        {{"--parameters", "dao", "--library", "dao", "--host", "vb", "--execute"},
         "You must select DAO and check Connect Database if you use DAO parameters\n"},
        {{"--parameters", "dao", "--library", "dao", "--connect", "--execute"},
         "You must select MSAccess or Visual Basic if you choose ADO or DAO\n"},
        {{"--parameters", "ado", "--library", "ado", "--host", "vb", "--execute"},
         "You must select ADO and check Connect Database if you use ADO parameters\n"},
        {{"--parameters", "dao", "--library", "dao", "--host", "access", "--connect"},
         "You must check Open Recordset or Execute if you use parameters\n"},
        {{"--parameters", "ado", "--library", "ado", "--host", "vb", "--connect"},
         "You must check Open Recordset or Execute if you use parameters\n"},
        {{"--module", ""}, "You must enter a module name..\n"},
        {{"--module", "1st"},
         "Module name must start with a letter and hold only letters, digits and "
         "underscores..\n"},
        {{"--module", std::string(32, 'm')}, "Module name can be at most 31 characters long..\n"},
        {{"--module"}, "option --module needs a value\n"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CliRun run = RunCli(c.args, kQuery);
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: " + c.message));
    }
}

TEST(SettingsTest, NamesOutsideTheCodePageAreRefused) {
    // Łódź: Ł and ź are not in 1252; ß is in 1252 but not in ASCII.
    const std::string lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";
    const std::string strasse =
        "Stra\xC3\x9F"
        "e";
    const std::vector<std::vector<std::string>> refused = {
        {"--code-page", "1252", "--procedure", lodz},
        {"--code-page", "ascii", "--sql-variable", strasse},
        {"--code-page", "1252", "--library", "dao", "--open-recordset", "--recordset-name", lodz},
        {"--code-page", "1252", "--var", lodz},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const CliRun run = RunCli(args, kQuery);
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(
            run.err,
            HasSubstr("which " + std::string(args[1] == "ascii" ? "ASCII" : "code page 1252") +
                      " cannot hold: the VBA editor would show it as ?."));
    }
    const CliRun fits = RunCli(
        {"--code-page", "1250", "--procedure", lodz, "--var", lodz + "1", "--var", lodz + "2"},
        kQuery);
    EXPECT_EQ(fits.exitCode, 0) << fits.err;
}

TEST(SettingsTest, ParametersNameTheirFixedNamesAsTakenAlready) {
    const CliRun run =
        RunCli(With(kDaoAccessExecute, {"--parameters", "dao", "--var", "qdf"}), kQuery);
    EXPECT_EQ(run.exitCode, kRefused);
    EXPECT_THAT(run.err, HasSubstr("qdf is already the name of the query definition."));
    EXPECT_EQ(RunCli({"--var", "qdf", "--var", "cmd"}, kQuery).exitCode, 0);
}

TEST(SettingsTest, ModuleWritesTheModuleFileInsteadOfTheText) {
    const std::vector<std::string> procedure = {"--procedure", "Build", "--no-insert-variables"};
    const CliRun text = RunCli(procedure, "SELECT a FROM t;");
    ASSERT_EQ(text.exitCode, 0);
    const CliRun module = RunCli(With(procedure, {"--module", "Queries"}), "SELECT a FROM t;");
    EXPECT_EQ(module.exitCode, 0) << module.err;
    EXPECT_EQ(module.out, "Attribute VB_Name = \"Queries\"\r\nOption Explicit\r\n" + text.out);
    const CliRun access =
        RunCli(With(procedure, {"--host", "access", "--module", "Queries"}), "SELECT a FROM t;");
    EXPECT_EQ(access.out.substr(0, 62),
              "Attribute VB_Name = \"Queries\"\r\nOption Compare Database\r\nOption");
    // Bytes in code page 1252 when none is chosen: é is one byte.
    const CliRun accented = RunCli(With(procedure, {"--module", "Queries"}), "SELECT caf\xC3\xA9;");
    EXPECT_THAT(accented.out, HasSubstr("caf\xE9;\"\r\n"));
}

TEST(SettingsTest, ModuleDeclaresWhatItsCodeUsesUndeclared) {
    const CliRun module = RunCli({"--procedure", "Build", "--library", "dao", "--host", "access",
                                  "--open-recordset", "--module", "Queries"},
                                 "SELECT a FROM t WHERE b=1111;");
    EXPECT_EQ(module.exitCode, 0) << module.err;
    EXPECT_THAT(module.out, HasSubstr("Option Explicit\r\nPrivate var0 As Variant\r\n"
                                      "Private db As Database\r\n\r\nSub Build\r\n"));
    const CliRun taken = RunCli({"--procedure", "Build", "--module", "build"}, "SELECT a FROM t;");
    EXPECT_EQ(taken.exitCode, kNotBuilt);
    EXPECT_EQ(taken.out, "");
    EXPECT_THAT(taken.err, HasSubstr("Module name build is a name of its code already"));
}

TEST(SettingsTest, ModuleRefusalsWriteNothingAndExitOne) {
    struct Refusal {
        std::vector<std::string> args;
        std::string sql;
        std::string message;
    };
    const std::vector<Refusal> cases = {
        {{"--module", "Queries"},
         "SELECT a FROM t;",
         "A module needs a Sub or Function: choose Procedure or Function in the options..\n"},
        {{"--procedure", "P", "--module", "Queries"},
         "SELECT \xC5\x81\xC3\xB3"
         "dz;",
         "holds the character"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        const CliRun run = RunCli(c.args, c.sql);
        EXPECT_EQ(run.exitCode, kNotBuilt);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr(c.message));
    }
}

TEST(SettingsTest, HelpNamesEveryNewFlag) {
    const CliRun help = RunCli({"--help"});
    for (const char* flag :
         {"--parameters none|dao|ado", "--locale-safe", "--references",
          "--provider jet351|jet4|ace12|ace16", "--code-page none|ascii|1250..1258",
          "--wildcards access|ansi", "--module NAME"}) {
        EXPECT_THAT(help.out, HasSubstr(std::string("\n  ") + flag)) << flag;
    }
}

}  // namespace
}  // namespace corvane::cli::testing
