#include <corvane/extract_sql.h>

#include <algorithm>
#include <new>
#include <optional>
#include <unordered_map>
#include <vector>

#include "extracted_text.h"
#include "joined_operands.h"
#include "out_of_memory.h"
#include "query_references.h"
#include "reference_variables.h"
#include "sql_statements.h"
#include "utf8.h"
#include "value_expression.h"
#include "vba_blocks.h"
#include "vba_tokens.h"

namespace corvane {

namespace {

using detail::EqualsFolded;
using detail::ExtractedText;
using detail::FoldedAscii;
using detail::VbaToken;
using detail::VbaTokenKind;

// The offset counts bytes from the start of the source. Run turns it into a line and column only
// when a failure is really returned.
struct Failure {
    std::size_t offset;
    std::string message;
};

constexpr const char* kInConditionalBlock =
    " is assigned inside an If, a Select Case or a loop, so its text depends on how the code "
    "runs";
constexpr const char* kInCompilationBranch =
    " is assigned inside an #If, so its text depends on how the code is compiled";

bool IsChrName(std::string_view name) {
    return EqualsFolded(name, "chr") || EqualsFolded(name, "chr$") || EqualsFolded(name, "chrw") ||
           EqualsFolded(name, "chrw$");
}

// Types by the character a name may carry instead of an As clause.
std::string TypeOfSuffix(std::string_view name) {
    // The results are in lower case, like the folded type names that Declarations takes from As
    // clauses. An empty name counts as having no suffix and gives "variant".
    switch (name.empty() ? '\0' : name.back()) {
        case '$':
            return "string";
        case '%':
            return "integer";
        case '@':
            return "currency";
        default:
            return "variant";
    }
}

class Extractor {
  public:
    Extractor(std::string_view source, std::string_view variableName)
        : source_(source), reader_(source), target_(FoldedAscii(variableName)) {
        // With no name given, both target fields stay empty until Assignment meets the first
        // variable that is assigned a string.
        if (!variableName.empty()) targetSpelling_ = std::string(variableName);
    }

    ExtractedSql Run() {
        CallerSetComments();
        std::vector<VbaToken> tokens;
        while (!failure_ && reader_.Next(tokens)) {
            Statement(tokens);
            conditionalLine_ = conditionalLine_ && reader_.EndedAtColon();
        }
        if (!failure_ && reader_.error()) {
            failure_ = Failure{reader_.error()->offset, reader_.error()->message};
        }
        if (!failure_ && !targetAssigned_) {
            failure_ =
                Failure{source_.size(),
                        target_.empty() ? std::string("no variable is assigned a string")
                                        : "the code never assigns a value to " + targetSpelling_};
        }
        ExtractedSql result;
        if (failure_) {
            const detail::TextPosition at = detail::PositionOf(source_, failure_->offset);
            result.line = at.line;
            result.column = at.column;
            result.error = "line " + std::to_string(at.line) + ", column " +
                           std::to_string(at.column) + ": " + failure_->message;
            return result;
        }
        result.ok = true;
        result.sql = value_.Render(types_, references_);
        result.variableName = targetSpelling_;
        return result;
    }

  private:
    std::string_view Text(const VbaToken& token) const { return reader_.Text(token); }

    bool IsSymbol(std::size_t i, char c) const {
        // The range check lets callers ask about tokens past the end of the statement and simply
        // get false.
        return i < tokens_->size() && (*tokens_)[i].kind == VbaTokenKind::Symbol &&
               Text((*tokens_)[i]) == std::string_view(&c, 1);
    }
    bool IsWord(std::size_t i, std::string_view lower) const {
        return i < tokens_->size() && (*tokens_)[i].kind == VbaTokenKind::Name &&
               EqualsFolded(Text((*tokens_)[i]), lower);
    }

