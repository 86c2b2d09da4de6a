// Runs a number of independent jobs on the machine's cores. A build of a very long
// SQL text is cut into pieces that are written side by side; everything else stays on
// the calling thread.
#pragma once

#include <cstddef>
#include <functional>

namespace corvane::detail {

// How a long text is cut into pieces worked on side by side: none shorter than
// `leastBytes`, at most `mostPieces` of them.
struct PieceLayout {
    std::size_t leastBytes;
    std::size_t mostPieces;

    std::size_t CountFor(std::size_t bytes) const {
        return bytes / leastBytes < mostPieces ? bytes / leastBytes : mostPieces;
    }
};

// How many jobs can run at once here: 1 where the build has no threads (the page).
std::size_t ParallelJobSlots();

// Runs job(0) … job(count - 1), each once, on up to ParallelJobSlots() threads (the
// calling one among them), and returns when all have ended. When a job throws, the
// first exception is thrown here once every job has ended. Threads that cannot be
// started leave their jobs to the threads that run; while another thread's jobs run,
// the calling thread runs all of its own. A job must not call RunJobs.
void RunJobs(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace corvane::detail
