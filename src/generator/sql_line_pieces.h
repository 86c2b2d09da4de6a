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

// Where the pieces after the first start: for each even share of the text, its first break
// keyword at the start of a line outside any value or comment, if it has one. The shares
// are lexed side by side from every state (lexer_states.h), and their states at their
// starts then follow in order, so each start is one where one writer of the whole text
// breaks its line.
std::vector<PieceStart> PieceStarts(std::string_view sql, std::size_t active, PieceLayout layout);

// Writes the text in the pieces that start at `starts` and joins them; the writers'
// findings are those of one writer of the whole text.
SqlLinesWritten WriteInPieces(std::string& codeText, std::string_view sql,
                              const SqlLineStyle& style, PlaceholderFinder* finder,
                              std::size_t active, const std::vector<PieceStart>& starts,
                              const PieceLayout& layout);

}  // namespace corvane::detail
