// The real query texts the robustness tests feed in: the folder that CORVANE_CORPUS_DIR
// names (every test target that reads them sets it to the shared corpus).
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace corvane::testing {

// The corpus files in name order; none when the folder is missing.
inline std::vector<std::filesystem::path> CorpusQueries() {
    std::vector<std::filesystem::path> paths;
    const char* dir = std::getenv("CORVANE_CORPUS_DIR");
#ifdef CORVANE_CORPUS_DEFAULT_DIR
    // Test programs that list the queries as test cases read them before any test
    // environment is set, so they are built knowing the folder.
    if (dir == nullptr) dir = CORVANE_CORPUS_DEFAULT_DIR;
#endif
    if (dir == nullptr || !std::filesystem::is_directory(dir)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

inline std::string ReadQuery(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace corvane::testing
