// A large generated procedure written as a module file, against copying its text.
#include <benchmark/benchmark.h>
#include <corvane/module_file.h>

#include <cstring>
#include <string>

namespace corvane::bench {
namespace {

// A procedure of about `bytes` bytes whose SQL lines hold letters outside ASCII, so
// every line takes the code-page lookup as well as the plain byte path.
std::string LargeProcedure(std::size_t bytes) {
    std::string code = "Sub Q\r\n    Dim sSQL As String\r\n";
    while (code.size() < bytes) {
        code += "    sSQL = sSQL &\"  WHERE (((Customers.City)=\"\"Łódź\"\")) OR Kraków\"\r\n";
    }
    return code + "End Sub \r\n";
}

void WriteModule(benchmark::State& state) {
    const std::string code = LargeProcedure(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const ModuleFile file =
            WriteModuleFile(code, "modOrders", HostKind::Access, CodePage::Windows1250);
        if (!file.written) state.SkipWithError(file.message.c_str());
        benchmark::DoNotOptimize(file.bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

void CopyProcedure(benchmark::State& state) {
    const std::string code = LargeProcedure(static_cast<std::size_t>(state.range(0)));
    std::string target(code.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), code.data(), code.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * code.size()));
}

void Sizes(benchmark::internal::Benchmark* bench) {
    for (std::int64_t size : {1LL << 20, 16LL << 20}) bench->Arg(size);
    bench->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(WriteModule)->Apply(Sizes);
BENCHMARK(CopyProcedure)->Apply(Sizes);

}  // namespace
}  // namespace corvane::bench
