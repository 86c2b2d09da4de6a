#include "break_keywords.h"

#include "utf8.h"

namespace corvane::detail {

std::size_t ActiveKeywordCount(std::string_view sql) {
    // SELECT breaks lines only in a query that has one from its tenth character on (a
    // union, a subquery); then it breaks before every SELECT, the first too (as required).
    constexpr std::size_t kCharactersBeforeSelectCounts = 9;
    const std::size_t from = SkipCodePoints(sql, 0, kCharactersBeforeSelectCounts);
    return FindFolded(sql, "select ", from) != std::string_view::npos ? kKeywordCount
                                                                      : kKeywordCount - 1;
}

}  // namespace corvane::detail
