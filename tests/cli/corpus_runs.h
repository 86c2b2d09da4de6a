// How corvane-cli is run over the real queries: their line ends and the option sets.
#pragma once

#include <string>
#include <vector>

namespace corvane::cli::testing {

// The text with every line break (LF or CR LF) written as `lineEnd`.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd);

// No options at all, and nearly every option at once.
const std::vector<std::vector<std::string>>& CorpusOptionSets();

}  // namespace corvane::cli::testing
