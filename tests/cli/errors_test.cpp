// Exit status and messages: refused command lines and inputs, failed and abandoned
// builds, and output that cannot be written.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kRefused = 2;

const std::string kAnother = " Please choose another name.\n";
const std::string kAnotherFile = " Please choose another database file.\n";
const std::string kRule =
    " A name in VBA begins with a letter and holds only letters, digits and _.";
constexpr int kNotBuilt = 1;

struct RefusalCase {
    std::vector<std::string> args;
    std::string message;
};

TEST(CommandLineTest, RefusesBadFlagsAndNamesBeforeReadingAnything) {
    const std::vector<RefusalCase> cases = {
        {{"--bogus"}, "unknown option: --bogus\n"},
        {{"-x"}, "unknown option: -x\n"},
        {{"--library=odbc"}, "bad value for --library: 'odbc'"},
        {{"--host", "excel"}, "bad value for --host: 'excel'"},
        {{"--cursor", "adOpenNothing"}, "bad value for --cursor: 'adOpenNothing'"},
        {{"--procedure"}, "option --procedure needs a value\n"},
        {{"--loop=yes"}, "option --loop takes no value\n"},
        {{"--procedure="}, "You must enter a Procedure / Function Name\n"},
        {{"--function", ""}, "You must enter a Procedure / Function Name\n"},
        {{"--function", "Get Name"}, "No spaces allowed in procedure / function name..\n"},
        {{"--procedure", " Trailing"}, "No spaces allowed in procedure / function name..\n"},
        {{"--procedure", "A", "--function", "B"},
         "--procedure and --function exclude each other\n"},
        {{"--var", ""}, "You must enter a variable name..\n"},
        {{"--var", ":Long"}, "You must enter a variable name..\n"},
        {{"--var", "a b"}, "No spaces allowed in variable name..\n"},
        {{"--var=x:Text"}, "bad type in --var x:Text: 'Text'"},
        // Every answer is checked, even one no dialog of the build would use.
        {{"--var", "ok", "--var", "not ok"}, "No spaces allowed in variable name..\n"},
        {{"a.sql", "b.sql"}, "more than one input file: b.sql\n"},
        // Names VBA would reject, with the dialogs' words.
        {{"--procedure", "Select"}, "Select is a word that VBA reserves." + kAnother},
        {{"--function", "My\tProc"}, "My\tProc holds a tab." + kRule + kAnother},
        {{"--procedure", "Get#11/11/11#"}, "Get#11/11/11# holds \"#\"." + kRule + kAnother},
        {{"--procedure", "Find(1111)"}, "Find(1111) holds \"(\"." + kRule + kAnother},
        {{"--procedure", std::string(256, 'p')},
         "The name " + std::string(32, 'p') +
             "... has 256 characters; a name in VBA has at most 255. Please choose a shorter "
             "name.\n"},
        {{"--sql-variable", "Date"}, "Date is a word that VBA reserves." + kAnother},
        {{"--sql-variable", "q\"1111"}, "q\"1111 holds \"\"\"." + kRule + kAnother},
        {{"--sql-variable", "s SQL"}, "s SQL holds a space." + kRule + kAnother},
        {{"--open-recordset", "--recordset-name", "Loop"},
         "Loop is a word that VBA reserves." + kAnother},
        {{"--open-recordset", "--recordset-name="}, "You must enter a Recordset Name\n"},
        {{"--open-recordset", "--sql-variable", "RS"},
         "rs is already the name of the SQL string." + kAnother},
        {{"--procedure", "sSQL"}, "sSQL is already the name of the procedure." + kAnother},
        {{"--library", "ado", "--execute", "--sql-variable", "cn"},
         "cn is already the name of the connection." + kAnother},
        {{"--var", "1st"}, "1st does not begin with a letter." + kRule + kAnother},
        {{"--var", "my.var"}, "my.var holds \".\"." + kRule + kAnother},
        {{"--var", "Date:Date"}, "Date is a word that VBA reserves." + kAnother},
        {{"--var", "sSQL"}, "sSQL is already the name of the SQL string." + kAnother},
        {{"--var", "n", "--var", "N:Long"},
         "N is already the name of a String variable." + kAnother},
        // The database path as the options dialog's Apply judges it.
        {{"--database", "C:\\a\tb.mdb"},
         "The database path holds the control character U+0009 at character 5." + kAnotherFile},
        {{"--library=ado", "--connect", "--database=C:\\\x1B[2J.mdb"},
         "The database path holds the control character U+001B at character 4." + kAnotherFile},
        {{"--database", std::string(601, 'd')},
         "The database path is longer than 600 characters, more than the connection code can "
         "hold." +
             kAnotherFile},
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(::testing::PrintToString(refusal.args));
        const CliRun run = RunCli(refusal.args, "SELECT a FROM t;");
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: " + refusal.message));
    }
}

