#include <corvane/generator.h>
#include <corvane/job_batch.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace corvane {

struct JobBatch::State {
    // Read only for a job not yet taken, so never once Finish has returned.
    const std::function<void(std::size_t)>* job;
    std::size_t count;
    std::atomic<std::size_t> next{0};
    std::mutex lock;  // guards done and failure
    std::condition_variable allDone;
    std::size_t done = 0;
    std::exception_ptr failure;
};

JobBatch::JobBatch(std::size_t count, const std::function<void(std::size_t)>& job)
    : state_(std::make_shared<State>()) {
    state_->job = &job;
    state_->count = count;
}

void JobBatch::Work() const {
    State& s = *state_;
    for (std::size_t i = s.next++; i < s.count; i = s.next++) {
        std::exception_ptr thrown;
        try {
            (*s.job)(i);
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard guard(s.lock);
        if (thrown && !s.failure) s.failure = thrown;
        if (++s.done == s.count) s.allDone.notify_all();
    }
}

void JobBatch::Finish() const {
    Work();
    State& s = *state_;
    std::unique_lock guard(s.lock);
    s.allDone.wait(guard, [&] { return s.done == s.count; });
    if (s.failure) std::rethrow_exception(s.failure);
}

void InlineExecutor::Run(std::size_t count, const std::function<void(std::size_t)>& job) {
    JobBatch(count, job).Finish();
}

}  // namespace corvane
