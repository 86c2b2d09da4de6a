// corvane-bench-query BYTES [PLACEHOLDERS]: writes the benchmark's synthetic query of
// about BYTES bytes to standard output, so that scripts can time corvane-cli on the
// same text the in-process benchmark builds; corvane-bench-query --one-line BYTES the
// query of one long line, --corpus BYTES the corpus queries joined with UNION ALL.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus_union.h"
#include "synthetic_sql.h"

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    const bool oneLine = mode == "--one-line";
    const bool corpus = mode == "--corpus";
    if (argc < 2 || argc > 3) {
        std::fputs(
            "usage: corvane-bench-query BYTES [PLACEHOLDERS] | --one-line BYTES | "
            "--corpus BYTES\n",
            stderr);
        return 2;
    }
    const bool named = oneLine || corpus;
    const auto bytes = static_cast<std::size_t>(std::strtoull(argv[named ? 2 : 1], nullptr, 10));
    const int placeholders = argc == 3 && !named ? std::atoi(argv[2]) : 0;
    const std::string sql = oneLine  ? corvane::bench::SynthesiseOneLineQuery(bytes)
                            : corpus ? corvane::bench::CorpusUnionQuery(bytes)
                                     : corvane::bench::SynthesiseQuery(bytes, placeholders);
    if (sql.empty()) {
        std::fputs("corvane-bench-query: no corpus queries found\n", stderr);
        return 1;
    }
    return std::fwrite(sql.data(), 1, sql.size(), stdout) == sql.size() ? 0 : 1;
}
