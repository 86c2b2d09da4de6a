// The SQL line writer: turns the pasted SQL into lines that assign it, piece by piece,
// to the SQL string variable, breaking before each clause keyword and after each ", ".
// A writer writes the whole text, or the part of a long text from a break at a line's
// start on (sql_line_pieces.h joins the parts).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "break_keywords.h"
#include "line_break_piece.h"
#include "literal_text.h"
#include "placeholders.h"
#include "sql_lines.h"
#include "stop_finder.h"
#include "utf8.h"

namespace corvane::detail {

// The build's scan: the stop finder's bulk skip, keywords looked up only where one may
// stand.
class FastScan {
  public:
    // Bare text in which no placeholder run starts at a stop needs no search.
    static constexpr bool kTellsRuns = true;

    FastScan(std::string_view sql, std::size_t active) : sql_(sql), stops_(sql), active_(active) {}
    std::size_t Next(std::size_t from) { return stops_.Next(from); }
    bool PlaceholderRunAtStop(std::size_t p) const { return stops_.PlaceholderRunAtStop(p); }
    bool MayHoldRun(std::size_t begin, std::size_t end) const {
        return stops_.MayHoldRun(begin, end);
    }
    int BreakAt(std::size_t p) const { return BreakEntryAt(sql_, p, active_); }

  private:
    std::string_view sql_;
    StopFinder stops_;
    std::size_t active_;
};

// The bytes the literal writer acts on: a quote to double, a line break, the lead byte of
// a separator written as a ChrW piece.
inline constexpr std::array<bool, 256> kActsInLiteral = [] {
    std::array<bool, 256> of{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        of[b] = c == '"' || c == '\r' || c == '\n' || MayStartWideBreak(c);
    }
    return of;
}();

inline std::string UnmatchedMessage(std::string_view what, std::string_view opening,
                                    std::string_view closing, std::string_view sql,
                                    std::size_t pos) {
    return "Unmatched " + std::string(what) + ": the " + std::string(opening) + " at character " +
           std::to_string(CodePointCount(sql.substr(0, pos)) + 1) +
           " of the SQL text has no closing " + std::string(closing) + " after it.";
}

// Where a piece of a long SQL text starts that a writer of its own takes: a break
// keyword after a line break, which the writer before it breaks its last line at.
struct PieceStart {
    std::size_t at;
    std::size_t entry;
};

// How a writer's run ended.
enum class Ended : std::uint8_t {
    AtTextEnd,
    AtPieceStart,  // it broke its last line at the start of a later piece
    Failed,        // an unmatched delimiter
};

// Writes SQL lines from the text: `Scan` tells where it may act (Next, MayHoldRun,
// PlaceholderRunAtStop) and which break stands at a place (BreakAt). The build's scan is
// FastScan; the tests hold it to a plain byte-by-byte one.
template <class Scan>
class SqlLineWriter {
  public:
    // A writer of the whole text, or of the part from its first piece start on when
    // `start` is given: it writes into `code` what would follow the break there.
    SqlLineWriter(std::string& code, std::string_view sql, const SqlLineStyle& style,
                  PlaceholderFinder* finder, std::size_t active,
                  std::span<const PieceStart> watched = {}, const PieceStart* start = nullptr)
        : code_(code),
          sql_(sql),
          closing_("\"" + std::string(style.lineEnd) + "\r\n"),
          opening_(std::string(style.continuationPrefix) + "\""),
          breaks_(BreakTexts()),
          codePage_(style.codePage),
          finder_(finder),
          scan_(sql, active),
          bareStart_(code.size()),
          lineStart_(LineStartOfEnd(code)),
          unscanned_(code.size()),
          watched_(watched) {
        if (start) StartAfterBreak(*start);
    }

    // Writes to the text's end, or to the first of the watched piece starts it breaks at.
    Ended Run() {
        const Ended ended = Write();
        ScanLiterals();
        return ended;
    }

    SqlLinesWritten Results() {
        SqlLinesWritten written;
        written.failure = std::move(failure_);
        written.longestLine = longestLine_;
        written.chrWCharacters = std::move(chrW_);
        return written;
    }

    // After Ended::AtPieceStart: which of the watched starts the run ended at.
    std::size_t EndedAtStart() const { return nextWatched_; }

