// The command line's threads for a long text's build: one fewer than the cores the
// program may run on (the building thread is the last), started on the first build that
// has jobs to share and joined when the pool ends.
#pragma once

#include <corvane/generator.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace corvane::cli {

// The cores this process may run on: those of its CPU set where the system tells
// (taskset, a container's limit), else all of them; at least 1.
std::size_t UsableCores();

class JobPool final : public Executor {
  public:
    explicit JobPool(std::size_t slots = UsableCores());
    ~JobPool() override;
    JobPool(const JobPool&) = delete;
    JobPool& operator=(const JobPool&) = delete;

    std::size_t Slots() const override { return slots_; }
    void Run(std::size_t count, const std::function<void(std::size_t)>& job) override;

  private:
    void StartThreads();
    void Serve(std::stop_token stop);

    std::size_t slots_;
    std::mutex lock_;  // guards tasks_ and threads_
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::jthread> threads_;  // last: joined before the rest goes
};

}  // namespace corvane::cli