TEST(CommandLineTest, NameWithATabPassesTheSpaceCheckButNotVbasRules) {
    const CliRun run = RunCli({"--procedure", "Tab\tName"}, "");
    EXPECT_EQ(run.exitCode, kRefused);
    EXPECT_THAT(run.err, HasSubstr("corvane-cli: Tab\tName holds a tab."));
}

TEST(CommandLineTest, NamesAreCheckedBeforeTheInputIsRead) {
    const CliRun run = RunCli({"--sql-variable", "Loop", "/nonexistent/query.sql"});
    EXPECT_EQ(run.exitCode, kRefused);
    EXPECT_EQ(run.err,
              "corvane-cli: Loop is a word that VBA reserves. Please choose another name.\n"
              "Try 'corvane-cli --help' for more information.\n");
}

TEST(CommandLineTest, NamesThatMayStandAreBuilt) {
    // The same name for two variables of one type is one variable; a Cancel (Var) is
    // never refused, whatever its type; letters outside ASCII are letters.
    const CliRun run = RunCli({"--procedure",
                               "Stra\xC3\x9F"
                               "e",
                               "--open-recordset", "--recordset-name", "rsX", "--var", "n:Long",
                               "--var", "N", "--var", "Var", "--var", "Var:Date"},
                              "SELECT a FROM t WHERE x=1111 AND y=1111 AND z=1111 AND w=1111;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, ::testing::StartsWith("Sub Stra\xC3\x9F"
                                               "e\r\n"));
    EXPECT_THAT(run.out, HasSubstr("    Dim rsX as Recordset\r\n"));
}

TEST(CommandLineTest, FlagValuesIgnoreAsciiCaseAndAreWrittenInTheirOwnSpelling) {
    const CliRun run =
        RunCli({"--library=DAO", "--host=Access", "--open-recordset", "--cursor=DBOPENSNAPSHOT"},
               "SELECT a FROM t;");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("    Set rs= db.OpenRecordset(sSQL,dbOpenSnapShot)\r\n"));
}

TEST(CommandLineTest, HelpNamesEveryFlagAndVersionIsTheProductVersion) {
    const CliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--procedure NAME",  "--function NAME",
                             "--error-checking",  "--vbcrlf",
                             "--extra-space",     "--sql-variable NAME",
                             "--library ado|dao", "--host vb|access",
                             "--connect",         "--database PATH",
                             "--open-recordset",  "--recordset-name NAME",
                             "--cursor TYPE",     "--loop",
                             "--add-new",         "--edit",
                             "--execute",         "--no-insert-variables",
                             "--dim-variables",   "--var NAME[:TYPE]"}) {
        EXPECT_THAT(help.out, HasSubstr(std::string("  ") + flag + " ")) << flag;
    }
    for (const char* caption :
         {"\"Error Checking\"", "\"Control Line Feed (vbCrLf)\"", "\"Prefix String:\"",
          "\"Connect Database\"", "\"Open Recordset\"", "\"Recordset Name:\"",
          "\"Loop Through Records\"", "\"Dimension Variables\"", "\"Choose Variable Name\"",
          "Browse (\"Browse to find database\")", "\"Code page:\""}) {
        EXPECT_THAT(help.out, HasSubstr(caption));
    }
    // The captions come from the control tables: every reference to them was found.
    EXPECT_THAT(help.out, Not(HasSubstr("{{")));
    const CliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "corvane-cli Version 2.00\n");
}

