#include "parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

// WebAssembly built without threads has std::thread, but starting one fails.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CORVANE_NO_THREADS 1
#endif

namespace corvane::detail {

namespace {

#ifndef CORVANE_NO_THREADS
// More threads than this gain nothing: the pieces' writes then wait on memory.
constexpr std::size_t kMostSlots = 16;
#endif

// The jobs of one RunJobs call, shared by the threads that take them.
struct Batch {
    const std::function<void(std::size_t)>* job;
    std::size_t count;
    std::atomic<std::size_t> next{0};
    std::mutex lock;  // guards done and failure
    std::condition_variable allDone;
    std::size_t done = 0;
    std::exception_ptr failure;

    // Takes jobs until none is left.
    void Work() {
        for (std::size_t i = next++; i < count; i = next++) {
            std::exception_ptr thrown;
            try {
                (*job)(i);
            } catch (...) {
                thrown = std::current_exception();
            }
            const std::lock_guard guard(lock);
            if (thrown && !failure) failure = thrown;
            if (++done == count) allDone.notify_all();
        }
    }
};

#ifndef CORVANE_NO_THREADS
// Threads started once and kept: starting a thread costs about as much as writing a
// few hundred kilobytes, and a build asks for many at once.
class JobPool {
  public:
    static JobPool& Instance() {
        // Never destroyed: its threads wait until the program ends.
        static JobPool* pool = new JobPool(ParallelJobSlots() - 1);
        return *pool;
    }

    // False when another thread's jobs are running: the caller then runs its own.
    bool Offer(const std::shared_ptr<Batch>& batch) {
        std::unique_lock busy(inUse_, std::try_to_lock);
        if (!busy || threads_ == 0) return false;
        {
            const std::lock_guard guard(lock_);
            current_ = batch;
            ++generation_;
        }
        wake_.notify_all();
        batch->Work();
        std::unique_lock done(batch->lock);
        batch->allDone.wait(done, [&] { return batch->done == batch->count; });
        return true;
    }

  private:
    explicit JobPool(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i) {
            try {
                std::thread(&JobPool::Serve, this).detach();
                ++threads_;
            } catch (const std::system_error&) {
                break;  // fewer helpers: the jobs are shared among those that started
            }
        }
    }

    void Serve() {
        std::uint64_t seen = 0;
        for (;;) {
            std::shared_ptr<Batch> batch;
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [&] { return generation_ != seen; });
                seen = generation_;
                batch = current_;
            }
            batch->Work();
        }
    }

    std::mutex inUse_;  // held while one caller's jobs run
    std::mutex lock_;   // guards current_ and generation_
    std::condition_variable wake_;
    std::shared_ptr<Batch> current_;
    std::uint64_t generation_ = 0;
    std::size_t threads_ = 0;
};
#endif

}  // namespace

std::size_t ParallelJobSlots() {
#ifdef CORVANE_NO_THREADS
    return 1;
#else
    static const std::size_t slots = [] {
        std::size_t cores = std::thread::hardware_concurrency();
#ifdef __linux__
        // A program held to some of the cores (taskset, a container's CPU set) counts
        // only those.
        cpu_set_t allowed;
        if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
            cores = static_cast<std::size_t>(CPU_COUNT(&allowed));
        }
#endif
        return std::clamp<std::size_t>(cores, 1, kMostSlots);
    }();
    return slots;
#endif
}

void RunJobs(std::size_t count, const std::function<void(std::size_t)>& job) {
    const auto batch = std::make_shared<Batch>();
    batch->job = &job;
    batch->count = count;
    bool shared = false;
#ifndef CORVANE_NO_THREADS
    shared = count > 1 && ParallelJobSlots() > 1 && JobPool::Instance().Offer(batch);
#endif
    if (!shared) batch->Work();
    if (batch->failure) std::rethrow_exception(batch->failure);
}

}  // namespace corvane::detail
