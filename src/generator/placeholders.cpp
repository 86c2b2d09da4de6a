#include "placeholders.h"

#include <cstring>

#include "utf8.h"

namespace corvane::detail {

namespace {

constexpr std::array<std::string_view, kPlaceholderKinds> kTexts = {"aaaa", "qqqq", "1111",
                                                                    "#11/11/11#", "\"\"yyyy\"\""};

bool WholeTokenAt(std::string_view text, std::size_t pos, std::size_t length, std::size_t begin,
                  std::size_t end, bool wordFollows = false) {
    const bool before = pos == begin || !IsWordByte(static_cast<unsigned char>(text[pos - 1]));
    const std::size_t after = pos + length;
    return before &&
           (after == end ? !wordFollows : !IsWordByte(static_cast<unsigned char>(text[after])));
}

}  // namespace

std::string_view PlaceholderText(Placeholder kind) {
    return kTexts[static_cast<std::size_t>(kind)];
}

void PlaceholderFinder::Add(std::size_t start, Placeholder kind, Surrounding where) {
    auto& list = found_[static_cast<std::size_t>(kind)];
    if (list.size() >= limit_) return;
    list.push_back({start, kind, where, valueBegin_, kNoValue});
    if (valueBegin_ != kNoValue) inValue_.emplace_back(kind, list.size() - 1);
}

void PlaceholderFinder::OpenValue(std::size_t begin, char delimiter) {
    if (begin == closedEnd_ && delimiter == closedDelimiter_ && delimiter != '[') {
        valueBegin_ = closedBegin_;
        return;
    }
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

void PlaceholderFinder::SearchPiece(std::string_view text, std::size_t begin, std::size_t end,
                                    Surrounding where, bool wholeQuotedValue, bool wordFollows) {
    // Every byte of every placeholder but the Boolean one is one of these, and each
    // placeholder is at least four bytes long: a stretch without four of them in a row
    // holds none, so the search looks at every fourth byte until it meets one.
    static const std::array<bool, 256> kPlaceholderByte = [] {
        std::array<bool, 256> table{};
        for (unsigned char c : {'a', 'A', 'q', 'Q', '1', '#', '/'}) table[c] = true;
        return table;
    }();
    auto in = [&](std::size_t i) { return kPlaceholderByte[static_cast<unsigned char>(text[i])]; };
    std::size_t i = begin;
    while (i + 4 <= end) {
        const std::size_t probe = i + 3;
        if (!in(probe)) {
            i = probe + 1;
            continue;
        }
        std::size_t runBegin = probe;
        while (runBegin > i && in(runBegin - 1)) --runBegin;
        std::size_t runEnd = probe + 1;
        while (runEnd < end && in(runEnd)) ++runEnd;
        if (runEnd - runBegin >= 4) {
            SearchRun(text, runBegin, runEnd, begin, end, where, wholeQuotedValue, wordFollows);
        }
        i = runEnd;
    }
}

void PlaceholderFinder::SearchRun(std::string_view text, std::size_t runBegin, std::size_t runEnd,
                                  std::size_t begin, std::size_t end, Surrounding where,
                                  bool wholeQuotedValue, bool wordFollows) {
    for (std::size_t i = runBegin; i + 4 <= runEnd;) {
        Placeholder kind;
        switch (FoldAscii(text[i])) {
            case 'a':
                kind = Placeholder::Text;
                break;
            case 'q':
                kind = Placeholder::Quoted;
                break;
            case '1':
                kind = Placeholder::Number;
                break;
            case '#':
                kind = Placeholder::Date;
                break;
            default:
                ++i;
                continue;
        }
        const std::string_view token = PlaceholderText(kind);
        if (i + token.size() <= runEnd && MatchesFoldedAt(text, i, token) &&
            WholeTokenAt(text, i, token.size(), begin, end, wordFollows)) {
            const bool textKind = kind == Placeholder::Text || kind == Placeholder::Quoted;
            const bool whole = wholeQuotedValue && i == begin && i + token.size() == end;
            Add(i, kind,
                textKind && whole ? Surrounding::WholeQuotedValue
                                  : (textKind ? where : Surrounding::Unquoted));
            i += token.size();
        } else {
            ++i;
        }
    }
}

void PlaceholderFinder::SearchQuotedWord(std::string_view text, std::size_t begin,
                                         std::size_t end) {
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
