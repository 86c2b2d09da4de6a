// The blocks a VBA statement opens and closes, as far as reading string-building code
// needs them: whether a statement runs on every pass through the procedure or only on
// some (inside an If, a Select Case, a loop or a branch of conditional compilation).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vba_tokens.h"

namespace corvane::detail {

struct BlockStatement {
    bool isBlock = false;    // a block statement: nothing else in it to read
    bool oneLineIf = false;  // If ... Then statement [Else statement], all on its line
    std::optional<VbaReadError> error;
};

class VbaBlocks {
  public:
    BlockStatement Read(const std::vector<VbaToken>& tokens, const VbaStatementReader& reader);

    // Whether a statement read now runs only on some passes.
    bool Conditional() const { return conditionalOpen_ > 0 || !compilation_.empty(); }
    // Whether that is because of an #If (its branches are chosen when the code compiles).
    bool InCompilationBranch() const { return !compilation_.empty(); }

  private:
    enum class Kind : std::uint8_t { If, Select, For, Do, While, With };
    static const char* NameOf(Kind kind);

    BlockStatement Compilation(const std::vector<VbaToken>& tokens,
                               const VbaStatementReader& reader);
    void Open(Kind kind);
    std::optional<VbaReadError> Close(Kind kind, const std::string& closer, std::size_t offset);
    void Reset();

    std::vector<Kind> open_;
    std::size_t conditionalOpen_ = 0;  // the open blocks other than With
    // Per open #If: whether its #ElseIf or #Else branch is being read. The blocks of
    // those branches are not counted, so that only one branch's blocks are followed.
    std::vector<bool> compilation_;
    std::size_t laterBranches_ = 0;
};

}  // namespace corvane::detail
