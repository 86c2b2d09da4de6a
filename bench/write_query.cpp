// corvane-bench-query BYTES [PLACEHOLDERS]: writes the benchmark's synthetic query of
// about BYTES bytes to standard output, so that scripts can time corvane-cli on the
// same text the in-process benchmark builds; corvane-bench-query --one-line BYTES the
// query of one long line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "synthetic_sql.h"

int main(int argc, char** argv) {
    const bool oneLine = argc == 3 && std::string(argv[1]) == "--one-line";
    if (argc < 2 || argc > 3) {
        std::fputs("usage: corvane-bench-query BYTES [PLACEHOLDERS] | --one-line BYTES\n", stderr);
        return 2;
    }
    const auto bytes = static_cast<std::size_t>(std::strtoull(argv[oneLine ? 2 : 1], nullptr, 10));
    const int placeholders = argc == 3 && !oneLine ? std::atoi(argv[2]) : 0;
    const std::string sql = oneLine ? corvane::bench::SynthesiseOneLineQuery(bytes)
                                    : corvane::bench::SynthesiseQuery(bytes, placeholders);
    return std::fwrite(sql.data(), 1, sql.size(), stdout) == sql.size() ? 0 : 1;
}
