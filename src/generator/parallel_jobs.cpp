#include "parallel_jobs.h"

#include <algorithm>

namespace corvane::detail {

namespace {

// More pieces than this gain nothing: the pieces' writes then wait on memory.
constexpr std::size_t kMostPieces = 16;

}  // namespace

PieceLayout SlotLayout(std::size_t leastBytes, Executor* executor) {
    const std::size_t slots =
        executor ? std::clamp<std::size_t>(executor->Slots(), 1, kMostPieces) : 1;
    return {leastBytes, slots, executor};
}

void RunJobs(const PieceLayout& layout, std::size_t count,
             const std::function<void(std::size_t)>& job) {
    if (layout.executor && count > 1) {
        layout.executor->Run(count, job);
    } else {
        InlineExecutor().Run(count, job);
    }
}

}  // namespace corvane::detail
