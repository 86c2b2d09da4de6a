// The window stress run: thousands of random user actions at the real windows from a
// fixed seed. CORVANE_STRESS_SEED and CORVANE_STRESS_ACTIONS choose another run
// (scripts/stress-soak.sh runs it with fresh seeds).
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>

#include "stress_run.h"

namespace corvane::ui::testing {
namespace {

constexpr std::uint64_t kDefaultSeed = 20260411;
constexpr int kDefaultActions = 3000;

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (!text || !*text) return fallback;
    return std::strtoull(text, nullptr, 10);
}

QString CorpusFolder() {
    const QString folder = qEnvironmentVariable("CORVANE_CORPUS_DIR");
    return folder.isEmpty() ? QStringLiteral(CORVANE_DEFAULT_CORPUS_DIR) : folder;
}

// A crash ends the process before any test output: the handler prints the seed and
// the last actions first, then lets the signal take its course.
const StressRun* g_crashReport = nullptr;
std::uint64_t g_crashSeed = 0;

void ReportCrash(int signal) {
    if (g_crashReport) {
        char line[96];
        const int size =
            std::snprintf(line, sizeof line,
                          "\nstress run crashed (signal %d), CORVANE_STRESS_SEED=%llu; "
                          "last actions:\n",
                          signal, static_cast<unsigned long long>(g_crashSeed));
        if (size > 0) {
            [[maybe_unused]] ssize_t written =
                ::write(STDERR_FILENO, line, std::min(static_cast<std::size_t>(size), sizeof line));
        }
        g_crashReport->log().WriteTail(STDERR_FILENO);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The signals a crash raises (Windows has no SIGBUS).
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL,
#ifdef SIGBUS
                                 SIGBUS
#endif
};

TEST(WindowStressTest, RandomUserActionsKeepTheProgramSound) {
    const std::uint64_t seed = EnvNumber("CORVANE_STRESS_SEED", kDefaultSeed);
    const int actions = static_cast<int>(EnvNumber("CORVANE_STRESS_ACTIONS", kDefaultActions));
    std::cout << "stress run: CORVANE_STRESS_SEED=" << seed << ", " << actions << " actions"
              << std::endl;

    StressRun run(seed, actions, CorpusFolder());
    g_crashReport = &run;
    g_crashSeed = seed;
    for (int signal : kCrashSignals) std::signal(signal, ReportCrash);
    run.Run();
    for (int signal : kCrashSignals) std::signal(signal, SIG_DFL);
    g_crashReport = nullptr;

    const StressCounts& counts = run.counts();
    std::cout << "stress run: " << counts.actions << " actions, " << counts.programs
              << " programs, " << counts.builds << " builds, " << counts.variableDialogs
              << " variable dialogs, " << counts.messages << " messages" << std::endl;
    ASSERT_TRUE(run.failure().empty())
        << run.failure() << "\nCORVANE_STRESS_SEED=" << seed << "; last actions:\n"
        << run.log().Tail();
    // A run that never builds or never names a variable has tested little.
    if (actions >= kDefaultActions) {
        EXPECT_GT(counts.builds, 0);
        EXPECT_GT(counts.variableDialogs, 0);
    }
}

}  // namespace
}  // namespace corvane::ui::testing
