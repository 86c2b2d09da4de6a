// How a build of a very long SQL text is cut into pieces worked on side by side, by the
// caller's executor; everything else stays on the calling thread.
#pragma once

#include <corvane/generator.h>

#include <cstddef>
#include <functional>

namespace corvane::detail {

// How a long text is cut into pieces worked on side by side: none shorter than
// `leastBytes`, at most `mostPieces` of them, run by `executor` (none: in turn, here).
struct PieceLayout {
    std::size_t leastBytes;
    std::size_t mostPieces;
    Executor* executor = nullptr;

    std::size_t CountFor(std::size_t bytes) const {
        return bytes / leastBytes < mostPieces ? bytes / leastBytes : mostPieces;
    }
};

// A piece per slot of `executor` (one without it), none shorter than `leastBytes`.
PieceLayout SlotLayout(std::size_t leastBytes, Executor* executor);

// Runs job(0) … job(count - 1) on the layout's executor (Executor::Run), or in turn on
// the calling thread without one.
void RunJobs(const PieceLayout& layout, std::size_t count,
             const std::function<void(std::size_t)>& job);

}  // namespace corvane::detail
