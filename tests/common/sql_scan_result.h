// Everything one run of the SQL string builder leaves behind, so that its fast scan can
// be held to its reference (the byte-by-byte definition) in the tests and beside the
// benchmark. Reaches the generator's private headers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "placeholders.h"
#include "reference_scan.h"
#include "sql_lines.h"
#include "test_threads.h"

namespace corvane::testing {

struct ScanResult {
    std::string code;
    std::optional<std::string> failure;
    std::size_t longestLine = 0;
    std::vector<std::size_t> wideBreaks;    // the characters written as ChrW pieces
    std::vector<std::string> placeholders;  // kind, where, position and value of each found

    bool operator==(const ScanResult&) const = default;
};

enum class SqlScan : std::uint8_t {
    Fast,       // the build's: bulk skips, keywords looked up where one may stand
    Reference,  // one byte at a time, every keyword tried, never cut (reference_scan.h)
};

inline ScanResult Scan(std::string_view sql, const detail::SqlLineStyle& style, SqlScan scan,
                       detail::PieceLayout layout = detail::DefaultPieceLayout()) {
    ScanResult result;
    result.code = "    sSQL = \"";
    detail::PlaceholderFinder finder(255);
    detail::SqlLinesWritten written =
        scan == SqlScan::Reference
            ? AppendSqlLinesByReference(result.code, sql, style, &finder)
            : detail::AppendSqlLines(result.code, sql, style, &finder, layout);
    result.failure = std::move(written.failure);
    result.longestLine = written.longestLine;
    result.wideBreaks = std::move(written.chrWCharacters);
    for (std::size_t kind = 0; kind < detail::kPlaceholderKinds; ++kind) {
        for (const auto& found : finder.Found(static_cast<detail::Placeholder>(kind))) {
            result.placeholders.push_back(
                std::to_string(kind) + "/" + std::to_string(static_cast<int>(found.where)) + "@" +
                std::to_string(found.start) + " in " + std::to_string(found.valueBegin) + "-" +
                std::to_string(found.valueEnd));
        }
    }
    return result;
}

// The line styles the scans are compared under: with and without a line end and a
// code page.
inline std::vector<detail::SqlLineStyle> ScanStyles() {
    return {
        {"    sSQL = sSQL &", "", CodePage::None},
        {"    sSQL = sSQL &", " & vbCrLf", CodePage::None},
        {"    sSQL = sSQL &", "&\" \"", CodePage::Windows1250},
    };
}

// Besides a build's own on the tests' threads: texts cut into a few pieces, written on
// those threads and in turn on this one, and at every line start that may begin one,
// however short (many more pieces than there are threads).
inline std::vector<detail::PieceLayout> PieceLayouts() {
    TestThreads* threads = &SharedTestThreads();
    return {detail::DefaultPieceLayout(threads), {1, 3, threads}, {1, 3}, {1, 100000, threads}};
}

// Whether the fast scan writes what the reference writes, in every style, however the
// text is cut into pieces.
inline bool FastScanAgrees(std::string_view sql) {
    for (const auto& style : ScanStyles()) {
        const ScanResult reference = Scan(sql, style, SqlScan::Reference);
        for (const detail::PieceLayout& layout : PieceLayouts()) {
            if (!(Scan(sql, style, SqlScan::Fast, layout) == reference)) return false;
        }
    }
    return true;
}

}  // namespace corvane::testing
