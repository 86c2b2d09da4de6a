// The SQL lines of a build: the pasted SQL assigned, piece by piece, to the SQL string
// variable, breaking before each clause keyword and after each ", " (sql_line_writer.h).
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parallel_jobs.h"
#include "placeholders.h"

namespace corvane::detail {

// How the SQL lines are written: the text that opens every line but the first, the
// text between each line's closing quote and its line break, and the code page the
// literals are held to.
struct SqlLineStyle {
    std::string_view continuationPrefix;  // "    sSQL = sSQL &"
    std::string_view lineEnd;             // empty, "&\" \"", " & vbCrLf" or both
    CodePage codePage = CodePage::None;
};

struct SqlLinesWritten {
    // On an unmatched delimiter, what is wrong; the code then ends right before it.
    std::optional<std::string> failure;
    std::size_t longestLine = 0;  // in bytes, its lead and line break included
    // Where each character that is to be written as a ChrW piece stands in the code, in
    // order (WrittenAsChrW); it is copied as it is, and the caller writes the pieces.
    std::vector<std::size_t> chrWCharacters;
};

// Source offsets whose place in the code a caller asks for: `source` ascending, each a
// byte the writer copies as it is (a bracket or a letter outside any value); `code`
// receives where each landed, or kNotCopied.
struct SourceMarks {
    static constexpr std::size_t kNotCopied = static_cast<std::size_t>(-1);
    std::vector<std::size_t> source;
    std::vector<std::size_t> code;
};

// The layout of a build's SQL lines: a piece per slot of `executor`, none too short to
// be worth a thread. The pieces' text is joined into what one writer writes.
PieceLayout DefaultPieceLayout(Executor* executor = nullptr);

// Appends the SQL lines to `codeText`, which ends with the opening quote of the first
// SQL line; the last line is left open. When `finder` is given, the placeholders inside
// the lines' literals are recorded in it, judged by the SQL's own characters. `layout`
// chooses how a long text is cut; every choice writes the same. With `marks`, the text is
// written by one writer, which tells where the marked bytes land.
SqlLinesWritten AppendSqlLines(std::string& codeText, std::string_view sqlSource,
                               const SqlLineStyle& style, PlaceholderFinder* finder = nullptr,
                               PieceLayout layout = DefaultPieceLayout(),
                               SourceMarks* marks = nullptr);

}  // namespace corvane::detail