TEST(InputTest, RefusesMissingFilesAndDirectories) {
    const std::string folder = WriteTempFile("folder", "");
    ASSERT_EQ(unlink(folder.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::vector<RefusalCase> cases = {
        {{folder}, "cannot read " + folder + ": it is a directory"},
        {{"/nonexistent/query.sql"}, "cannot read /nonexistent/query.sql: "},
        {{""}, "cannot read : "},  // an empty name is not standard input
    };
    for (const auto& refusal : cases) {
        SCOPED_TRACE(refusal.args[0]);
        const CliRun run = RunCli(refusal.args);
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr(refusal.message));
    }
    rmdir(folder.c_str());
}

TEST(InputTest, RefusesInvalidUtf8AtItsByteOffset) {
    struct BrokenText {
        std::string bytes;
        int offset;
    };
    const std::vector<BrokenText> cases = {
        {"SELECT \xFF", 7},
        {"\xC0\xAF", 0},          // overlong "/"
        {"x\xE0\x80\x80", 1},     // overlong NUL
        {"ab\xED\xA0\x80", 2},    // surrogate
        {"\xF4\x90\x80\x80", 0},  // above U+10FFFF
        {"abc\xE2\x82", 3},       // cut short at the end
        {"a\xE2\x82z", 1},        // cut short in the middle
        {"\xEF\xBB\xBF"
         "a\x80",
         4},  // counted from the first byte, mark included
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xF8", 9},
    };
    for (const auto& broken : cases) {
        SCOPED_TRACE(::testing::PrintToString(broken.bytes));
        const CliRun run = RunCli({}, broken.bytes);
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("invalid UTF-8 in standard input at byte offset " +
                                       std::to_string(broken.offset) + ": "));
    }
}

// ASCII is passed over many bytes at a time: a bad byte is found at its own offset
// wherever it falls in such a stretch, and good characters that straddle one pass.
TEST(InputTest, FindsInvalidUtf8AfterAsciiRunsOfEveryLength) {
    const std::string good = "SELECT a FROM t WHERE n=\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\";";
    for (std::size_t run = 0; run <= 33; ++run) {
        SCOPED_TRACE(run);
        const std::string ascii(run, 'x');
        const std::string broken = ascii + good + ascii + "\xE2\x82" + ascii;
        const std::string offset = std::to_string(2 * run + good.size());
        const CliRun piped = RunCli({}, broken);
        EXPECT_THAT(piped.err,
                    HasSubstr("invalid UTF-8 in standard input at byte offset " + offset + ": "));
        const std::string file = WriteTempFile("run.sql", broken);
        const CliRun read = RunCli({file});
        EXPECT_EQ(read.exitCode, kRefused);
        EXPECT_THAT(read.err, HasSubstr("invalid UTF-8 in " + file + " at byte offset " + offset));
        EXPECT_EQ(RunCli({WriteTempFile("run.sql", ascii + good + ascii)}).exitCode, 0);
    }
}