    // Tells, in `marks`, where the marked source bytes land in the code.
    void Mark(SourceMarks* marks) {
        marks_ = marks;
        marks->code.assign(marks->source.size(), SourceMarks::kNotCopied);
    }

  private:
    // Bytes copied unchanged are not appended one stretch at a time: they wait, from
    // `copyFrom_` on, until something else is written.
    Ended Write() {
        std::size_t& p = p_;
        while (p < sql_.size()) {
            p = NextStop(p);
            if (p == sql_.size()) break;
            if (scan_.PlaceholderRunAtStop(p)) runInBare_ = true;
            if (p >= WatchedAt()) {
                while (p > WatchedAt()) ++nextWatched_;
                if (p == WatchedAt()) {
                    code_.append(sql_, copyFrom_, p - copyFrom_);
                    Break(watched_[nextWatched_].entry, p);
                    code_.resize(lineStart_);  // the next piece's writer writes on from here
                    return Ended::AtPieceStart;
                }
            }
            const auto c = static_cast<unsigned char>(sql_[p]);
            const ByteClass kind = ByteClasses()[c];
            if (kind == kOrdinary) {  // the fast scan's candidates include these
                ++p;
                continue;
            }
            const int entry = kind == kKeywordLetter || c == ',' ? scan_.BreakAt(p) : -1;
            if (kind == kKeywordLetter && entry < 0) {
                ++p;
                continue;
            }
            if (entry < 0 && !ActsOn(p)) {
                ++p;
                continue;
            }
            NoteCopied(copyFrom_, p);
            code_.append(sql_, copyFrom_, p - copyFrom_);
            if (entry >= 0) {
                p = Break(static_cast<std::size_t>(entry), p);
            } else if (c == '\r' || c == '\n') {
                p = DropLineBreaks(p);
            } else if (c == '"') {
                p = CopyDoubleQuoted(p, failure_);
            } else if (c == '\'') {
                p = CopyRun(p, "'", Surrounding::InsideApostrophes, failure_);
            } else if (c == '[') {
                p = CopyRun(p, "]", Surrounding::Unquoted, failure_);
            } else if (c == '-') {
                p = CopyLineComment(p);
            } else if (c == '/') {
                p = CopyRun(p, "*/", Surrounding::Comment, failure_);
            } else {
                NoteWideBreak(sql_, p, code_.size());
                NoteCopied(p, p + 1);
                code_ += sql_[p++];
            }
            if (failure_) return Ended::Failed;
            copyFrom_ = p;
        }
        NoteCopied(copyFrom_, sql_.size());
        code_.append(sql_, copyFrom_, sql_.size() - copyFrom_);
        copyFrom_ = sql_.size();
        FlushBare();
        NoteLineEnd();
        return Ended::AtTextEnd;
    }

    std::size_t WatchedAt() const {
        return nextWatched_ < watched_.size() ? watched_[nextWatched_].at : SIZE_MAX;
    }

    // The state the writer before this piece leaves at its start: a break there has
    // ended the line, and this writer's text starts with the next line's lead.
    void StartAfterBreak(const PieceStart& start) {
        const bool comma = start.entry == kCommaEntry;
        code_.assign(breaks_[start.entry], (comma ? 1 : 0) + closing_.size());
        lineStart_ = 0;
        bareStart_ = opening_.size();
        unscanned_ = code_.size();  // the writer before scanned the lead with its break
        p_ = copyFrom_ = start.at + (comma ? 1 : KeywordTable()[start.entry].size());
    }

    // Where the line that `code` ends in begins: the first SQL line counts its lead too.
    static std::size_t LineStartOfEnd(std::string_view code) {
        const std::size_t lastBreak = code.rfind("\r\n");
        return lastBreak == std::string_view::npos ? 0 : lastBreak + 2;
    }

    bool NextIs(std::size_t p, char c) const { return p + 1 < sql_.size() && sql_[p + 1] == c; }

    // The next byte at or after p that the scan acts on.
    std::size_t NextStop(std::size_t p) { return scan_.Next(p); }

