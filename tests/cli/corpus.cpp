/*
 * Locates and reads the query files that the corpus tests feed to the tool, and supplies the
 * line-end variants and option lists they are run with.
 */
#include "corpus.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace corvane::cli::testing {

namespace fs = std::filesystem;

// The shared folder stands beside the repository.
fs::path CorpusFolder() {
    return fs::path(CORVANE_SOURCE_DIR).parent_path() / "shared" / "corpus" / "queries";
}

std::vector<fs::path> CorpusQueries() {
    std::vector<fs::path> queries;
    std::error_code error;
    // With an error code, opening a missing folder gives an end iterator instead of throwing, so
    // the loop is skipped and the list stays empty.
    for (const auto& entry : fs::directory_iterator(CorpusFolder(), error)) {
        if (entry.path().extension() == ".sql") queries.push_back(entry.path());
    }
    std::sort(queries.begin(), queries.end());
    return queries;
}

std::string ReadBytes(const fs::path& path) {
    // Binary mode keeps CR LF pairs intact on platforms that translate text files.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A CR is dropped only before an LF, which then writes the line end; a lone CR is copied.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? lineEnd : std::string(1, text[i]);
    }
    return out;
}

const std::vector<std::vector<std::string>>& CorpusOptionSets() {
    static const std::vector<std::vector<std::string>> sets = {
        {},
        {"--procedure", "Temp_Procedure", "--error-checking", "--vbcrlf", "--library", "dao",
         "--host", "access", "--connect", "--open-recordset", "--loop", "--edit",
         "--dim-variables"},
    };
    return sets;
}

}  // namespace corvane::cli::testing
