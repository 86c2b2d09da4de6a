// The real queries beside the repository, and the option sets every corpus run uses.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::cli::testing {

// The queries' folder; it may be missing, and tests then skip.
std::filesystem::path CorpusFolder();

// Every .sql file in the folder, sorted; empty when there is no folder.
std::vector<std::filesystem::path> CorpusQueries();

// The file's bytes as they are.
std::string ReadBytes(const std::filesystem::path& path);

// The text with every line break (LF or CR LF) written as `lineEnd`.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd);

// No options at all, and nearly every option at once.
const std::vector<std::vector<std::string>>& CorpusOptionSets();

}  // namespace corvane::cli::testing
