// Each enumerated setting as one table: its value, the word the command line takes, the
// word the page's scripts use, and the caption its list of choices shows (empty where no
// list shows it). The command-line parser, the page's binding and the windows' lists
// all read these rows, so a new choice is one row.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::model {

template <class Value>
struct SettingWord {
    Value value;
    std::string_view cliWord;
    std::string_view scriptWord;
    std::string_view caption;
};

// The rows of each setting, in the order its choices are listed (the start value first).
std::span<const SettingWord<ProcedureKind>> SettingWords(ProcedureKind);
std::span<const SettingWord<DataLibrary>> SettingWords(DataLibrary);
std::span<const SettingWord<HostKind>> SettingWords(HostKind);
std::span<const SettingWord<ParameterStyle>> SettingWords(ParameterStyle);
std::span<const SettingWord<Provider>> SettingWords(Provider);
std::span<const SettingWord<CodePage>> SettingWords(CodePage);
std::span<const SettingWord<Wildcards>> SettingWords(Wildcards);

// The row of `value`.
template <class Value>
const SettingWord<Value>& WordOf(Value value) {
    for (const SettingWord<Value>& row : SettingWords(Value{})) {
        if (row.value == value) return row;
    }
    return SettingWords(Value{}).front();
}

// The value whose command-line word is `word` (ASCII letters folded with `foldCase`).
template <class Value>
std::optional<Value> FromCliWord(std::string_view word, bool foldCase = false) {
    const auto same = [&](std::string_view a) {
        if (a.size() != word.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto fold = [&](char c) {
                return foldCase && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
            };
            if (fold(a[i]) != fold(word[i])) return false;
        }
        return true;
    };
    for (const SettingWord<Value>& row : SettingWords(Value{})) {
        if (!row.cliWord.empty() && same(row.cliWord)) return row.value;
    }
    return std::nullopt;
}

// The value whose script word is `word` (exact spelling).
template <class Value>
std::optional<Value> FromScriptWord(std::string_view word) {
    for (const SettingWord<Value>& row : SettingWords(Value{})) {
        if (row.scriptWord == word) return row.value;
    }
    return std::nullopt;
}

// The command-line words of a setting, in order (the rows that have one).
template <class Value>
std::vector<std::string> CliWords() {
    std::vector<std::string> words;
    for (const SettingWord<Value>& row : SettingWords(Value{})) {
        if (!row.cliWord.empty()) words.emplace_back(row.cliWord);
    }
    return words;
}

}  // namespace corvane::model