    void Statement(const std::vector<VbaToken>& tokens) {
        tokens_ = &tokens;
        stringPiecesEnd_.reset();
        if (IsWord(0, "dim") || IsWord(0, "static") ||
            ((IsWord(0, "private") || IsWord(0, "public") || IsWord(0, "global")) &&
             !IsProcedureWord(1))) {
            Declarations(1);
            return;
        }
        if (TrackBlocks()) return;
        const std::size_t name = IsWord(0, "let") ? 1 : 0;
        if (name < tokens.size() && tokens[name].kind == VbaTokenKind::Name &&
            IsSymbol(name + 1, '=')) {
            Assignment(name, blocks_.Conditional() || conditionalLine_);
        }
    }

    bool IsProcedureWord(std::size_t i) const {
        return IsWord(i, "sub") || IsWord(i, "function") || IsWord(i, "property") ||
               IsWord(i, "const") || IsWord(i, "declare") || IsWord(i, "type") || IsWord(i, "enum");
    }

    // Follows the blocks the statement opens or closes. Returns true when the statement
    // is a block statement (nothing else to read in it), false otherwise. A one-line If
    // has its statements after Then and Else read as conditional.
    bool TrackBlocks() {
        detail::BlockStatement block = blocks_.Read(*tokens_, reader_);
        if (block.error) {
            if (!failure_) failure_ = Failure{block.error->offset, std::move(block.error->message)};
            return true;
        }
        if (block.oneLineIf) {
            conditionalLine_ = true;
            for (std::size_t i = 1; i + 1 < tokens_->size(); ++i) {
                if (IsWord(i, "then") || IsWord(i, "else")) ConditionalTail(i + 1);
            }
        }
        return block.isBlock;
    }

    void ConditionalTail(std::size_t start) {
        const std::size_t name = IsWord(start, "let") ? start + 1 : start;
        if (name < tokens_->size() && (*tokens_)[name].kind == VbaTokenKind::Name &&
            IsSymbol(name + 1, '=')) {
            Assignment(name, true);
        }
    }

    // Dim a As String, b, c$ ...: only the names and their types matter here.
    void Declarations(std::size_t i) {
        // "Dim a As String, b, c$" stores a as "string", b as "variant" and c as "string". Reading
        // stops quietly at the first thing that does not fit this form.
        const std::vector<VbaToken>& tokens = *tokens_;
        while (i < tokens.size()) {
            if (IsWord(i, "withevents")) ++i;
            if (i >= tokens.size() || tokens[i].kind != VbaTokenKind::Name) return;
            const std::string_view name = Text(tokens[i++]);
            // Array bounds are skipped up to the first closing parenthesis, so that an As clause
            // after them is still found.
            if (IsSymbol(i, '(')) {
                while (i < tokens.size() && !IsSymbol(i, ')')) ++i;
                ++i;
            }
            std::string type = TypeOfSuffix(name);
            if (IsWord(i, "as")) {
                ++i;
                if (IsWord(i, "new")) ++i;
                // Only the first token of the type is kept. For "As String * 20" that is "string",
                // and the rest is skipped up to the next comma.
                if (i < tokens.size()) type = FoldedAscii(Text(tokens[i]));
                while (i < tokens.size() && !IsSymbol(i, ',')) ++i;
            }
            std::string folded = FoldedAscii(name);
            // The type character is cut off, so c$ is filed under "c".
            if (folded.back() == '$' || folded.back() == '%' || folded.back() == '@') {
                folded.pop_back();
            }
            // emplace does not overwrite, so the first declaration of a name decides its type when
            // another procedure declares it again.
            types_.emplace(std::move(folded), std::move(type));
            if (!IsSymbol(i, ',')) return;
            ++i;
        }
    }

    // Whether a string piece stands at `from` or after it. A one-line If asks once per
    // Then and Else, so the place of the statement's last piece is found only once.
    bool HasStringPiece(std::size_t from) {
        if (!stringPiecesEnd_) {
            std::size_t end = tokens_->size();
            for (; end > 0; --end) {
                const VbaToken& token = (*tokens_)[end - 1];
                if (token.kind == VbaTokenKind::String) break;
                if (token.kind == VbaTokenKind::Name &&
                    (detail::VbTextConstant(Text(token)) || IsChrName(Text(token)))) {
                    break;
                }
            }
            stringPiecesEnd_ = end;
        }
        return from < *stringPiecesEnd_;
    }