    // Whether the special byte at p, where no line breaks, asks for more than a copy: a
    // line break, a delimiter, a comment's start, a separator written as a ChrW piece.
    bool ActsOn(std::size_t p) const {
        switch (sql_[p]) {
            case '-':
                return NextIs(p, '-');
            case '/':
                return NextIs(p, '*');
            case ',':
                return false;
            case '\xC2':
            case '\xE2':
                return codePage_ == CodePage::None && WideBreakAt(sql_, p).length > 0;
            default:
                return true;
        }
    }

    std::size_t Break(std::size_t entry, std::size_t p) {
        const bool comma = entry == kCommaEntry;
        const std::size_t textEnd = code_.size() + (comma ? 1 : 0);  // the comma stays on the line
        code_ += breaks_[entry];
        // A keyword right after the piece is a word that follows whatever ends it.
        FlushBare(textEnd, !comma && p > 0 && sql_[p - 1] != '\r' && sql_[p - 1] != '\n');
        ScanLiterals();
        const std::size_t lineEnd = textEnd + closing_.size();
        longestLine_ = std::max(longestLine_, lineEnd - lineStart_);
        lineStart_ = lineEnd;
        bareStart_ = lineEnd + opening_.size();
        return p + (comma ? 1 : KeywordTable()[entry].size());
    }

    // What a break at each table entry writes: the comma, if it is one, the line's end,
    // the next line's start and the keyword.
    std::array<std::string, kKeywordCount> BreakTexts() const {
        std::array<std::string, kKeywordCount> texts;
        for (std::size_t i = 0; i < kKeywordCount; ++i) {
            texts[i] = i == kCommaEntry
                           ? "," + closing_ + opening_ + " "
                           : closing_ + opening_ + "  " + std::string(KeywordTable()[i]);
        }
        return texts;
    }

    // A run of line breaks outside any value is dropped; a space stands in its place
    // when it would otherwise glue two words together.
    std::size_t DropLineBreaks(std::size_t p) {
        std::size_t end = p;
        while (end < sql_.size() && (sql_[end] == '\r' || sql_[end] == '\n')) ++end;
        if (p > 0 && end < sql_.size() && !IsBlank(sql_[p - 1]) && !IsBlank(sql_[end]) &&
            scan_.BreakAt(end) < 0) {
            code_ += ' ';
        }
        return end;
    }

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

    // The first `closing` at or after `from`, found by its first byte (the library's
    // search for a text compares byte by byte).
    std::size_t Find(std::string_view closing, std::size_t from) const {
        for (;; ++from) {
            from = sql_.find(closing[0], from);
            if (from == std::string_view::npos || sql_.substr(from).starts_with(closing)) {
                return from;
            }
        }
    }

    // "value" comes out as ""value"": its delimiters doubled inside the literal.
    std::size_t CopyDoubleQuoted(std::size_t p, std::optional<std::string>& failure) {
        const std::size_t close = sql_.find('"', p + 1);
        if (close == std::string_view::npos) {
            failure = UnmatchedMessage("double quote", "\"", "\"", sql_, p);
            return sql_.size();
        }
        FlushBare();
        const std::string_view content = sql_.substr(p + 1, close - p - 1);
        if (finder_) finder_->OpenValue(code_.size(), '"');
        if (finder_ && IsBooleanValue(content, p, close)) finder_->AddBooleanValue(code_.size());
        code_ += "\"\"";
        AppendLiteralText(content, Surrounding::InsideDoubleQuotes, true);
        code_ += "\"\"";
        if (finder_) finder_->CloseValue(code_.size());
        bareStart_ = code_.size();
        return close + 1;
    }

    // "yyyy" standing as a word of its own: the Boolean placeholder.
    bool IsBooleanValue(std::string_view content, std::size_t open, std::size_t close) const {
        const bool wordBefore = open > 0 && IsWordByte(static_cast<unsigned char>(sql_[open - 1]));
        const bool wordAfter =
            close + 1 < sql_.size() && IsWordByte(static_cast<unsigned char>(sql_[close + 1]));
        return content.size() == 4 && MatchesFoldedAt(content, 0, "yyyy") && !wordBefore &&
               !wordAfter;
    }

