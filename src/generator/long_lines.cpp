#include "long_lines.h"

#include <vector>

#include "utf8.h"

namespace corvane::detail {

namespace {

struct CutPoint {
    std::size_t byte;       // the cut goes before this byte
    std::size_t character;  // its character index within the line
    bool afterSpace;
};

bool StartsCodePoint(char c) { return !IsContinuationByte(c); }

// Walks one line, telling SQL literal content from code, and lists where it may be cut:
// before any character of a literal, its closing quote included, so also inside the
// empty literal between two line-break pieces; never right after the line's opening
// quote, inside a code point, between the two quotes of a doubled quote, or inside a
// joined piece or an inserted expression.
std::vector<CutPoint> CutPoints(std::string_view text, std::size_t lineBegin,
                                std::size_t contentEnd, std::size_t leadLength,
                                const SqlLinesLayout& layout, std::size_t& insertedIndex) {
    std::vector<CutPoint> points;
    const std::span<const ByteRange> inserted = layout.inserted;
    std::size_t pos = lineBegin + leadLength + 1;  // past the opening quote
    const std::size_t firstContent = pos;
    std::size_t character = CodePointCount(text.substr(lineBegin, pos - lineBegin));
    bool literal = true;
    const auto addPoint = [&] {
        if (pos != firstContent) points.push_back({pos, character, text[pos - 1] == ' '});
    };
    while (pos < contentEnd) {
        while (insertedIndex < inserted.size() && inserted[insertedIndex].end <= pos) {
            ++insertedIndex;
        }
        if (insertedIndex < inserted.size() && inserted[insertedIndex].begin <= pos) {
            // An expression that begins by closing the literal may be cut off before it.
            if (literal && inserted[insertedIndex].begin == pos && text[pos] == '"') addPoint();
            // An expression that closes the literal reopens it at its end; a parameter
            // marker ([name], ?) is literal text and leaves it as it was.
            const bool closesLiteral = text[pos] == '"';
            const std::size_t end = inserted[insertedIndex].end;
            character += CodePointCount(text.substr(pos, end - pos));
            pos = end;
            if (closesLiteral) literal = text[end - 1] == '"';
            continue;
        }
        const char c = text[pos];
        const bool doubledQuote =
            literal && c == '"' && pos + 1 < contentEnd && text[pos + 1] == '"';
        if (literal && StartsCodePoint(c)) addPoint();
        if (c == '"' && !doubledQuote) literal = !literal;
        const std::size_t step = doubledQuote ? 2 : 1;  // a doubled quote stays whole
        for (std::size_t i = 0; i < step; ++i) character += StartsCodePoint(text[pos + i]) ? 1 : 0;
        pos += step;
    }
    return points;
}

// Picks the cuts so that every part fits, preferring cuts right after a space.
std::vector<std::size_t> ChooseCuts(const std::vector<CutPoint>& points, std::size_t lineLength,
                                    std::size_t continuationLead) {
    std::vector<std::size_t> cuts;
    std::size_t partStart = 0;  // character index where the current part's text starts
    std::size_t partLead = 0;   // characters the part has before that text
    std::size_t next = 0;
    while (partLead + (lineLength - partStart) > kMaxLineLength) {
        std::size_t best = points.size();
        std::size_t bestSpace = points.size();
        std::size_t i = next;
        for (; i < points.size(); ++i) {
            const std::size_t length = partLead + (points[i].character - partStart) + 1;
            if (length > kMaxLineLength) break;
            if (points[i].character > partStart) {
                best = i;
                if (points[i].afterSpace) bestSpace = i;
            }
        }
        if (bestSpace != points.size()) best = bestSpace;
        if (best == points.size()) {
            if (i == points.size()) break;  // nothing left to cut at
            best = i;                       // this part cannot fit; cut as soon as possible
        }
        cuts.push_back(best);
        partStart = points[best].character;
        partLead = continuationLead;
        next = best + 1;
    }
    return cuts;
}

}  // namespace

std::optional<std::string> SplitLongSqlLines(std::string_view text, const SqlLinesLayout& layout) {
    const SqlLinesLayout& l = layout;
    const std::size_t continuationLead = CodePointCount(l.continuationPrefix) + 1;
    if (continuationLead + 2 >= kMaxLineLength) return std::nullopt;

    std::optional<std::string> out;
    std::size_t copied = 0;
    std::size_t insertedIndex = 0;
    std::size_t lineBegin = l.begin;
    bool firstLine = true;
    while (lineBegin < l.end) {
        const std::size_t lineEnd = text.find("\r\n", lineBegin);
        if (lineEnd == std::string_view::npos || lineEnd >= l.end) break;
        const std::size_t leadLength = firstLine ? l.firstLeadLength : l.continuationPrefix.size();
        const bool lastLine = lineEnd + 2 >= l.end;
        if (lineEnd - lineBegin > kMaxLineLength) {
            const std::size_t lineLength =
                CodePointCount(text.substr(lineBegin, lineEnd - lineBegin));
            const std::size_t contentEnd = lineEnd - (lastLine ? 0 : l.lineEndLength);
            if (lineLength > kMaxLineLength && contentEnd > lineBegin + leadLength) {
                const auto points =
                    CutPoints(text, lineBegin, contentEnd, leadLength, l, insertedIndex);
                const auto cuts = ChooseCuts(points, lineLength, continuationLead);
                if (!cuts.empty()) {
                    if (!out) out.emplace().reserve(text.size() + text.size() / 64);
                    for (std::size_t cut : cuts) {
                        const std::size_t at = points[cut].byte;
                        out->append(text, copied, at - copied);
                        *out += "\"\r\n";
                        *out += l.continuationPrefix;
                        *out += '"';
                        copied = at;
                    }
                }
            }
        }
        firstLine = false;
        lineBegin = lineEnd + 2;
    }
    if (out) out->append(text, copied);
    return out;
}

}  // namespace corvane::detail
