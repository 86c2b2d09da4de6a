// A long SQL text written in pieces side by side, each piece by a writer of its own from
// a break at a line's start on, and joined into what one writer writes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "parallel_jobs.h"
#include "placeholders.h"
#include "sql_line_writer.h"
#include "sql_lines.h"

namespace corvane::detail {

// Where the pieces after the first start: for each, the first break keyword at the start
// of an SQL line from its even share of the text on. A line break inside a value or a
// comment can look the same; the writer before then goes on past it (Ended::Paused).
std::vector<PieceStart> PieceStarts(std::string_view sql, std::size_t active, PieceLayout layout);

// Writes the text in the pieces that start at `starts` and joins them; the writers'
// findings are those of one writer of the whole text.
SqlLinesWritten WriteInPieces(std::string& codeText, std::string_view sql,
                              const SqlLineStyle& style, PlaceholderFinder* finder,
                              std::size_t active, const std::vector<PieceStart>& starts,
                              const PieceLayout& layout);

}  // namespace corvane::detail
