// The desktop's threads for a long text's build: Qt's global thread pool, shared with
// the rest of the program, and the building thread.
#pragma once

#include <corvane/generator.h>

class QThreadPool;

namespace corvane::ui {

class QtExecutor final : public Executor {
  public:
    // `pool` must outlive the executor; by default Qt's global pool.
    explicit QtExecutor(QThreadPool* pool = nullptr);

    // As many as the pool has threads (one per core by default): the calling thread
    // takes the place of one of them.
    std::size_t Slots() const override;
    // A helper the pool starts late, once the calling thread has run every job, finds
    // none left; the call does not wait for it.
    void Run(std::size_t count, const std::function<void(std::size_t)>& job) override;

  private:
    QThreadPool* pool_;
};

}  // namespace corvane::ui
