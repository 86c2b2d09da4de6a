// Reading code back: generated code for a large query, and a long one-line If whose
// Then and Else branches each ask the reader to look ahead through the statement.
#include <benchmark/benchmark.h>
#include <corvane/extract_sql.h>
#include <corvane/generator.h>

#include <string>

#include "synthetic_sql.h"

namespace corvane::bench {
namespace {

class SilentPrompts : public BuildPrompts {
  public:
    void ShowError(const std::string&) override {}
    VariableAnswer AskVariable(const std::string&) override { return {"Var", "String"}; }
};

std::string GeneratedCode(std::size_t bytes) {
    Generator generator;
    SilentPrompts prompts;
    return generator.BuildCode(SynthesiseQuery(bytes, 0), GenerationOptions{}, prompts).text;
}

std::string OneLineIf(std::size_t bytes) {
    std::string code = "If x Then a = 1";
    while (code.size() < bytes) code += " Else a = 1";
    return code + "\r\nsSQL = \"SELECT 1\"\r\n";
}

void ReadBack(benchmark::State& state, std::string (*make)(std::size_t)) {
    const std::string code = make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const ExtractedSql result = ExtractSql(code);
        if (!result.ok) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.sql.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (std::int64_t size : {64LL << 10, 1LL << 20, 16LL << 20}) bench->Arg(size);
    bench->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
    bench->ReportAggregatesOnly(true);
}

BENCHMARK_CAPTURE(ReadBack, generated_code, GeneratedCode)->Apply(Sizes);
BENCHMARK_CAPTURE(ReadBack, one_line_if, OneLineIf)->Apply(Sizes);

}  // namespace
}  // namespace corvane::bench
