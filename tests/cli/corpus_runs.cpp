/*
 * Rewrites the line breaks of a query and lists the option sets it is run with.
 */
#include "corpus_runs.h"

namespace corvane::cli::testing {

std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // For "a\r\nb" the CR is skipped and the LF becomes `lineEnd`, so the pair yields one
        // break, not two.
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
