// A statement that joins operands with &, kept within the VBA editor's line limit: what
// does not fit on its first line goes on in further assignments that join the rest on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::detail {

// The statement `firstLead` operands `firstTail`, on lines of at most kMaxLineLength
// characters, each ending with CR LF: what does not fit goes on after `continuationLead`
// ("v = v & "). A literal operand too long for the room left is cut, never inside a
// doubled quote or a code point; any other operand too long stands alone on its line.
std::string AssignmentLines(std::string_view firstLead, std::string_view firstTail,
                            std::string_view continuationLead, std::vector<std::string> operands);

}  // namespace corvane::detail
