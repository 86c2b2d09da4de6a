#include "job_pool.h"

#include <corvane/job_batch.h>

#include <algorithm>
#include <system_error>

#ifdef __linux__
#include <sched.h>
#endif

namespace corvane::cli {

std::size_t UsableCores() {
    std::size_t cores = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
    }
#endif
    return std::max<std::size_t>(cores, 1);
}

JobPool::JobPool(std::size_t slots) : slots_(std::max<std::size_t>(slots, 1)) {}

JobPool::~JobPool() {
    {
        const std::lock_guard guard(lock_);
        for (std::jthread& thread : threads_) thread.request_stop();
    }
    // The jthreads join as they go; a thread waiting for work sees its stop request.
    threads_.clear();
}

void JobPool::StartThreads() {
    if (!threads_.empty()) return;
    for (std::size_t i = 1; i < slots_; ++i) {
        try {
            threads_.emplace_back([this](std::stop_token stop) { Serve(stop); });
        } catch (const std::system_error&) {
            break;  // fewer helpers: the jobs are shared among the threads that run
        }
    }
}

void JobPool::Run(std::size_t count, const std::function<void(std::size_t)>& job) {
    const JobBatch batch(count, job);
    if (count > 1) {
        {
            const std::lock_guard guard(lock_);
            StartThreads();
            const std::size_t helpers = std::min(count - 1, threads_.size());
            for (std::size_t i = 0; i < helpers; ++i) {
                tasks_.emplace_back([batch] { batch.Work(); });
            }
        }
        wake_.notify_all();
    }
    batch.Finish();
}

void JobPool::Serve(std::stop_token stop) {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock guard(lock_);
            if (!wake_.wait(guard, stop, [&] { return !tasks_.empty(); })) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace corvane::cli
