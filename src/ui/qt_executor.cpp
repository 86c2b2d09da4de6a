#include "qt_executor.h"

#include <corvane/job_batch.h>

#include <QThreadPool>
#include <algorithm>

namespace corvane::ui {

QtExecutor::QtExecutor(QThreadPool* pool) : pool_(pool ? pool : QThreadPool::globalInstance()) {}

std::size_t QtExecutor::Slots() const {
    return static_cast<std::size_t>(std::max(pool_->maxThreadCount(), 1));
}

void QtExecutor::Run(std::size_t count, const std::function<void(std::size_t)>& job) {
    const JobBatch batch(count, job);
    const std::size_t helpers = count > 1 ? std::min(count, Slots()) - 1 : 0;
    for (std::size_t i = 0; i < helpers; ++i) pool_->start([batch] { batch.Work(); });
    batch.Finish();
}

}  // namespace corvane::ui