// Standard input is read into a buffer that grows as it fills: a text far larger than
// one read arrives whole.
TEST(InputTest, ReadsLargeInputWhole) {
    std::string sql = "SELECT a";
    for (int i = 0; i < 50000; ++i) sql += ", \xC3\xA9" + std::to_string(i);
    sql += " FROM t;";
    const CliRun piped = RunCli({}, sql);
    const CliRun read = RunCli({WriteTempFile("large.sql", sql)});
    EXPECT_EQ(piped.exitCode, 0) << piped.err;
    // Checked as conditions: a failure should not print the whole text.
    EXPECT_TRUE(
        piped.out.starts_with("    Dim sSQL As String\r\n"
                              "    sSQL = \"SELECT a,\"\r\n"
                              "    sSQL = sSQL &\"  \xC3\xA9"
                              "0,\"\r\n"));
    EXPECT_TRUE(
        piped.out.ends_with("    sSQL = sSQL &\"  \xC3\xA9"
                            "49999 \"\r\n"
                            "    sSQL = sSQL &\"  FROM t;\"\r\n"));
    EXPECT_TRUE(read.out == piped.out);
}

TEST(InputTest, SkipsALeadingByteOrderMarkAndKeepsOtherText) {
    const std::string sql = "SELECT a FROM t WHERE n=\"\xC3\xA9\xF0\x9F\x98\x80\";";
    const CliRun plain = RunCli({}, sql);
    const CliRun marked = RunCli({}, "\xEF\xBB\xBF" + sql);
    EXPECT_EQ(marked.exitCode, 0) << marked.err;
    EXPECT_EQ(marked.out, JoinCrLf({
                              R"-(    Dim sSQL As String)-",
                              R"-(    sSQL = "SELECT a ")-",
                              R"-(    sSQL = sSQL &"  FROM t ")-",
                              "    sSQL = sSQL &\"  WHERE n=\"\"\xC3\xA9\xF0\x9F\x98\x80\"\";\"",
                          }));
    EXPECT_EQ(marked.out, plain.out);
}

TEST(InputTest, EmptyInputBuildsAnEmptyAssignment) {
    const CliRun run = RunCli({}, "");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, JoinCrLf({R"-(    Dim sSQL As String)-", R"-(    sSQL = "")-"}));
}

TEST(InputTest, ControlCharactersAreOrdinaryNulAndJunkAreRefused) {
    const CliRun control = RunCli({}, "\x01\x1F\x7F");
    EXPECT_EQ(control.exitCode, 0) << control.err;
    EXPECT_EQ(control.out, JoinCrLf({"    Dim sSQL As String", "    sSQL = \"\x01\x1F\x7F\""}));
    EXPECT_EQ(RunCli({WriteTempFile("zero.sql", "")}).exitCode, 0);
    const CliRun nul = RunCli({}, std::string(1, '\0'));
    EXPECT_EQ(nul.exitCode, kRefused);
    EXPECT_EQ(nul.out, "");
    EXPECT_THAT(nul.err, HasSubstr("a NUL character in standard input at byte offset 0"));

    std::string junk;
    for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919 + 13) % 256);
    const CliRun refused = RunCli({WriteTempFile("junk.bin", junk)});
    EXPECT_EQ(refused.exitCode, kRefused);
    EXPECT_THAT(refused.err, HasSubstr("invalid UTF-8"));
    EXPECT_EQ(refused.out, "");
}

TEST(BuildOutcomeTest, FailedBuildWritesTheTextSoFarAndExitsOne) {
    const CliRun run = RunCli({}, "SELECT a FROM t WHERE x=\"abc");
    EXPECT_EQ(run.exitCode, kNotBuilt);
    EXPECT_EQ(run.out,
              "    Dim sSQL As String\r\n"
              "    sSQL = \"SELECT a \"\r\n"
              "    sSQL = sSQL &\"  FROM t \"\r\n"
              "    sSQL = sSQL &\"  WHERE x=");
    // One message, shown once.
    EXPECT_THAT(run.err, ::testing::StartsWith("corvane-cli: "));
    EXPECT_EQ(run.err.find("corvane-cli: ", 1), std::string::npos) << run.err;
}

