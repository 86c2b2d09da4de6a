// What every executor must do, for the tests of each one: run every job once, side by
// side where it has the slots, throw a job's exception only once every job has ended,
// and leave a long text's build exactly as it is on the calling thread alone.
#pragma once

#include <corvane/generator.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace corvane::testing {

// Many times over, so that a job taken twice or lost shows.
inline void ExpectEveryJobRunsOnce(Executor& executor) {
    for (std::size_t count : {0, 1, 2, 3, 17, 1000}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<std::atomic<int>> runs(count);
            executor.Run(count, [&](std::size_t i) { ++runs[i]; });
            for (std::size_t i = 0; i < count; ++i) {
                ASSERT_EQ(runs[i].load(), 1) << "job " << i << " of " << count;
            }
        }
    }
}

// Each job waits (a while at most) until another has started: with two slots or more,
// jobs that ran one after another on one thread would take the whole wait each.
inline void ExpectJobsRunSideBySide(Executor& executor) {
    ASSERT_GE(executor.Slots(), 2u);
    constexpr std::size_t kJobs = 8;
    std::atomic<std::size_t> started{0};
    std::mutex lock;
    std::set<std::thread::id> threads;
    executor.Run(kJobs, [&](std::size_t) {
        ++started;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started.load() < 2 && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
        }
        const std::lock_guard guard(lock);
        threads.insert(std::this_thread::get_id());
    });
    EXPECT_GE(threads.size(), 2u) << "every job ran on one thread";
}

// Job 1 throws at once; the others end later. The exception comes out of Run only once
// all have ended, and the jobs after the one that threw still run.
inline void ExpectAJobsExceptionOnceAllEnd(Executor& executor) {
    constexpr std::size_t kJobs = 12;
    std::atomic<std::size_t> ended{0};
    try {
        executor.Run(kJobs, [&](std::size_t i) {
            if (i == 1) {
                ++ended;
                throw std::runtime_error("job 1");
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ++ended;
        });
        ADD_FAILURE() << "the job's exception was lost";
    } catch (const std::runtime_error& thrown) {
        EXPECT_EQ(std::string(thrown.what()), "job 1");
        EXPECT_EQ(ended.load(), kJobs) << "thrown before every job ended";
    }
}

class SilentPrompts : public BuildPrompts {
  public:
    void ShowError(const std::string&) override {}
    VariableAnswer AskVariable(const std::string&) override { return {"Var", "String"}; }
};

// About `bytes` of SQL with values, placeholders (as many as a build takes), line breaks
// inside values and ChrW separators: cut into several pieces by a build, with edits.
inline std::string LongQueryWithValues(std::size_t bytes) {
    std::string sql;
    for (int i = 0; sql.size() < bytes; ++i) {
        if (i % 97 == 0 && i / 97 < 200) {
            sql += "WHERE a = 1111 AND b = \"x\nAND y\xE2\x80\xA8\"\n";
        } else {
            sql += i % 7 == 0 ? "AND c = 'x\nOR d', e = [f\ng]\n" : "SELECT a, b FROM t\n";
        }
    }
    return sql;
}

// A 2 MiB text built through `executor` and on the calling thread alone, with and
// without edits of the lines: byte for byte the same.
inline void ExpectBuildsAsOnOneThread(Executor& executor) {
    const std::string sql = LongQueryWithValues(2 << 20);
    GenerationOptions replaced;
    GenerationOptions kept;
    kept.insertVariables = false;
    kept.lineFeed = true;
    for (const GenerationOptions& options : {replaced, kept}) {
        Generator threaded(&executor);
        InlineExecutor inlineExecutor;
        Generator inlined(&inlineExecutor);
        Generator alone;
        SilentPrompts prompts;
        const BuildResult& expected = alone.BuildCode(sql, options, prompts);
        ASSERT_EQ(expected.outcome, BuildOutcome::Complete) << expected.message;
        EXPECT_TRUE(threaded.BuildCode(sql, options, prompts).text == expected.text)
            << "not the same through the executor";
        EXPECT_TRUE(inlined.BuildCode(sql, options, prompts).text == expected.text)
            << "not the same through the inline executor";
    }
}

}  // namespace corvane::testing