    // An apostrophe-quoted value, a bracketed name or a /* comment */: copied through its
    // closing text.
    std::size_t CopyRun(std::size_t p, std::string_view closing, Surrounding where,
                        std::optional<std::string>& failure) {
        const std::size_t openLength = closing.size();
        const std::size_t close = Find(closing, p + openLength);
        if (close == std::string_view::npos) {
            failure = closing == "'"   ? UnmatchedMessage("apostrophe", "'", "'", sql_, p)
                      : closing == "]" ? UnmatchedMessage("bracket", "[", "]", sql_, p)
                                       : UnmatchedMessage("comment", "/*", "*/", sql_, p);
            return sql_.size();
        }
        FlushBare();
        // A bracketed name counts as a value too: with parameters a placeholder in one
        // makes the whole name a parameter, as Jet reads an unknown name.
        const bool value = finder_ && (closing == "'" || closing == "]");
        NoteCopied(p, p + 1);
        if (value) finder_->OpenValue(code_.size(), closing == "'" ? '\'' : '[');
        AppendLiteralText(sql_.substr(p, close + closing.size() - p), where, false);
        if (value) finder_->CloseValue(code_.size());
        bareStart_ = code_.size();
        return close + closing.size();
    }

    // "--" comments run to the end of their line; that line break is kept.
    std::size_t CopyLineComment(std::size_t p) {
        std::size_t end = p + 2;
        while (end < sql_.size() && sql_[end] != '\r' && sql_[end] != '\n') ++end;
        FlushBare();
        AppendLiteralText(sql_.substr(p, end - p), Surrounding::Comment, false);
        if (end < sql_.size()) {
            end = AppendLineBreakPiece(end);
            while (end < sql_.size() && (sql_[end] == '\r' || sql_[end] == '\n')) ++end;
        }
        bareStart_ = code_.size();
        return end;
    }

    // Copies text that belongs inside the literal: double quotes doubled, and each line
    // break written as a vbCrLf, vbCr or vbLf piece so that no literal spans lines.
    void AppendLiteralText(std::string_view text, Surrounding where, bool wholeQuotedValue) {
        // The literal is the SQL's own bytes (its quotes doubled, its line breaks made
        // pieces, neither of them placeholder bytes): where the fast scan knows that no
        // placeholder run starts in it, its pieces need no search.
        const auto at = static_cast<std::size_t>(text.data() - sql_.data());
        literalMayHoldRun_ = scan_.MayHoldRun(at, at + text.size());
        std::size_t pieceStart = code_.size();
        std::size_t from = 0;
        bool quoted = false;
        bool broken = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            while (i < text.size() && !kActsInLiteral[static_cast<unsigned char>(text[i])]) ++i;
            if (i == text.size()) break;
            const char c = text[i];
            if (MayStartWideBreak(c)) {
                NoteWideBreak(text, i, code_.size() + (i - from));
            } else if (c == '"') {
                code_.append(text, from, i + 1 - from);
                code_ += '"';
                from = i + 1;
                quoted = true;
            } else if (c == '\r' || c == '\n') {
                code_.append(text, from, i - from);
                SearchLiteralPiece(pieceStart, where, false, quoted);
                from = AppendLineBreakPiece(text, i);
                i = from - 1;
                pieceStart = code_.size();
                quoted = false;
                broken = true;
            }
        }
        code_.append(text, from);
        SearchLiteralPiece(pieceStart, where, wholeQuotedValue && !broken, quoted);
    }

    // A comment is never criteria: placeholders in it stay text.
    void SearchLiteralPiece(std::size_t pieceStart, Surrounding where, bool wholeQuotedValue,
                            bool quoted) {
        if (!finder_ || where == Surrounding::Comment) return;
        if (literalMayHoldRun_) {
            finder_->SearchPiece(code_, {pieceStart, code_.size()}, where, wholeQuotedValue);
        }
        if (quoted) finder_->SearchQuotedWord(code_, {pieceStart, code_.size()});
    }

    // Records where a U+0085, U+2028 or U+2029 at text[i] lands in the code. With a code
    // page, the literals are scanned whole instead (ScanLiterals).
    void NoteWideBreak(std::string_view text, std::size_t i, std::size_t codePos) {
        if (codePage_ == CodePage::None && WideBreakAt(text, i).length > 0) {
            chrW_.push_back(codePos);
        }
    }