    void Assignment(std::size_t nameIndex, bool conditional) {
        const VbaToken& nameToken = (*tokens_)[nameIndex];
        const std::string_view name = Text(nameToken);
        const std::size_t rhs = nameIndex + 2;
        // v = TempVars("x") holds a string literal but builds no text.
        if (target_.empty() && HasStringPiece(rhs) && !WholeReference(rhs)) {
            target_ = FoldedAscii(name);
            targetSpelling_ = std::string(name);
        }
        if (!target_.empty() && EqualsFolded(name, target_)) {
            if (conditional) {
                Fail(nameToken,
                     targetSpelling_ + (blocks_.InCompilationBranch() && !conditionalLine_
                                            ? kInCompilationBranch
                                            : kInConditionalBlock));
                return;
            }
            AssignTarget(rhs);
            return;
        }
        AssignOther(FoldedAscii(name), rhs, conditional);
    }

    void AssignTarget(std::size_t rhs) {
        // Set before the right side is read. In a first statement like "s = "a" & s", the inner s
        // then gives the still empty value_ instead of standing as a variable.
        targetAssigned_ = true;
        // s = s & ...: the common way to build a long text; appended in place.
        if (IsSelf(rhs, target_) && (rhs + 1 == tokens_->size() || IsSymbol(rhs + 1, '&'))) {
            // "s = s" changes nothing.
            if (rhs + 1 == tokens_->size()) return;
            if (rhs + 2 == tokens_->size()) {
                Fail((*tokens_)[rhs + 1], "nothing follows this &");
                return;
            }
            std::size_t i = rhs + 2;
            // Appending straight to value_ keeps long runs of "s = s & ..." from copying the whole
            // text each time. A failure may leave value_ half extended, but then it is never
            // rendered.
            Join(i, value_, 0, true);
            return;
        }
        // The right side may still read the old text, as in "s = "a" & s", so the new text is
        // built apart and replaces value_ only when it is complete.
        ExtractedText fresh;
        std::size_t i = rhs;
        if (Join(i, fresh, 0, true)) value_ = std::move(fresh);
    }

    // Other variables: their text is remembered when the code sets it plainly, so that
    // joining them in gives their text; otherwise they stand as markers.
    void AssignOther(std::string name, std::size_t rhs, bool conditional) {
        references_.erase(name);
        if (conditional) {
            known_.erase(name);
            return;
        }
        if (const std::optional<std::string> reference = WholeReference(rhs)) {
            known_.erase(name);
            references_[std::move(name)] = *reference;
            return;
        }
        ExtractedText fresh;
        std::size_t i = rhs;
        if (Join(i, fresh, 0, false)) {
            known_[std::move(name)] = std::move(fresh);
        } else {
            known_.erase(name);
        }
    }

    // The rest of the statement from token `rhs` on, when it is one reference of a query
    // to a form, a report or a TempVar (v = Forms![F]![C]).
    std::optional<std::string> WholeReference(std::size_t rhs) const {
        const std::vector<VbaToken>& tokens = *tokens_;
        if (rhs >= tokens.size()) return std::nullopt;
        const std::size_t begin = tokens[rhs].offset;
        const std::string_view text =
            source_.substr(begin, tokens.back().offset + tokens.back().length - begin);
        if (detail::ReferenceAt(text, 0) != text.size()) return std::nullopt;
        return std::string(text);
    }

