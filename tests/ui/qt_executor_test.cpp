// The desktop's executor over Qt's thread pool keeps Executor's contract and builds a
// long text as one thread does.
#include "qt_executor.h"

#include <gtest/gtest.h>

#include <QThreadPool>

#include "executor_checks.h"

namespace corvane::testing {
namespace {

TEST(QtExecutor, KeepsTheExecutorsContract) {
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    ui::QtExecutor executor(&pool);
    EXPECT_EQ(executor.Slots(), 4u);
    ExpectEveryJobRunsOnce(executor);
    ExpectJobsRunSideBySide(executor);
    ExpectAJobsExceptionOnceAllEnd(executor);
}

TEST(QtExecutor, BuildsALongTextAsOneThreadDoes) {
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    ui::QtExecutor executor(&pool);
    ExpectBuildsAsOnOneThread(executor);
}

TEST(QtExecutor, UsesTheGlobalPoolByDefault) {
    EXPECT_EQ(ui::QtExecutor().Slots(), static_cast<std::size_t>(std::max(
                                            QThreadPool::globalInstance()->maxThreadCount(), 1)));
}

}  // namespace
}  // namespace corvane::testing
