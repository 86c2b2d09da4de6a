// corvane-cli.exe under Wine against the Linux corvane-cli: given the same arguments and
// input, both write the same bytes, the same messages and end with the same status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "corpus.h"
#include "corpus_runs.h"
#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

constexpr const char* kWindowsCli = CORVANE_WINDOWS_CLI;

void ExpectSameRun(const std::vector<std::string>& args, const std::string& input = {}) {
    SCOPED_TRACE(::testing::PrintToString(args));
    const CliRun onLinux = RunCli(args, input);
    const CliRun onWindows = RunProgram(kWindowsCli, args, input);
    ASSERT_TRUE(onLinux.exited);
    EXPECT_EQ(onWindows.exitCode, onLinux.exitCode);
    EXPECT_EQ(onWindows.out, onLinux.out);
    EXPECT_EQ(onWindows.err, onLinux.err);
}

class CorpusQueryTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(CorpusQueryTest, SameTextWithEitherLineEnd) {
    const std::string text = corvane::testing::ReadQuery(GetParam());
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        SCOPED_TRACE(lineEnd == "\n" ? "LF" : "CR LF");
        for (const auto& options : CorpusOptionSets()) {
            ExpectSameRun(options, WithLineEnds(text, lineEnd));
        }
    }
}

// One test per query, so that the runs spread over the test run's jobs.
std::string QueryTestName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.stem().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusQueryTest,
                         ::testing::ValuesIn(corvane::testing::CorpusQueries()), QueryTestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(CorpusQueryTest);

constexpr const char* kQueryWithPlaceholders =
    "SELECT Kunden.Name FROM Kunden\r\nWHERE Kunden.Ort = \"aaaa\" AND Kunden.Größe = 1111;\r\n";

TEST(NonAsciiTest, FileNamesAndArgumentsArriveAsUtf8) {
    const std::string file = WriteTempFile("Größe_注文_😀.sql", kQueryWithPlaceholders);
    const std::string folder = WriteTempFile("Ordner_ÄÖÜ", "");
    ASSERT_EQ(unlink(folder.c_str()), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const std::vector<std::vector<std::string>> cases = {
        {file},
        {"--dim-variables", "--var", "sOrt_ü", "--var", "nGröße:Long", file},
        {"--procedure", "Abfrage_Größe", "--error-checking", file},
        {"--function", "Größe_計算", file},
        {file + ".fehlt"},
        {folder},
        {"--größe", file},
        {"--library", "daö", file},
    };
    for (const auto& args : cases) ExpectSameRun(args);
    ExpectSameRun({"--dim-variables", "--var", "sÖrt", "-"}, kQueryWithPlaceholders);
    rmdir(folder.c_str());
    unlink(file.c_str());
}

// A query long enough to be written in pieces on the machine's cores, with values and
// comments across its line starts and placeholders among them.
TEST(LongQueryTest, WrittenInPiecesTheSame) {
    std::string sql;
    for (int i = 0; sql.size() < (3 << 20); ++i) {
        sql += i % 5 == 0 ? "WHERE a = 'x\r\nAND Größe' /* c\r\nOR d */ AND e = '€'\r\n"
                          : "SELECT a, [b\r\nFROM c] FROM t\r\n";
        if (i % 20000 == 0) sql += "AND f = \"aaaa\" AND g = 1111\r\n";
    }
    ExpectSameRun({"-"}, sql);
    ExpectSameRun({"--dim-variables", "--vbcrlf", "--code-page", "ascii", "-"}, sql);
}

}  // namespace
}  // namespace corvane::cli::testing
