#include "placeholders.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "stop_finder.h"
#include "utf8.h"

namespace corvane::detail {

namespace {

constexpr std::array<PlaceholderKind, kPlaceholderKinds> kKinds = {{
    {Placeholder::Text, "aaaa", "String", JoinForm::TextValue, "", "aaaa", "string"},
    {Placeholder::Quoted, "qqqq", "String", JoinForm::QuotedText, "", "qqqq", ""},
    {Placeholder::Number, "1111", "Variant", JoinForm::Delimited, "", "1111", ""},
    {Placeholder::Date, "#11/11/11#", "Date", JoinForm::Delimited, "#", "#11/11/11#", "date"},
    // The Boolean's quotes are doubled in the literal; it is searched as a quoted word.
    {Placeholder::Boolean, "\"\"yyyy\"\"", "Boolean", JoinForm::Delimited, "", "\"yyyy\"",
     "boolean"},
}};

// The kinds found by their first byte in a run of placeholder bytes (all but the
// Boolean, whose text starts with a quote).
constexpr bool SearchedInRuns(const PlaceholderKind& kind) { return kind.text[0] != '"'; }

// The fewest bytes a placeholder searched in runs takes.
constexpr std::size_t kShortestPlaceholder = [] {
    std::size_t shortest = SIZE_MAX;
    for (const PlaceholderKind& kind : kKinds) {
        if (SearchedInRuns(kind) && kind.text.size() < shortest) shortest = kind.text.size();
    }
    return shortest;
}();

bool WholeTokenAt(std::string_view text, std::size_t pos, std::size_t length, std::size_t begin,
                  std::size_t end, bool wordFollows = false) {
    const bool before = pos == begin || !IsWordByte(static_cast<unsigned char>(text[pos - 1]));
    const std::size_t after = pos + length;
    return before &&
           (after == end ? !wordFollows : !IsWordByte(static_cast<unsigned char>(text[after])));
}

// The SQL scan looks for runs of these bytes to know where bare text needs a search.
constexpr bool RunBytesCoverTheKinds() {
    for (const PlaceholderKind& kind : kKinds) {
        if (!SearchedInRuns(kind)) continue;
        for (const char c : kind.text) {
            const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
            if (!MayBePlaceholderByte(c) || !MayBePlaceholderByte(upper)) {
                return false;
            }
        }
    }
    return kShortestPlaceholder == kPlaceholderRun;
}
static_assert(RunBytesCoverTheKinds());

}  // namespace

std::span<const PlaceholderKind> PlaceholderKinds() { return kKinds; }

const PlaceholderKind& KindOf(Placeholder kind) { return kKinds[static_cast<std::size_t>(kind)]; }

void PlaceholderFinder::Add(std::size_t start, Placeholder kind, Surrounding where) {
    auto& list = found_[static_cast<std::size_t>(kind)];
    if (list.size() >= limit_) return;
    list.push_back({start, kind, where, valueBegin_, kNoValue});
    if (valueBegin_ != kNoValue) inValue_.emplace_back(kind, list.size() - 1);
}

void PlaceholderFinder::Append(const PlaceholderFinder& later, std::size_t offset) {
    const auto moved = [offset](std::size_t at) { return at == kNoValue ? at : at + offset; };
    for (std::size_t kind = 0; kind < kPlaceholderKinds; ++kind) {
        std::vector<Occurrence>& list = found_[kind];
        for (const Occurrence& occurrence : later.found_[kind]) {
            if (list.size() >= limit_) break;
            list.push_back({occurrence.start + offset, occurrence.kind, occurrence.where,
                            moved(occurrence.valueBegin), moved(occurrence.valueEnd)});
        }
    }
}

void PlaceholderFinder::DropWithin(std::span<const ByteRange> ranges) {
    if (ranges.empty()) return;
    const auto inside = [ranges](const Occurrence& occurrence) {
        const auto after = std::upper_bound(
            ranges.begin(), ranges.end(), occurrence.start,
            [](std::size_t start, const ByteRange& range) { return start < range.begin; });
        return after != ranges.begin() && occurrence.start < std::prev(after)->end;
    };
    for (std::vector<Occurrence>& list : found_) std::erase_if(list, inside);
}

void PlaceholderFinder::OpenValue(std::size_t begin, char delimiter) {
    if (begin == closedEnd_ && delimiter == closedDelimiter_ && delimiter != '[') {
        valueBegin_ = closedBegin_;
        continued_ = true;
        // A text placeholder that seemed a whole value is inside a longer one ("aaaa"" y"):
        // the variable joins into it.
        for (const auto& [kind, index] : inValue_) {
            Occurrence& occurrence = found_[static_cast<std::size_t>(kind)][index];
            if (occurrence.where == Surrounding::WholeQuotedValue) {
                occurrence.where = Surrounding::InsideDoubleQuotes;
            }
        }
        return;
    }
    continued_ = false;
    inValue_.clear();
    valueBegin_ = begin;
    closedDelimiter_ = delimiter;
}

void PlaceholderFinder::CloseValue(std::size_t end) {
    for (const auto& [kind, index] : inValue_) {
        found_[static_cast<std::size_t>(kind)][index].valueEnd = end;
    }
    closedBegin_ = valueBegin_;
    closedEnd_ = end;
    valueBegin_ = kNoValue;
}

void PlaceholderFinder::SearchPiece(std::string_view text, ByteRange piece, Surrounding where,
                                    bool wholeQuotedValue, bool wordFollows) {
    const auto [begin, end] = piece;
    // Every byte of every placeholder searched in runs is one of these, and each is at
    // least kShortestPlaceholder bytes long: a stretch without that many of them in a row
    // holds none, so the search looks at every so many bytes until it meets one.
    static const std::array<bool, 256> kPlaceholderByte = [] {
        std::array<bool, 256> table{};
        for (const PlaceholderKind& kind : kKinds) {
            if (!SearchedInRuns(kind)) continue;
            for (char c : kind.text) {
                table[static_cast<unsigned char>(c)] = true;
                if (c >= 'a' && c <= 'z') table[static_cast<unsigned char>(c - 32)] = true;
            }
        }
        return table;
    }();
    auto in = [&](std::size_t i) { return kPlaceholderByte[static_cast<unsigned char>(text[i])]; };
    std::size_t i = begin;
    while (i + kShortestPlaceholder <= end) {
        const std::size_t probe = i + kShortestPlaceholder - 1;
        if (!in(probe)) {
            i = probe + 1;
            continue;
        }
        std::size_t runBegin = probe;
        while (runBegin > i && in(runBegin - 1)) --runBegin;
        std::size_t runEnd = probe + 1;
        while (runEnd < end && in(runEnd)) ++runEnd;
        if (runEnd - runBegin >= kShortestPlaceholder) {
            SearchRun(text, runBegin, runEnd, begin, end, where, wholeQuotedValue, wordFollows);
        }
        i = runEnd;
    }
}

void PlaceholderFinder::SearchRun(std::string_view text, std::size_t runBegin, std::size_t runEnd,
                                  std::size_t begin, std::size_t end, Surrounding where,
                                  bool wholeQuotedValue, bool wordFollows) {
    // The kind whose text starts with each folded byte, if any.
    static const std::array<const PlaceholderKind*, 256> kStartingWith = [] {
        std::array<const PlaceholderKind*, 256> table{};
        for (const PlaceholderKind& kind : kKinds) {
            if (SearchedInRuns(kind)) table[static_cast<unsigned char>(kind.text[0])] = &kind;
        }
        return table;
    }();
    for (std::size_t i = runBegin; i + kShortestPlaceholder <= runEnd;) {
        const PlaceholderKind* row = kStartingWith[static_cast<unsigned char>(FoldAscii(text[i]))];
        if (row == nullptr) {
            ++i;
            continue;
        }
        const Placeholder kind = row->kind;
        const std::string_view token = row->text;
        if (i + token.size() <= runEnd && MatchesFoldedAt(text, i, token) &&
            WholeTokenAt(text, i, token.size(), begin, end, wordFollows)) {
            const bool textKind = row->join != JoinForm::Delimited;
            const bool whole =
                wholeQuotedValue && !continued_ && i == begin && i + token.size() == end;
            Add(i, kind,
                textKind && whole ? Surrounding::WholeQuotedValue
                                  : (textKind ? where : Surrounding::Unquoted));
            i += token.size();
        } else {
            ++i;
        }
    }
}

void PlaceholderFinder::SearchQuotedWord(std::string_view text, ByteRange piece) {
    const auto [begin, end] = piece;
    const std::string_view token = PlaceholderText(Placeholder::Boolean);
    std::size_t i = begin;
    while (i + token.size() <= end) {
        const void* hit = std::memchr(text.data() + i, '"', end - i);
        if (hit == nullptr) return;
        i = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        if (i + token.size() <= end && MatchesFoldedAt(text, i, token) &&
            WholeTokenAt(text, i, token.size(), begin, end)) {
            Add(i, Placeholder::Boolean, Surrounding::Unquoted);
            i += token.size();
        } else {
            ++i;
        }
    }
}

}  // namespace corvane::detail
