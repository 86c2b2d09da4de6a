// The executors a build runs on: the one the tests own and the library's inline one keep
// Executor's contract, and a long text built on threads is what one thread writes.
#include <gtest/gtest.h>

#include "executor_checks.h"
#include "test_threads.h"

namespace corvane::testing {
namespace {

TEST(Executor, TestThreadsKeepTheContract) {
    TestThreads threads;
    ExpectEveryJobRunsOnce(threads);
    ExpectJobsRunSideBySide(threads);
    ExpectAJobsExceptionOnceAllEnd(threads);
}

TEST(Executor, InlineRunsEveryJobInTurnOnTheCallingThread) {
    InlineExecutor executor;
    EXPECT_EQ(executor.Slots(), 1u);
    ExpectEveryJobRunsOnce(executor);
    ExpectAJobsExceptionOnceAllEnd(executor);
    std::vector<std::size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    executor.Run(5, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(BuildCode, ALongTextBuildsTheSameOnTheTestsThreads) {
    ExpectBuildsAsOnOneThread(SharedTestThreads());
}

// Long enough for its edits to be applied in parts (at least 4 MiB each) on two slots.
TEST(BuildCode, ALongTextsEditsAppliedInPartsTheSame) {
    TestThreads two(2);
    const std::string sql = LongQueryWithValues(9 << 20);
    Generator threaded(&two);
    Generator alone;
    SilentPrompts prompts;
    const BuildResult& expected = alone.BuildCode(sql, {}, prompts);
    ASSERT_EQ(expected.outcome, BuildOutcome::Complete) << expected.message;
    EXPECT_TRUE(threaded.BuildCode(sql, {}, prompts).text == expected.text);
}

}  // namespace
}  // namespace corvane::testing
