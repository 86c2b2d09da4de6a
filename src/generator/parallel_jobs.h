// Runs a number of independent jobs on the machine's cores. A build of a very long
// SQL text is cut into pieces that are written side by side; everything else stays on
// the calling thread.
#pragma once

#include <cstddef>
#include <functional>

namespace corvane::detail {

// How many jobs can run at once here: 1 where the build has no threads (the page).
std::size_t ParallelJobSlots();

// Runs job(0) … job(count - 1), each once, on up to ParallelJobSlots() threads (the
// calling one among them), and returns when all have ended. When a job throws, the
// first exception is thrown here once every job has ended. Threads that cannot be
// started leave their jobs to the threads that run.
void RunJobs(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace corvane::detail
