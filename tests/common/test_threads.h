// An executor the tests own: each Run starts its helper threads and joins them before it
// returns, so no thread outlives a test (ThreadSanitizer sees every one start and end).
// Its slot count is fixed, so a build is cut the same on every machine.
#pragma once

#include <corvane/generator.h>
#include <corvane/job_batch.h>

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace corvane::testing {

class TestThreads final : public Executor {
  public:
    explicit TestThreads(std::size_t slots = 4) : slots_(slots) {}

    std::size_t Slots() const override { return slots_; }

    void Run(std::size_t count, const std::function<void(std::size_t)>& job) override {
        const JobBatch batch(count, job);
        std::vector<std::jthread> helpers;  // joined on the way out, also when a job threw
        for (std::size_t i = 1; i < std::min(count, slots_); ++i) {
            helpers.emplace_back([batch] { batch.Work(); });
        }
        batch.Finish();
    }

  private:
    std::size_t slots_;
};

// The one the generator's tests share.
inline TestThreads& SharedTestThreads() {
    static TestThreads threads;
    return threads;
}

}  // namespace corvane::testing