    // "' The caller sets v to [Beginning Date]": the variable stands for that reference,
    // which the code cannot read itself. Comments are no statements, so they are looked
    // for line by line.
    void CallerSetComments() {
        const std::string_view comment = detail::kCallerSetsComment;
        for (std::size_t line = 0; line < source_.size();) {
            std::size_t end = source_.find_first_of("\r\n", line);
            if (end == std::string_view::npos) end = source_.size();
            std::size_t at = line;
            while (at < end && (source_[at] == ' ' || source_[at] == '\t')) ++at;
            if (source_.compare(at, comment.size(), comment) == 0) {
                const std::string_view rest =
                    source_.substr(at + comment.size(), end - at - comment.size());
                const std::size_t to = rest.find(" to ");
                const std::string_view reference =
                    to == std::string_view::npos ? std::string_view{} : rest.substr(to + 4);
                const bool bracketed = reference.size() > 2 && reference.front() == '[' &&
                                       reference.back() == ']' &&
                                       reference.find(']') == reference.size() - 1;
                if (!reference.empty() &&
                    (bracketed || detail::ReferenceAt(reference, 0) == reference.size())) {
                    references_[FoldedAscii(rest.substr(0, to))] = std::string(reference);
                }
            }
            line = end;
            while (line < source_.size() && (source_[line] == '\r' || source_[line] == '\n'))
                ++line;
        }
    }

    // A name followed by "(", "." or "!" is an element, a call or a member, not the variable's own
    // text.
    bool IsSelf(std::size_t i, const std::string& folded) const {
        return i < tokens_->size() && (*tokens_)[i].kind == VbaTokenKind::Name &&
               EqualsFolded(Text((*tokens_)[i]), folded) && !IsSymbol(i + 1, '(') &&
               !IsSymbol(i + 1, '.') && !IsSymbol(i + 1, '!');
    }

    // A failure while reading another variable's expression is no failure of the
    // extraction: that variable just has no known text.
    bool Fail(const VbaToken& at, std::string message, bool reported = true) {
        // The first reported failure is kept. With `reported` false nothing is recorded, and only
        // the false result tells the caller to give up.
        if (reported && !failure_) failure_ = Failure{at.offset, std::move(message)};
        return false;
    }
    bool FailAtEnd(std::string message, bool reported) {
        const VbaToken& last = tokens_->back();
        // An empty token just past the last one places the message where the missing part would
        // stand.
        const VbaToken end{last.kind, last.offset + last.length, 0};
        return Fail(end, std::move(message), reported);
    }

    // operand { & operand }, up to the end of the statement or, inside parentheses, the
    // closing one.
    bool Join(std::size_t& i, ExtractedText& into, int nesting, bool reported) {
        const std::vector<VbaToken>& tokens = *tokens_;
        while (true) {
            if (i >= tokens.size()) return FailAtEnd("an expression is missing here", reported);
            if (!Operand(i, into, nesting, reported)) return false;
            if (i >= tokens.size()) return true;
            // "a" + "b": hand-written code joins texts with + too.
            if (IsSymbol(i, '&') || IsSymbol(i, '+')) {
                if (++i >= tokens.size()) {
                    return Fail(tokens[i - 1], "nothing follows this &", reported);
                }
                continue;
            }
            if (nesting > 0 && IsSymbol(i, ')')) return true;
            const std::string_view found = Text(tokens[i]);
            return Fail(tokens[i],
                        "cannot read \"" + std::string(found) +
                            "\" here; texts are "
                            "joined with &",
                        reported);
        }
    }

    bool Operand(std::size_t& i, ExtractedText& into, int nesting, bool reported) {
        const VbaToken& token = (*tokens_)[i];
        switch (token.kind) {
            case VbaTokenKind::String: {
                std::string text;
                detail::AppendStringLiteralValue(text, Text(token));
                into.AppendText(text);
                ++i;
                return true;
            }
            case VbaTokenKind::Number:
                if (Text(token).find('.') != std::string_view::npos) {
                    return Fail(token,
                                "a number with a decimal point is written by the locale; "
                                "it is not read",
                                reported);
                }
                into.AppendText(Text(token));
                ++i;
                return true;
            case VbaTokenKind::Symbol:
                if (IsSymbol(i, '(')) {
                    // Join and Operand call each other for every open parenthesis, so this limit
                    // also bounds the depth of the recursion.
                    if (nesting >= kMaxExpressionNesting) {
                        return Fail(token,
                                    "expressions nested deeper than " +
                                        std::to_string(kMaxExpressionNesting) + " levels",
                                    reported);
                    }
                    ++i;
                    if (!Join(i, into, nesting + 1, reported)) return false;
                    if (!IsSymbol(i, ')')) return FailAtEnd("a \")\" is missing", reported);
                    ++i;
                    return true;
                }
                return Fail(token, "cannot read \"" + std::string(Text(token)) + "\" here",
                            reported);
            case VbaTokenKind::Name:
                return NameOperand(i, into, reported);
        }
        return false;
    }

