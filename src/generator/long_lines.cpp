#include "long_lines.h"

#include <cstring>
#include <optional>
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

// Walks one line, telling SQL literal content from code, and gives one by one the
// places where it may be cut: before any character of a literal, its closing quote
// included, so also inside the empty literal between two line-break pieces; never
// right after the line's opening quote, inside a code point, between the two quotes of
// a doubled quote, or inside a joined piece or an inserted expression.
class CutPointWalker {
  public:
    CutPointWalker(std::string_view text, std::size_t lineBegin, std::size_t contentEnd,
                   std::size_t leadLength, std::span<const ByteRange> inserted,
                   std::size_t& insertedIndex)
        : text_(text),
          contentEnd_(contentEnd),
          inserted_(inserted),
          insertedIndex_(insertedIndex),
          pos_(lineBegin + leadLength + 1),  // past the opening quote
          firstContent_(pos_),
          character_(CodePointCount(text.substr(lineBegin, pos_ - lineBegin))) {}

    std::optional<CutPoint> Next() {
        while (pos_ < contentEnd_) {
            while (insertedIndex_ < inserted_.size() && inserted_[insertedIndex_].end <= pos_) {
                ++insertedIndex_;
            }
            std::optional<CutPoint> point;
            if (insertedIndex_ < inserted_.size() && inserted_[insertedIndex_].begin <= pos_) {
                // An expression that begins by closing the literal may be cut off before
                // it, and so may a parameter marker, which is literal text: markers side by
                // side leave no other place.
                if (literal_ && inserted_[insertedIndex_].begin == pos_) point = PointHere();
                // An expression that closes the literal reopens it at its end; a parameter
                // marker ([name], ?) is literal text and leaves it as it was.
                const bool closesLiteral = text_[pos_] == '"';
                const std::size_t end = inserted_[insertedIndex_].end;
                character_ += CodePointCount(text_.substr(pos_, end - pos_));
                pos_ = end;
                if (closesLiteral) literal_ = text_[end - 1] == '"';
            } else {
                const char c = text_[pos_];
                const bool doubledQuote =
                    literal_ && c == '"' && pos_ + 1 < contentEnd_ && text_[pos_ + 1] == '"';
                if (literal_ && StartsCodePoint(c)) point = PointHere();
                if (c == '"' && !doubledQuote) literal_ = !literal_;
                const std::size_t step = doubledQuote ? 2 : 1;  // a doubled quote stays whole
                for (std::size_t i = 0; i < step; ++i) {
                    character_ += StartsCodePoint(text_[pos_ + i]) ? 1 : 0;
                }
                pos_ += step;
            }
            if (point) return point;
        }
        return std::nullopt;
    }

  private:
    std::optional<CutPoint> PointHere() const {
        if (pos_ == firstContent_) return std::nullopt;
        return CutPoint{pos_, character_, text_[pos_ - 1] == ' '};
    }

    std::string_view text_;
    std::size_t contentEnd_;
    std::span<const ByteRange> inserted_;
    std::size_t& insertedIndex_;
    std::size_t pos_;
    std::size_t firstContent_;
    std::size_t character_;
    bool literal_ = true;
};

