// The command line's thread pool keeps Executor's contract and builds a long text as one
// thread does.
#include "job_pool.h"

#include <gtest/gtest.h>

#include "executor_checks.h"

namespace corvane::testing {
namespace {

TEST(JobPool, KeepsTheExecutorsContract) {
    cli::JobPool pool(4);
    EXPECT_EQ(pool.Slots(), 4u);
    ExpectEveryJobRunsOnce(pool);
    ExpectJobsRunSideBySide(pool);
    ExpectAJobsExceptionOnceAllEnd(pool);
}

TEST(JobPool, BuildsALongTextAsOneThreadDoes) {
    cli::JobPool pool(4);
    ExpectBuildsAsOnOneThread(pool);
}

// Two threads building at once share the pool; each gets its own jobs' results.
TEST(JobPool, ServesTwoCallersAtOnce) {
    cli::JobPool pool(3);
    std::vector<std::atomic<int>> runs(2000);
    std::thread other([&] { pool.Run(1000, [&](std::size_t i) { ++runs[i]; }); });
    pool.Run(1000, [&](std::size_t i) { ++runs[1000 + i]; });
    other.join();
    for (std::size_t i = 0; i < runs.size(); ++i) ASSERT_EQ(runs[i].load(), 1) << i;
}

TEST(JobPool, SizedByTheUsableCores) {
    EXPECT_GE(cli::UsableCores(), 1u);
    EXPECT_EQ(cli::JobPool().Slots(), cli::UsableCores());
    EXPECT_EQ(cli::JobPool(0).Slots(), 1u);
}

}  // namespace
}  // namespace corvane::testing
