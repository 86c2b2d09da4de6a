// Whole builds on large queries, against copying the text they produce.
#include <benchmark/benchmark.h>
#include <corvane/generator.h>

#include <compare>
#include <cstring>
#include <map>
#include <utility>

#include "corpus_union.h"
#include "job_pool.h"
#include "synthetic_sql.h"

namespace corvane::bench {
namespace {

// The queries measured: the synthetic query with some placeholders, one long line, or the
// real queries of the corpus joined with UNION ALL.
struct Query {
    int placeholders = 0;
    bool oneLine = false;
    bool corpus = false;
    auto operator<=>(const Query&) const = default;
};
constexpr Query kNoPlaceholders{0};
constexpr Query kMostPlaceholders{255};
constexpr Query kOneLine{0, true};
constexpr Query kCorpusUnion{0, false, true};

// The threads a build runs on, as the command line passes them.
Executor& Threads() {
    static cli::JobPool pool;
    return pool;
}

class SilentPrompts : public BuildPrompts {
  public:
    void ShowError(const std::string&) override {}
    VariableAnswer AskVariable(const std::string&) override { return {"Var", "String"}; }
};

// One query and its generated text per size and placeholder count, made once.
struct Workload {
    std::string sql;
    std::string code;
    bool complete = false;
    std::size_t variables = 0;
};

const Workload& WorkloadFor(std::size_t bytes, Query query) {
    static std::map<std::pair<std::size_t, Query>, Workload> cache;
    auto [it, made] = cache.try_emplace({bytes, query});
    if (made) {
        it->second.sql = query.oneLine  ? SynthesiseOneLineQuery(bytes)
                         : query.corpus ? CorpusUnionQuery(bytes)
                                        : SynthesiseQuery(bytes, query.placeholders);
        Generator generator(&Threads());
        SilentPrompts prompts;
        BuildResult result = generator.BuildCode(it->second.sql, GenerationOptions{}, prompts);
        it->second.complete = result.outcome == BuildOutcome::Complete;
        it->second.code = std::move(result.text);
        it->second.variables = result.variables.size();
    }
    return it->second;
}

void BuildCode(benchmark::State& state, Query query) {
    const Workload& work = WorkloadFor(static_cast<std::size_t>(state.range(0)), query);
    if (!work.complete) {
        state.SkipWithError("the build does not complete");
        return;
    }
    Generator generator(&Threads());
    SilentPrompts prompts;
    const GenerationOptions options;
    // A generator writes each build into the memory of the one before; one build ahead
    // of the timed ones makes every timed build do that, as the copy below writes into
    // memory it already has.
    generator.BuildCode(work.sql, options, prompts);
    for (auto _ : state) {
        const BuildResult& result = generator.BuildCode(work.sql, options, prompts);
        benchmark::DoNotOptimize(result.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * work.sql.size()));
    state.counters["output_bytes"] = static_cast<double>(work.code.size());
    state.counters["variables"] = static_cast<double>(work.variables);
}

// The floor a build is measured against: copying a text as long as its output.
void CopyOutput(benchmark::State& state, Query query) {
    const Workload& work = WorkloadFor(static_cast<std::size_t>(state.range(0)), query);
    if (!work.complete) {
        state.SkipWithError("the build does not complete");
        return;
    }
    std::string target(work.code.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), work.code.data(), work.code.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * work.code.size()));
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (std::int64_t size : {64LL << 10, 1LL << 20, 16LL << 20, 64LL << 20}) bench->Arg(size);
    // The median of a few runs keeps one slow run on a busy machine out of the ratios.
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(5);
    bench->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(BuildCode, default_options, kNoPlaceholders)->Apply(Sizes);
BENCHMARK_CAPTURE(CopyOutput, default_options, kNoPlaceholders)->Apply(Sizes);
BENCHMARK_CAPTURE(BuildCode, placeholders_255, kMostPlaceholders)->Apply(Sizes);
BENCHMARK_CAPTURE(CopyOutput, placeholders_255, kMostPlaceholders)->Apply(Sizes);
BENCHMARK_CAPTURE(BuildCode, one_line, kOneLine)->Apply(Sizes);
BENCHMARK_CAPTURE(CopyOutput, one_line, kOneLine)->Apply(Sizes);
BENCHMARK_CAPTURE(BuildCode, corpus_union, kCorpusUnion)->Apply(Sizes);
BENCHMARK_CAPTURE(CopyOutput, corpus_union, kCorpusUnion)->Apply(Sizes);

}  // namespace
}  // namespace corvane::bench
