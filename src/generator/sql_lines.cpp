#include "sql_lines.h"

#include "break_keywords.h"
#include "sql_line_pieces.h"
#include "sql_line_writer.h"

namespace corvane::detail {

namespace {

// A text is cut into pieces written side by side only when each is this long: shorter
// ones are written in less time than it takes to start a thread.
constexpr std::size_t kLeastPieceBytes = 256 << 10;

}  // namespace

PieceLayout DefaultPieceLayout(Executor* executor) {
    return SlotLayout(kLeastPieceBytes, executor);
}

SqlLinesWritten AppendSqlLines(std::string& codeText, std::string_view sqlSource,
                               const SqlLineStyle& style, PlaceholderFinder* finder,
                               PieceLayout layout, SourceMarks* marks) {
    const std::size_t active = ActiveKeywordCount(sqlSource);
    const std::vector<PieceStart> starts =
        marks ? std::vector<PieceStart>{} : PieceStarts(sqlSource, active, layout);
    if (starts.empty()) {
        SqlLineWriter<FastScan> writer(codeText, sqlSource, style, finder, active);
        if (marks) writer.Mark(marks);
        writer.Run();
        return writer.Results();
    }
    return WriteInPieces(codeText, sqlSource, style, finder, active, starts, layout);
}

}  // namespace corvane::detail
