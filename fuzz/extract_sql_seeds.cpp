// Writes Corvane's own code for the real queries into a folder, one file per module,
// as the first inputs of the ExtractSql fuzzer.
// Usage: corvane-extract-sql-seeds QUERIES_DIR SEEDS_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "corpus_modules.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s QUERIES_DIR SEEDS_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path seeds = argv[2];
    std::filesystem::create_directories(seeds);
    const auto modules = corvane::fuzzing::CorpusModules(argv[1]);
    for (const corvane::fuzzing::CorpusModule& module : modules) {
        std::ofstream out(seeds / (module.name + ".bas"), std::ios::binary);
        out << module.code;
        if (!out.flush()) {
            std::fprintf(stderr, "cannot write %s\n", (seeds / module.name).c_str());
            return 1;
        }
    }
    std::printf("%zu seed modules in %s\n", modules.size(), seeds.c_str());
    return modules.empty() ? 1 : 0;
}
