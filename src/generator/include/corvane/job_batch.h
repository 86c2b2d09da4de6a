// The jobs of one Executor::Run shared among threads: what every executor over threads
// needs (the front ends' and the tests'), so that each keeps the same contract.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace corvane {

class JobBatch {
  public:
    JobBatch(std::size_t count, const std::function<void(std::size_t)>& job);

    // Takes jobs until none is left. Any thread may call it, also once the batch has
    // ended and Finish has returned (a helper that starts late): it then finds none.
    // Copies share the batch, so a helper keeps its own.
    void Work() const;

    // On the thread that called Run: takes jobs until none is left, waits for those
    // other threads took, then throws the first exception a job threw.
    void Finish() const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace corvane
