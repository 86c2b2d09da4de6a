// Running out of memory while reading code back: a clear message and exit status 1,
// never an abort. The tool runs with its address space held small (`ulimit -v`); the
// code is a few lines that build a text far larger than that.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(MemoryTest, ReadingCodeBackPastTheMemoryIsAnErrorNotAnAbort) {
    if (kSanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit in a small ulimit -v";
    // 2^27 bytes in the end, within the reader's own budget for copies.
    std::string doubling = "s = \"a\"\r\n";
    for (int i = 0; i < 27; ++i) doubling += "s = s & s\r\n";
    const CliRun back = RunProgram(
        "/bin/sh", {"-c", "ulimit -v 100000 && exec \"$0\" --to-sql", CORVANE_CLI_PATH}, doubling);
    ASSERT_TRUE(back.exited) << "ended by signal " << back.signal << ": " << back.err;
    EXPECT_EQ(back.exitCode, 1);
    EXPECT_EQ(back.err, "corvane-cli: Out of memory while reading the SQL back from code of " +
                            std::to_string(doubling.size()) + " bytes.\n");
    EXPECT_EQ(back.out, "");
}

}  // namespace
}  // namespace corvane::cli::testing