    bool NameOperand(std::size_t& i, ExtractedText& into, bool reported) {
        const std::vector<VbaToken>& tokens = *tokens_;
        const VbaToken& first = tokens[i];
        std::size_t end = i + 1;  // a member chain: Me.txtName, Forms!f!Field
        while (end + 1 < tokens.size() && (IsSymbol(end, '.') || IsSymbol(end, '!')) &&
               tokens[end + 1].kind == VbaTokenKind::Name) {
            end += 2;
        }
        const std::string_view name = Text(first);
        if (IsSymbol(end, '(')) {
            if (end == i + 1 && IsChrName(name)) return ChrCall(i, into, reported);
            if (end == i + 1 && EqualsFolded(name, "pq")) return QuoteCall(i, into, reported);
            if (end == i + 1 && LocaleSafeCall(i, into)) return true;
            return CallValue(i, end, into, reported);
        }
        if (end == i + 1) {
            if (const auto constant = detail::VbTextConstant(name)) {
                into.AppendText(*constant);
                i = end;
                return true;
            }
            std::string folded = FoldedAscii(name);
            if (!target_.empty() && folded == target_ && targetAssigned_) {
                if (!AppendCopy(into, value_, first, reported)) return false;
            } else if (const auto known = known_.find(folded); known != known_.end()) {
                if (!AppendCopy(into, known->second, first, reported)) return false;
            } else {
                into.AppendVariable(std::move(folded), false);
            }
            i = end;
            return true;
        }
        const std::string_view chain = source_.substr(
            first.offset, tokens[end - 1].offset + tokens[end - 1].length - first.offset);
        into.AppendVariable(FoldedAscii(chain), false);
        i = end;
        return true;
    }

    // Any other call (Nz(x, 0), Format(d, "mm/dd/yyyy"), rs.Fields("x"), f(1)) is a value
    // of the code: it stands as a marker, by what is inside its escape and format wrappers.
    bool CallValue(std::size_t& i, std::size_t open, ExtractedText& into, bool reported) {
        const std::vector<VbaToken>& tokens = *tokens_;
        std::size_t past = detail::PastClosingParenthesis(reader_, tokens, open);
        while (past <= tokens.size()) {
            if (past + 1 < tokens.size() && (IsSymbol(past, '.') || IsSymbol(past, '!')) &&
                tokens[past + 1].kind == VbaTokenKind::Name) {
                past += 2;
            } else if (IsSymbol(past, '(')) {
                past = detail::PastClosingParenthesis(reader_, tokens, past);
            } else {
                break;
            }
        }
        if (past > tokens.size()) {
            return FailAtEnd("a \")\" is missing", reported);
        }
        const detail::JoinedOperand value = detail::ReadValue(reader_, tokens, i, past);
        const VbaToken& last = tokens[value.innerLast - 1];
        std::string name = FoldedAscii(
            source_.substr(tokens[value.innerFirst].offset,
                           last.offset + last.length - tokens[value.innerFirst].offset));
        if (value.wrapper == detail::ValueWrapper::DateFormat) types_.emplace(name, "date");
        if (value.wrapper == detail::ValueWrapper::TextOf) types_.emplace(name, "string");
        into.AppendVariable(std::move(name), value.wrapper == detail::ValueWrapper::QuoteEscape);
        i = past;
        return true;
    }

