#include "assignment_lines.h"

#include <algorithm>

#include "long_lines.h"
#include "utf8.h"

namespace corvane::detail {

std::string AssignmentLines(std::string_view firstLead, std::string_view firstTail,
                            std::string_view continuationLead, std::vector<std::string> operands) {
    std::string lines;
    std::string line(firstLead);
    std::size_t length = CodePointCount(line);
    std::size_t tail = CodePointCount(firstTail);
    bool empty = true;
    const auto endLine = [&] {
        lines += line;
        lines += firstTail;
        lines += "\r\n";
        line = std::string(continuationLead);
        length = CodePointCount(line);
        firstTail = {};
        tail = 0;
        empty = true;
    };
    for (std::size_t i = 0; i < operands.size(); ++i) {
        std::string& operand = operands[i];
        const std::size_t joint = empty ? 0 : 3;
        const std::size_t size = CodePointCount(operand);
        if (length + joint + size + tail <= kMaxLineLength) {
            line += (empty ? "" : " & ") + operand;
            length += joint + size;
            empty = false;
            continue;
        }
        const std::size_t room = kMaxLineLength - std::min(kMaxLineLength, length + joint + tail);
        if (operand.front() != '"' || room < 8) {
            if (empty) {  // no cut can help: it stands alone, as long as it is
                line += operand;
                endLine();
                continue;
            }
            endLine();
            --i;
            continue;
        }
        // Cut the literal: as many characters as fit, then a closing quote.
        std::size_t cut = 1;
        for (std::size_t characters = 2; cut < operand.size() - 1;) {
            const std::size_t step =
                operand[cut] == '"' ? 2 : DecodeCodePointAt(operand, cut).length;
            if (characters + (operand[cut] == '"' ? 2 : 1) > room) break;
            characters += operand[cut] == '"' ? 2 : 1;
            cut += step;
        }
        line += (empty ? "" : " & ") + operand.substr(0, cut) + "\"";
        operand = "\"" + operand.substr(cut);
        endLine();
        --i;
    }
    if (!empty || lines.empty()) endLine();
    return lines;
}

// Every word of the query (a run of word characters), ASCII letters folded: a field or
// table a parameter's name matches would take its place, since Jet reads a bracketed
// name as a field before it reads it as a parameter.

}  // namespace corvane::detail
