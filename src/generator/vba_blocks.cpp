#include "vba_blocks.h"

#include <string_view>

namespace corvane::detail {

namespace {

class Words {
  public:
    Words(const std::vector<VbaToken>& tokens, const VbaStatementReader& reader)
        : tokens_(tokens), reader_(reader) {}
    bool Is(std::size_t i, std::string_view lower) const {
        return i < tokens_.size() && tokens_[i].kind == VbaTokenKind::Name &&
               EqualsFolded(reader_.Text(tokens_[i]), lower);
    }
    bool IsSymbol(std::size_t i, char c) const {
        return i < tokens_.size() && tokens_[i].kind == VbaTokenKind::Symbol &&
               reader_.Text(tokens_[i]) == std::string_view(&c, 1);
    }
    bool IsProcedure(std::size_t i) const {
        return Is(i, "sub") || Is(i, "function") || Is(i, "property");
    }
    // "End With" as written, for messages.
    std::string Spelled(std::size_t count) const {
        std::string text;
        for (std::size_t i = 0; i < count && i < tokens_.size(); ++i) {
            if (i > 0) text += ' ';
            text += reader_.Text(tokens_[i]);
        }
        return text;
    }
    std::size_t Last() const { return tokens_.size() - 1; }
    std::size_t Offset() const { return tokens_.front().offset; }
    std::size_t Count(char c) const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < tokens_.size(); ++i) count += IsSymbol(i, c) ? 1 : 0;
        return count;
    }

  private:
    const std::vector<VbaToken>& tokens_;
    const VbaStatementReader& reader_;
};

}  // namespace

const char* VbaBlocks::NameOf(Kind kind) {
    switch (kind) {
        case Kind::If:
            return "If";
        case Kind::Select:
            return "Select Case";
        case Kind::For:
            return "For";
        case Kind::Do:
            return "Do";
        case Kind::While:
            return "While";
        case Kind::With:
            return "With";
    }
    return "";
}

BlockStatement VbaBlocks::Read(const std::vector<VbaToken>& tokens,
                               const VbaStatementReader& reader) {
    const Words words(tokens, reader);
    const BlockStatement block{true, false, std::nullopt};
    if (words.IsSymbol(0, '#')) return Compilation(tokens, reader);
    // "Else If x Then" opens an If of its own inside the Else branch.
    const std::size_t ifAt = words.Is(0, "else") && words.Is(1, "if") ? 1 : 0;
    if (words.Is(ifAt, "if")) {
        if (!words.Is(words.Last(), "then")) return {true, true, std::nullopt};
        Open(Kind::If);
        return block;
    }
    if (words.Is(0, "select")) {
        Open(Kind::Select);
        return block;
    }
    for (const auto& [word, kind] :
         {std::pair{"for", Kind::For}, std::pair{"do", Kind::Do}, std::pair{"while", Kind::While},
          std::pair{"with", Kind::With}}) {
        if (words.Is(0, word)) {
            Open(kind);
            return block;
        }
    }
    if (words.Is(0, "next")) {
        // Next j, i closes two loops.
        const std::size_t loops = tokens.size() > 1 ? words.Count(',') + 1 : 1;
        for (std::size_t i = 0; i < loops; ++i) {
            if (auto error = Close(Kind::For, words.Spelled(1), words.Offset())) {
                return {true, false, std::move(error)};
            }
        }
        return block;
    }
    if (words.Is(0, "loop"))
        return {true, false, Close(Kind::Do, words.Spelled(1), words.Offset())};
    if (words.Is(0, "wend")) {
        return {true, false, Close(Kind::While, words.Spelled(1), words.Offset())};
    }
    if (words.Is(0, "end")) {
        for (const auto& [word, kind] :
             {std::pair{"if", Kind::If}, std::pair{"select", Kind::Select},
              std::pair{"with", Kind::With}}) {
            if (words.Is(1, word)) {
                return {true, false, Close(kind, words.Spelled(2), words.Offset())};
            }
        }
        if (words.IsProcedure(1)) Reset();
        return block;  // End Type, End Enum and End itself open and close nothing here
    }
    const bool modified = words.Is(0, "private") || words.Is(0, "public") ||
                          words.Is(0, "friend") || words.Is(0, "global");
    if (words.IsProcedure(0) || (modified && words.IsProcedure(1))) {
        Reset();
        return block;
    }
    if (modified && (words.Is(1, "const") || words.Is(1, "declare") || words.Is(1, "type") ||
                     words.Is(1, "enum"))) {
        return block;
    }
    if (words.Is(0, "else") || words.Is(0, "elseif") || words.Is(0, "case") ||
        words.Is(0, "exit")) {
        return block;
    }
    return {};
}

// #If, #ElseIf, #Else, #End If, #Const.
BlockStatement VbaBlocks::Compilation(const std::vector<VbaToken>& tokens,
                                      const VbaStatementReader& reader) {
    const Words words(tokens, reader);
    if (words.Is(1, "if")) {
        compilation_.push_back(false);
    } else if ((words.Is(1, "elseif") || words.Is(1, "else")) && !compilation_.empty()) {
        if (!compilation_.back()) ++laterBranches_;
        compilation_.back() = true;
    } else if (words.Is(1, "end") && words.Is(2, "if") && !compilation_.empty()) {
        if (compilation_.back()) --laterBranches_;
        compilation_.pop_back();
    }
    return {true, false, std::nullopt};
}

void VbaBlocks::Open(Kind kind) {
    if (laterBranches_ > 0) return;
    open_.push_back(kind);
    if (kind != Kind::With) ++conditionalOpen_;
}

// A closer with no block open is let pass (code given without its beginning); one
// that closes another kind of block than the innermost open one leaves no way to tell
// which statements run, so it is an error.
std::optional<VbaReadError> VbaBlocks::Close(Kind kind, const std::string& closer,
                                             std::size_t offset) {
    if (laterBranches_ > 0 || open_.empty()) return std::nullopt;
    if (open_.back() != kind) {
        return VbaReadError{offset, closer + " does not close the " + NameOf(open_.back()) +
                                        " block that is open here"};
    }
    if (kind != Kind::With) --conditionalOpen_;
    open_.pop_back();
    return std::nullopt;
}

void VbaBlocks::Reset() {
    if (laterBranches_ > 0) return;
    open_.clear();
    conditionalOpen_ = 0;
}

}  // namespace corvane::detail
