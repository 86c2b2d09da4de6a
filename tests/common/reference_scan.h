// The SQL line writer's plain definition, which its fast scan is held to: it stops at
// every byte that may matter, one at a time (every special byte and every keyword letter
// that starts a word), tries every break keyword in table order, and searches every piece
// for placeholders. Reaches the generator's private headers.
#pragma once

#include <string>
#include <string_view>

#include "break_keywords.h"
#include "sql_line_writer.h"
#include "utf8.h"

namespace corvane::testing {

class ReferenceScan {
  public:
    static constexpr bool kTellsRuns = false;

    ReferenceScan(std::string_view sql, std::size_t active) : sql_(sql), active_(active) {}

    std::size_t Next(std::size_t from) const {
        while (from < sql_.size() && !StopsAt(from)) ++from;
        return from;
    }
    bool PlaceholderRunAtStop(std::size_t) const { return true; }
    bool MayHoldRun(std::size_t, std::size_t) const { return true; }

    // Every active entry tried in table order; a keyword only where a word starts.
    int BreakAt(std::size_t p) const {
        const auto& keywords = detail::KeywordTable();
        for (std::size_t i = 0; i < active_; ++i) {
            const std::string_view keyword = keywords[i];
            if (i != detail::kCommaEntry && !WordStartsAt(p)) continue;
            if (sql_.size() - p > keyword.size() && sql_[p + keyword.size()] == ' ' &&
                sql_.compare(p, keyword.size(), keyword) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

  private:
    bool WordStartsAt(std::size_t p) const {
        return p == 0 || !detail::IsWordByte(static_cast<unsigned char>(sql_[p - 1]));
    }

    bool StopsAt(std::size_t p) const {
        const detail::ByteClass kind = detail::ByteClasses()[static_cast<unsigned char>(sql_[p])];
        return kind == detail::kSpecial || (kind == detail::kKeywordLetter && WordStartsAt(p));
    }

    std::string_view sql_;
    std::size_t active_;
};

// AppendSqlLines as the plain definition writes it: one writer, front to back.
inline detail::SqlLinesWritten AppendSqlLinesByReference(std::string& code, std::string_view sql,
                                                         const detail::SqlLineStyle& style,
                                                         detail::PlaceholderFinder* finder) {
    detail::SqlLineWriter<ReferenceScan> writer(code, sql, style, finder,
                                                detail::ActiveKeywordCount(sql));
    writer.Run();
    return writer.Results();
}

}  // namespace corvane::testing