    // Code that joins a text into itself (s = s & s, over and over) doubles it with every
    // statement, so all copies together have a budget.
    bool AppendCopy(ExtractedText& into, const ExtractedText& from, const VbaToken& at,
                    bool reported) {
        const std::size_t bytes = from.Bytes();
        // Subtracting from the limit avoids an overflowing sum, and it cannot wrap because
        // copiedBytes_ never passes the limit. The check comes before the copy: 1 KiB doubled
        // twenty times would already be 1 GiB.
        if (bytes > kMaxCopiedTextBytes - copiedBytes_) {
            return Fail(at,
                        "the code builds more than " + std::to_string(kMaxCopiedTextBytes >> 20) +
                            " MiB of text",
                        reported);
        }
        copiedBytes_ += bytes;
        // "s = s & s" appends value_ to itself, so it is copied first and the source does not
        // change while it is being read.
        if (&into == &from) {
            const ExtractedText copy = from;
            into.AppendCopy(copy);
        } else {
            into.AppendCopy(from);
        }
        return true;
    }

    // The code a Chr call at tokens[i] gives: a whole decimal number or &H and hex
    // digits, between its parentheses. `next` is the token after the closing one.
    struct ChrCode {
        unsigned long code;  // capped just above U+10FFFF
        std::size_t next;
        std::size_t codeToken;  // where the code is written, for messages
    };
    // Expects the Chr name at i and its "(" at i + 1, which the callers have checked. Anything but
    // a single code between the parentheses, such as Chr(30 + 4), gives nullopt.
    std::optional<ChrCode> ReadChrCode(std::size_t i) const {
        const std::vector<VbaToken>& tokens = *tokens_;
        // Capping after every digit keeps a long number from overflowing. The cap is no valid code
        // point, so a number that reaches it is still rejected later.
        constexpr unsigned long kCap = 0x110000;
        unsigned long code = 0;
        if (i + 3 < tokens.size() && tokens[i + 2].kind == VbaTokenKind::Number &&
            IsSymbol(i + 3, ')') && Text(tokens[i + 2]).find('.') == std::string_view::npos) {
            for (char d : Text(tokens[i + 2])) {
                code = std::min(kCap, code * 10 + static_cast<unsigned long>(d - '0'));
            }
            return ChrCode{code, i + 4, i + 2};
        }
        // &HD83D: the tokens "&" and the name "HD83D".
        if (i + 4 < tokens.size() && IsSymbol(i + 2, '&') &&
            tokens[i + 3].kind == VbaTokenKind::Name && IsSymbol(i + 4, ')')) {
            const std::string_view hex = Text(tokens[i + 3]);
            // At least one digit has to follow the H. For H141 the loop gives 1, then 20, then
            // 321, which is U+0141.
            if (hex.size() < 2 || (hex[0] != 'H' && hex[0] != 'h')) return std::nullopt;
            for (char d : hex.substr(1)) {
                const int digit = HexDigitValue(d);
                if (digit < 0) return std::nullopt;
                code = std::min(kCap, code * 16 + static_cast<unsigned long>(digit));
            }
            return ChrCode{code, i + 5, i + 2};
        }
        return std::nullopt;
    }

    // Gives -1 for a character that is no hex digit, which makes the whole code unreadable.
    static int HexDigitValue(char d) {
        if (d >= '0' && d <= '9') return d - '0';
        const char folded = detail::FoldAscii(d);
        return folded >= 'a' && folded <= 'f' ? folded - 'a' + 10 : -1;
    }

    bool IsWideChr(std::size_t i) const {
        return i + 1 < tokens_->size() && (*tokens_)[i].kind == VbaTokenKind::Name &&
               (EqualsFolded(Text((*tokens_)[i]), "chrw") ||
                EqualsFolded(Text((*tokens_)[i]), "chrw$")) &&
               IsSymbol(i + 1, '(');
    }