    // With a code page, finds the characters it cannot hold in the literal text written
    // since the last scan: everything from the last line's opening quote, so each
    // character is decoded whole even when the writer copied it in two steps. The lead
    // of each line (the SQL variable's name twice) is code, not a literal: a ChrW piece
    // there would break the statement.
    void ScanLiterals() {
        if (codePage_ != CodePage::None) {
            // Past the end when the writer has cut its text back: nothing new to scan.
            std::size_t from = unscanned_ < code_.size() ? PastLead(unscanned_) : code_.size();
            while (from < code_.size()) {
                const std::size_t lineEnd = std::min(code_.find("\r\n", from), code_.size());
                FindChrWCharacters(code_, {from, lineEnd}, codePage_, chrW_);
                from = lineEnd == code_.size() ? lineEnd : PastLead(lineEnd + 2);
            }
        }
        unscanned_ = code_.size();
    }

    // `at` moved past the next line's lead when a line starts there with it.
    std::size_t PastLead(std::size_t at) const {
        const bool lineStart = at >= 2 && code_.compare(at - 2, 2, "\r\n") == 0;
        return lineStart && code_.compare(at, opening_.size(), opening_) == 0 ? at + opening_.size()
                                                                              : at;
    }

    std::size_t AppendLineBreakPiece(std::size_t p) { return AppendLineBreakPiece(sql_, p); }

    std::size_t AppendLineBreakPiece(std::string_view text, std::size_t p) {
        const LineBreakPiece piece = LineBreakPieceAt(text, p);
        code_ += piece.code;
        bareStart_ = code_.size();
        return p + piece.length;
    }

    // Called with the text up to the end of a line (its CR LF, if any, included).
    void NoteLineEnd() {
        ScanLiterals();
        longestLine_ = std::max(longestLine_, code_.size() - lineStart_);
        lineStart_ = code_.size();
    }

    void FlushBare() { FlushBare(code_.size(), false); }

    // The source bytes [from, to) are appended to the code as they are, from its end on.
    void NoteCopied(std::size_t from, std::size_t to) {
        if (!marks_) return;
        for (; nextMark_ < marks_->source.size() && marks_->source[nextMark_] < to; ++nextMark_) {
            const std::size_t at = marks_->source[nextMark_];
            marks_->code[nextMark_] =
                at >= from ? code_.size() + (at - from) : SourceMarks::kNotCopied;
        }
    }

    // Searches the bare text written since the last piece, up to `end`. The fast scan
    // tells where bare text may hold a placeholder; elsewhere the search is left out.
    void FlushBare(std::size_t end, bool wordFollows) {
        const bool mayHold = !Scan::kTellsRuns || runInBare_;
        runInBare_ = false;
        if (finder_ && end > bareStart_ && mayHold) {
            finder_->SearchPiece(code_, {bareStart_, end}, Surrounding::Unquoted, false,
                                 wordFollows);
        }
        bareStart_ = end;
    }

    std::string& code_;
    std::string_view sql_;
    std::string closing_;  // a line's closing quote, its line end and CR LF
    std::string opening_;  // the next line's prefix and opening quote
    std::array<std::string, kKeywordCount> breaks_;
    CodePage codePage_;
    PlaceholderFinder* finder_;
    Scan scan_;
    std::size_t bareStart_;
    std::size_t lineStart_;
    std::size_t unscanned_;  // where the literal text not yet scanned for ChrW starts
    std::size_t longestLine_ = 0;
    std::vector<std::size_t> chrW_;
    bool runInBare_ = false;  // a placeholder run starts in the bare text since the last piece
    bool literalMayHoldRun_ = true;  // of the literal being written
    std::size_t p_ = 0;              // where the writing goes on
    std::size_t copyFrom_ = 0;       // the first byte copied unchanged not yet appended
    std::optional<std::string> failure_;
    std::span<const PieceStart> watched_;  // later pieces' starts, in order
    std::size_t nextWatched_ = 0;          // the first of them not yet passed
    SourceMarks* marks_ = nullptr;
    std::size_t nextMark_ = 0;  // the first mark not yet passed
};

}  // namespace corvane::detail
