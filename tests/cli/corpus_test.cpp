// Real queries, as users paste them, must never crash the tool or leave a broken text, nor
// code past VBA's limits.
#include "corpus.h"

#include <gtest/gtest.h>

#include "corpus_runs.h"
#include "run_cli.h"
#include "vba_limits.h"

namespace corvane::cli::testing {
namespace {

// Every line of a generated text ends with CR LF and no other line break stands in it.
bool HasOnlyCrLfLineEnds(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return false;
    }
    return text.size() >= 2 && text.ends_with("\r\n");
}

TEST(CorpusTest, EveryQueryBuildsOrFailsCleanly) {
    const auto queries = corvane::testing::CorpusQueries();
    if (queries.empty()) GTEST_SKIP() << "no query corpus beside the repository";
    ASSERT_FALSE(queries.empty());

    for (const auto& query : queries) {
        const std::string text = corvane::testing::ReadQuery(query);
        for (const std::string& sql :
             {text, WithLineEnds(text, "\n"), WithLineEnds(text, "\r\n")}) {
            for (const auto& options : CorpusOptionSets()) {
                SCOPED_TRACE(query.filename().string() + " " + ::testing::PrintToString(options) +
                             (sql.find('\r') != std::string::npos ? " CR LF" : " LF"));
                const CliRun run = RunCli(options, sql);
                ASSERT_TRUE(run.exited) << "signal " << run.signal;
                EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode << run.err;
                if (run.exitCode == 0) {
                    EXPECT_TRUE(HasOnlyCrLfLineEnds(run.out));
                    EXPECT_EQ(corvane::testing::VbaLimitBreach(run.out), "");
                } else {
                    EXPECT_NE(run.err, "");
                }
            }
        }
    }
}

}  // namespace
}  // namespace corvane::cli::testing
