// The placeholder search on its own: which kinds it finds in a piece of a literal, where,
// and what it leaves alone.
#include "placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::detail {
namespace {

struct Found {
    Placeholder kind;
    std::size_t start;
    Surrounding where;
    bool operator==(const Found&) const = default;
};

std::vector<Found> Search(std::string_view piece, Surrounding where, bool wholeQuotedValue,
                          bool wordFollows = false, std::size_t limit = 255) {
    PlaceholderFinder finder(limit);
    finder.SearchPiece(piece, {0, piece.size()}, where, wholeQuotedValue, wordFollows);
    if (where != Surrounding::Unquoted) finder.SearchQuotedWord(piece, {0, piece.size()});
    std::vector<Found> all;
    for (const PlaceholderKind& kind : PlaceholderKinds()) {
        for (const Occurrence& o : finder.Found(kind.kind))
            all.push_back({o.kind, o.start, o.where});
    }
    return all;
}

TEST(PlaceholderSearch, FindsWholeTokensOfEachKind) {
    using enum Placeholder;
    using S = Surrounding;
    struct Case {
        const char* name;
        std::string piece;
        Surrounding where;
        bool wholeQuotedValue;
        std::vector<Found> found;
    };
    const Case cases[] = {
        {"bare text", "x=aaaa", S::Unquoted, false, {{Text, 2, S::Unquoted}}},
        {"letters compared without case",
         "x=AaAa or QQQQ",
         S::Unquoted,
         false,
         {{Text, 2, S::Unquoted}, {Quoted, 10, S::Unquoted}}},
        {"a whole double-quoted value",
         "aaaa",
         S::InsideDoubleQuotes,
         true,
         {{Text, 0, S::WholeQuotedValue}}},
        {"inside a pattern",
         "*aaaa*",
         S::InsideDoubleQuotes,
         true,
         {{Text, 1, S::InsideDoubleQuotes}}},
        {"in apostrophes",
         "%qqqq%",
         S::InsideApostrophes,
         false,
         {{Quoted, 1, S::InsideApostrophes}}},
        {"numbers and dates are never quoted",
         "1111 #11/11/11#",
         S::InsideApostrophes,
         false,
         {{Number, 0, S::Unquoted}, {Date, 5, S::Unquoted}}},
        {"part of a word",
         "xaaaa aaaax 11111 aaaa_ \xC3\xA9"
         "aaaa",
         S::Unquoted,
         false,
         {}},
        {"the Boolean word in its doubled quotes",
         "a=\"\"yyyy\"\"",
         S::InsideApostrophes,
         false,
         {{Boolean, 2, S::Unquoted}}},
        {"the Boolean word bare is no placeholder", "a=yyyy", S::Unquoted, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Search(c.piece, c.where, c.wholeQuotedValue), c.found);
    }
}

TEST(PlaceholderSearch, AWordAfterThePieceEndsNoToken) {
    EXPECT_EQ(Search("x=1111", Surrounding::Unquoted, false, true), std::vector<Found>{});
    EXPECT_EQ(Search("x=1111", Surrounding::Unquoted, false, false).size(), 1u);
}

TEST(PlaceholderSearch, KeepsAtMostTheLimitOfEachKind) {
    const auto found = Search("1111 1111 1111 aaaa", Surrounding::Unquoted, false, false, 2);
    EXPECT_EQ(found, (std::vector<Found>{{Placeholder::Text, 15, Surrounding::Unquoted},
                                         {Placeholder::Number, 0, Surrounding::Unquoted},
                                         {Placeholder::Number, 5, Surrounding::Unquoted}}));
}

}  // namespace
}  // namespace corvane::detail
