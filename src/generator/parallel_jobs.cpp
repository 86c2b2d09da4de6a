#include "parallel_jobs.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// WebAssembly built without threads has std::thread, but starting one fails.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CORVANE_NO_THREADS 1
#endif

namespace corvane::detail {

namespace {

// More threads than this gain nothing: the pieces' writes then wait on memory.
constexpr std::size_t kMostSlots = 16;

}  // namespace

std::size_t ParallelJobSlots() {
#ifdef CORVANE_NO_THREADS
    return 1;
#else
    static const std::size_t slots =
        std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMostSlots);
    return slots;
#endif
}

void RunJobs(std::size_t count, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto work = [&] {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                job(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
#ifndef CORVANE_NO_THREADS
    const std::size_t wanted = std::min(count, ParallelJobSlots()) - (count > 0 ? 1 : 0);
    helpers.reserve(wanted);
    try {
        while (helpers.size() < wanted) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer threads than asked for: the jobs are shared among those that started.
    }
#endif
    work();
    for (std::thread& helper : helpers) helper.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace corvane::detail