    // Chr(34), Chr$(39), ChrW(233), ChrW(&H141): a character by its code; a character
    // above U+FFFF as the two halves of its surrogate pair, ChrW(&HD83D) & ChrW(&HDE00).
    bool ChrCall(std::size_t& i, ExtractedText& into, bool reported) {
        const std::vector<VbaToken>& tokens = *tokens_;
        const VbaToken& call = tokens[i];
        const bool wide = IsWideChr(i);
        const std::optional<ChrCode> read = ReadChrCode(i);
        if (!read) {
            return Fail(
                call,
                std::string(Text(call)) + " is read only with a whole decimal code or an &H code",
                reported);
        }
        // The code as written, for messages. `next` - 1 is the closing parenthesis, so `next` - 2
        // is the last token of the code, also when & and H141 are two tokens.
        const std::string written(source_.substr(
            tokens[i + 2].offset,
            tokens[read->next - 2].offset + tokens[read->next - 2].length - tokens[i + 2].offset));
        char32_t codePoint = static_cast<char32_t>(read->code);
        std::size_t next = read->next;
        const auto isHigh = [](unsigned long c) { return c >= 0xD800 && c <= 0xDBFF; };
        const auto isLow = [](unsigned long c) { return c >= 0xDC00 && c <= 0xDFFF; };
        // A high half takes the following ChrW call with it when that holds a low half. Otherwise
        // the lone half stays in codePoint and is refused below.
        if (wide && isHigh(read->code) && IsSymbol(next, '&') && IsWideChr(next + 1)) {
            if (const std::optional<ChrCode> low = ReadChrCode(next + 1); low && isLow(low->code)) {
                // For D83D and DE00 this is 10000 + (3D << 10) + 200 in hex, that is 10000 + F400
                // + 200 = 1F600.
                codePoint = 0x10000 + ((static_cast<char32_t>(read->code) - 0xD800) << 10) +
                            (static_cast<char32_t>(low->code) - 0xDC00);
                next = low->next;
            }
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (wide && (codePoint > 0x10FFFF || surrogate)) {
            return Fail(tokens[read->codeToken], "ChrW(" + written + ") is no character", reported);
        }
        if (!wide && codePoint > 127) {
            return Fail(tokens[read->codeToken],
                        std::string(Text(call)) + "(" + written +
                            ") depends on the system's code page; only codes 0 "
                            "to 127 are read (ChrW takes any character)",
                        reported);
        }
        std::string character;
        detail::AppendUtf8(character, codePoint);
        into.AppendText(character);
        // After a surrogate pair this lies past the second call, so the & between the halves is
        // not read again.
        i = next;
        return true;
    }

    // Past a variable's name chain (v, Me.txtName, Forms!f!Field) starting at `i`; `i`
    // itself when no name stands there.
    std::size_t PastVariable(std::size_t i) const {
        const std::vector<VbaToken>& tokens = *tokens_;
        if (i >= tokens.size() || tokens[i].kind != VbaTokenKind::Name) return i;
        std::size_t end = i + 1;
        while (end + 1 < tokens.size() && (IsSymbol(end, '.') || IsSymbol(end, '!')) &&
               tokens[end + 1].kind == VbaTokenKind::Name) {
            end += 2;
        }
        return end;
    }

    // `lower` is given without the "$", and both spellings match: "format" accepts Format( and
    // Format$(.
    bool IsCall(std::size_t i, std::string_view lower) const {
        const std::vector<VbaToken>& tokens = *tokens_;
        if (i + 1 >= tokens.size() || tokens[i].kind != VbaTokenKind::Name) return false;
        const std::string_view name = Text(tokens[i]);
        return (EqualsFolded(name, lower) || EqualsFolded(name, std::string(lower) + "$")) &&
               IsSymbol(i + 1, '(');
    }

    // Where a locale-safe call starting at tokens[i] holds its variable.
    struct LocaleSafeForm {
        std::size_t variable;  // the variable's first token
        std::size_t past;      // past the variable's last token
        std::size_t end;       // past the closing parenthesis
    };

    // Format$(v, "yyyy\-mm\-dd hh\:nn\:ss") and Trim$(Str$(v)): Corvane's locale-safe
    // forms of a date and of a decimal number; nullopt for any other call.
    std::optional<LocaleSafeForm> LocaleSafeAt(std::size_t i) const {
        const std::vector<VbaToken>& tokens = *tokens_;
        std::size_t variable = i + 2;
        std::size_t end = 0;  // past the closing parenthesis
        if (IsCall(i, "format")) {
            const std::size_t past = PastVariable(variable);
            if (past > variable && IsSymbol(past, ',') && past + 2 < tokens.size() &&
                tokens[past + 1].kind == VbaTokenKind::String && IsSymbol(past + 2, ')')) {
                std::string format;
                detail::AppendStringLiteralValue(format, Text(tokens[past + 1]));
                if (format == detail::kLocaleSafeDateFormat) end = past + 3;
            }
        } else if (IsCall(i, "trim") && IsCall(i + 2, "str")) {
            variable = i + 4;
            const std::size_t past = PastVariable(variable);
            if (past > variable && IsSymbol(past, ')') && IsSymbol(past + 1, ')')) end = past + 2;
        }
        if (end == 0) return std::nullopt;
        return LocaleSafeForm{variable, PastVariable(variable), end};
    }

    std::string_view Spanned(std::size_t first, std::size_t past) const {
        const std::vector<VbaToken>& tokens = *tokens_;
        return source_.substr(
            tokens[first].offset,
            tokens[past - 1].offset + tokens[past - 1].length - tokens[first].offset);
    }

    // A locale-safe call read as the variable itself. False, with nothing read, for any
    // other call.
    bool LocaleSafeCall(std::size_t& i, ExtractedText& into) {
        const std::optional<LocaleSafeForm> form = LocaleSafeAt(i);
        if (!form) return false;
        std::string name = FoldedAscii(Spanned(form->variable, form->past));
        if (IsCall(i, "format")) types_.emplace(name, "date");
        into.AppendVariable(std::move(name), false);
        i = form->end;
        return true;
    }

    // PQ(v, "'"): the quoting function of Corvane's "qqqq" criteria; v may stand in its
    // locale-safe form.
    bool QuoteCall(std::size_t& i, ExtractedText& into, bool reported) {
        const std::vector<VbaToken>& tokens = *tokens_;
        std::size_t first = i + 2;
        std::size_t past = PastVariable(first);
        std::size_t end = past;  // past the argument
        if (const std::optional<LocaleSafeForm> form = LocaleSafeAt(first)) {
            first = form->variable;
            past = form->past;
            end = form->end;
        }
        if (i + 2 >= tokens.size() || tokens[first].kind != VbaTokenKind::Name ||
            !IsSymbol(end, ',') || end + 2 >= tokens.size() ||
            tokens[end + 1].kind != VbaTokenKind::String || !IsSymbol(end + 2, ')')) {
            return Fail(tokens[i], "PQ is read only as PQ(variable, \"quote\")", reported);
        }
        into.AppendVariable(FoldedAscii(Spanned(first, past)), true);
        i = end + 3;
        return true;
    }

    std::string_view source_;
    detail::VbaStatementReader reader_;
    const std::vector<VbaToken>* tokens_ = nullptr;
    std::optional<std::size_t> stringPiecesEnd_;  // past the statement's last string piece
    std::string target_;  // folded; empty until the first string assignment names it
    std::string targetSpelling_;
    bool targetAssigned_ = false;
    ExtractedText value_;
    std::unordered_map<std::string, ExtractedText> known_;
    std::unordered_map<std::string, std::string> types_;  // folded name -> folded type
    // folded name -> the reference of a query it was assigned from
    std::unordered_map<std::string, std::string> references_;
    std::size_t copiedBytes_ = 0;  // taken from variables by AppendCopy so far
    detail::VbaBlocks blocks_;
    bool conditionalLine_ = false;  // the rest of a one-line If
    std::optional<Failure> failure_;
};

}  // namespace

ExtractedSql ExtractSql(std::string_view vbaSource, std::string_view variableName) {
    try {
        // Unnamed, the string the code runs is the query, not a piece of it (sWhere)
        // that is joined into it.
        if (variableName.empty()) {
            const detail::FoundCode found = detail::FindSqlStatements(vbaSource);
            if (!found.error && !found.found.empty()) {
                return Extractor(vbaSource, found.found.front().variable).Run();
            }
        }
        return Extractor(vbaSource, variableName).Run();
    } catch (const std::bad_alloc&) {
        // The reader's memory is given back by now, so the message itself fits.
        ExtractedSql result;
        result.outOfMemory = true;
        result.error = detail::OutOfMemoryWhileReading(vbaSource.size());
        return result;
    }
}

}  // namespace corvane