// Picks the cuts so that every part fits, preferring cuts right after a space, and
// appends the byte of each to `cuts`. The places are taken from the walker as the parts need them
// and only those of the part being laid out are held, so a line of any length takes
// memory for one part's places, not for all of its characters.
void ChooseCuts(CutPointWalker& walker, std::size_t lineLength, std::size_t continuationLead,
                std::size_t cutEndLength, std::vector<std::size_t>& cuts) {
    // Places not yet passed, in order, from `head` on; the ones passed are dropped a
    // part's worth at a time.
    std::vector<CutPoint> ahead;
    std::size_t head = 0;
    bool walked = false;  // the walker has no more places
    const auto placeAt = [&](std::size_t i) -> const CutPoint* {
        i += head;
        while (i >= ahead.size() && !walked) {
            if (std::optional<CutPoint> point = walker.Next()) {
                ahead.push_back(*point);
            } else {
                walked = true;
            }
        }
        return i < ahead.size() ? &ahead[i] : nullptr;
    };
    std::size_t partStart = 0;  // character index where the current part's text starts
    std::size_t partLead = 0;   // characters the part has before that text
    while (partLead + (lineLength - partStart) > kMaxLineLength) {
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::size_t best = kNone;
        std::size_t bestSpace = kNone;
        std::size_t i = 0;
        for (const CutPoint* point; (point = placeAt(i)) != nullptr; ++i) {
            const std::size_t length = partLead + (point->character - partStart) + 1 + cutEndLength;
            if (length > kMaxLineLength) break;
            if (point->character > partStart) {
                best = i;
                if (point->afterSpace) bestSpace = i;
            }
        }
        if (bestSpace != kNone) best = bestSpace;
        if (best == kNone) {
            if (placeAt(i) == nullptr) break;  // nothing left to cut at
            best = i;                          // this part cannot fit; cut as soon as possible
        }
        cuts.push_back(ahead[head + best].byte);
        partStart = ahead[head + best].character;
        partLead = continuationLead;
        head += best + 1;
        if (head >= kMaxLineLength) {
            ahead.erase(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
    }
}

// Writes the continuation at every cut, in place: the text is moved back from its end
// once, so a text of any size needs no second copy of itself.
void InsertAtCuts(std::string& text, const std::vector<std::size_t>& cuts,
                  std::string_view continuation) {
    std::size_t from = text.size();
    text.resize(text.size() + cuts.size() * continuation.size());
    std::size_t to = text.size();
    for (std::size_t k = cuts.size(); k-- > 0;) {
        const std::size_t at = cuts[k];
        to -= from - at;
        std::memmove(text.data() + to, text.data() + at, from - at);
        to -= continuation.size();
        std::memcpy(text.data() + to, continuation.data(), continuation.size());
        from = at;
    }
}

}  // namespace

bool SplitLongSqlLines(std::string& text, const SqlLinesLayout& layout) {
    const SqlLinesLayout& l = layout;
    const std::size_t continuationLead = CodePointCount(l.continuationPrefix) + 1;
    const std::size_t cutEndLength = CodePointCount(l.cutEnd);
    if (continuationLead + 2 + cutEndLength >= kMaxLineLength) return false;

    std::vector<std::size_t> cuts;
    std::size_t insertedIndex = 0;
    std::size_t lineBegin = l.begin;
    bool firstLine = true;
    while (lineBegin < l.end) {
        const std::size_t lineEnd = text.find("\r\n", lineBegin);
        if (lineEnd == std::string_view::npos || lineEnd >= l.end) break;
        const std::size_t leadLength = firstLine ? l.firstLeadLength : l.continuationPrefix.size();
        const bool lastLine = lineEnd + 2 >= l.end;
        if (lineEnd - lineBegin > kMaxLineLength) {
            const std::string_view line(text.data() + lineBegin, lineEnd - lineBegin);
            const std::size_t lineLength = CodePointCount(line);
            const std::size_t contentEnd = lineEnd - (lastLine ? 0 : l.lineEndLength);
            if (lineLength > kMaxLineLength && contentEnd > lineBegin + leadLength) {
                CutPointWalker walker(text, lineBegin, contentEnd, leadLength, l.inserted,
                                      insertedIndex);
                ChooseCuts(walker, lineLength, continuationLead, cutEndLength, cuts);
            }
        }
        firstLine = false;
        lineBegin = lineEnd + 2;
    }
    if (cuts.empty()) return false;
    std::string continuation = "\"";
    continuation += l.cutEnd;
    continuation += "\r\n";
    continuation += l.continuationPrefix;
    continuation += '"';
    InsertAtCuts(text, cuts, continuation);
    return true;
}

}  // namespace corvane::detail
