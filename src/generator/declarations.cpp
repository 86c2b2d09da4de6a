/*
 * Writes the Dim lines of the substituted variables and finds where they belong in the generated
 * text. Duplicate names are sorted out first over all rows, and then the lines are collected one
 * type at a time.
 */
#include "declarations.h"

#include <array>
#include <unordered_set>

#include "utf8.h"

namespace corvane::detail {

namespace {

constexpr std::array<std::string_view, 10> kGroupOrder = {"String", "Integer", "Variant",  "Long",
                                                          "Single", "Double",  "Currency", "Byte",
                                                          "Date",   "Boolean"};

// Rows that get a line of their own: the first row of each name.
std::vector<bool> DeclaredRows(const std::vector<VariableRow>& rows) {
    // The names are folded before they are compared, so with the rows "Total" (Long) and "TOTAL"
    // (String) only the first is marked. Duplicates are found across types, which is why this runs
    // before any grouping.
    std::vector<bool> declared(rows.size());
    std::unordered_set<std::string> seen;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        declared[i] = seen.insert(FoldedAscii(rows[i].variableName)).second;
    }
    return declared;
}

std::string LinesForType(const std::vector<VariableRow>& rows, const std::vector<bool>& declared,
                         std::string_view typeName) {
    std::string lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!declared[i] || rows[i].typeName != typeName) continue;
        lines += "    Dim ";
        lines += rows[i].variableName;
        lines += " As ";
        lines += typeName;
        lines += "\r\n";
    }
    return lines;
}

}  // namespace

std::string DimLinesForType(const std::vector<VariableRow>& rows, std::string_view typeName) {
    return LinesForType(rows, DeclaredRows(rows), typeName);
}

std::optional<std::size_t> DeclarationPoint(std::string_view text) {
    constexpr std::string_view kAsString = "as string";
    const std::size_t at = FindFolded(text, kAsString);
    // In "Dim s As String" the match starts at 6 and the result is 6 + 9 = 15, just past the type.
    if (at == std::string_view::npos) return std::nullopt;
    return at + kAsString.size();
}

std::string DeclarationBlock(const std::vector<VariableRow>& rows) {
    const std::vector<bool> declared = DeclaredRows(rows);
    std::string lines;
    for (std::string_view type : kGroupOrder) lines += LinesForType(rows, declared, type);
    if (lines.empty()) return lines;
    // Drops the last CR LF, since the text after the declaration point brings its own line end.
    // The early return above keeps the subtraction from going below zero.
    lines.resize(lines.size() - 2);
    return "\r\n" + lines;
}

}  // namespace corvane::detail
