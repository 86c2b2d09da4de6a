// corvane-bench-query BYTES [PLACEHOLDERS]: writes the benchmark's synthetic query of
// about BYTES bytes to standard output, so that scripts can time corvane-cli on the
// same text the in-process benchmark builds.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "synthetic_sql.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fputs("usage: corvane-bench-query BYTES [PLACEHOLDERS]\n", stderr);
        return 2;
    }
    const auto bytes = static_cast<std::size_t>(std::strtoull(argv[1], nullptr, 10));
    const int placeholders = argc == 3 ? std::atoi(argv[2]) : 0;
    const std::string sql = corvane::bench::SynthesiseQuery(bytes, placeholders);
    return std::fwrite(sql.data(), 1, sql.size(), stdout) == sql.size() ? 0 : 1;
}