TEST(BuildOutcomeTest, AbandonedBuildWritesNothingAndExitsOne) {
    std::string sql = "SELECT a FROM t WHERE x=1111";
    for (int i = 1; i < 256; ++i) sql += " OR x=1111";  // one variable too many
    const CliRun run = RunCli({}, sql);
    EXPECT_EQ(run.exitCode, kNotBuilt);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "corvane-cli: Error encountered formatting variables, please check variable "
              "information...\n");
}

TEST(OutputTest, OutputThatCannotBeWrittenIsAnErrorNotACrash) {
    for (StdoutTarget target :
         {StdoutTarget::Closed, StdoutTarget::Full, StdoutTarget::BrokenPipe}) {
        SCOPED_TRACE(static_cast<int>(target));
        const CliRun run = RunCli({"--error-checking"}, "SELECT a FROM t;", target);
        EXPECT_TRUE(run.exited) << "signal " << run.signal;
        EXPECT_EQ(run.exitCode, kNotBuilt);
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: cannot write standard output: "));
    }
}

TEST(DataOptionsTest, WarnsWhereTheDialogWouldRefuseButStillBuilds) {
    const CliRun noLibrary = RunCli({"--open-recordset"}, "SELECT a FROM t;");
    EXPECT_EQ(noLibrary.exitCode, 0);
    EXPECT_EQ(noLibrary.err,
              "corvane-cli: warning: You must select DAO or ADO if you are opening a recordset\n");
    EXPECT_THAT(noLibrary.out, HasSubstr("    Set rs= db.OpenRecordset(sSQL,dbOpenDynaset)\r\n"));

    const CliRun noHost = RunCli({"--library", "ado", "--open-recordset"}, "SELECT a FROM t;");
    EXPECT_EQ(noHost.exitCode, 0);
    EXPECT_EQ(noHost.err,
              "corvane-cli: warning: You must select MSAccess or Visual Basic if you choose ADO "
              "or DAO\n");
    EXPECT_THAT(noHost.out, HasSubstr("    rs.Open sSQL, cn, adOpenDynamic\r\n"));
}

TEST(DataOptionsTest, DatabasePathsAreWrittenAsConnectionStringsAndLinesHoldThem) {
    const std::vector<std::string> ado = {"--library=ado", "--host=vb", "--connect"};
    std::vector<std::string> args = ado;
    args.push_back("--database=C:\\a;b\\x.mdb");
    const CliRun semicolon = RunCli(args, "SELECT a;");
    EXPECT_EQ(semicolon.exitCode, 0) << semicolon.err;
    EXPECT_THAT(semicolon.out, HasSubstr("Data Source=\"\"C:\\a;b\\x.mdb\"\"\"\r\n"));

    // Each of these letters becomes a ChrW piece in code page 1252: a line of thousands.
    args = ado;
    std::string folder;
    for (int i = 0; i < 300; ++i) folder += "\xC5\x82";  // U+0142
    args.push_back("--code-page=1252");
    args.push_back("--database=C:\\" + folder + ".mdb");
    const CliRun longPath = RunCli(args, "SELECT a;");
    EXPECT_EQ(longPath.exitCode, 0) << longPath.err;
    EXPECT_THAT(longPath.out, HasSubstr("Source=C:\\\" & ChrW(322) & \"\" & ChrW(322)"));
    EXPECT_THAT(longPath.out, HasSubstr("\" & _\r\n        \""));
    for (std::size_t from = 0, end; (end = longPath.out.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
        EXPECT_LE(end - from, 1023u);
    }
}

TEST(DataOptionsTest, KeepsLibraryHostAndConnectionWithoutRecordsetOrExecute) {
    const CliRun run = RunCli({"--library", "dao", "--host", "access", "--connect"}, "SELECT a;");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, JoinCrLf({
                           R"-(    Dim sSQL As String)-",
                           R"-(    Dim db as Database)-",
                           R"-(    sSQL = "SELECT a;")-",
                           R"-(    Set db = CurrentDb)-",
                       }));
}

}  // namespace
}  // namespace corvane::cli::testing
