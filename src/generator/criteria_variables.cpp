#include "criteria_variables.h"

#include <algorithm>
#include <cstring>

#include "utf8.h"
#include "value_expression.h"

namespace corvane::detail {

namespace {

constexpr std::size_t kSnippetLength = 30;

const std::string kAroundText = " & \"'\" & ";

// Automatic names grow within one placeholder kind (var3, var34, var345); a name that the
// procedure already declares grows again until it is new. A name that would pass the 255
// characters VBA takes starts again as "var" and the count.
std::string NextAutomaticName(std::string& automaticName, const SubstitutionState& state) {
    const std::string digits = std::to_string(state.variableTable->size());
    const auto grow = [&] {
        automaticName += digits;
        if (automaticName.size() > kMaxNameLength) automaticName = "var" + digits;
    };
    grow();
    while (state.declared.Contains(automaticName)) grow();
    return automaticName;
}

}  // namespace

bool InsideLongerName(std::string_view text, const Occurrence& occurrence) {
    if (occurrence.valueBegin == kNoValue || text[occurrence.valueBegin] != '[') return false;
    const std::size_t brackets = 2;
    return occurrence.valueEnd - occurrence.valueBegin >
           PlaceholderText(occurrence.kind).size() + brackets;
}

bool InsideQuotedValue(std::string_view text, const Occurrence& occurrence) {
    if (occurrence.valueBegin == kNoValue || text[occurrence.valueBegin] == '[') return false;
    // The Boolean's "yyyy" is a whole value of its own, quotes included.
    return occurrence.valueEnd - occurrence.valueBegin > PlaceholderText(occurrence.kind).size();
}

void AddEdit(std::vector<Edit>& edits, Edit edit) {
    const auto at =
        std::lower_bound(edits.begin(), edits.end(), edit.start,
                         [](const Edit& e, std::size_t start) { return e.start < start; });
    edits.insert(at, std::move(edit));
}

Replacement ReplacementFor(Placeholder kind, Surrounding where, std::string_view expression) {
    const PlaceholderKind& row = KindOf(kind);
    const std::string n(expression);
    if (row.join == JoinForm::Delimited) {
        if (row.delimiter.empty()) return {0, 0, "\" & " + n + " & \""};
        const std::string delimiter = "\"" + std::string(row.delimiter) + "\"";
        return {0, 0, "\" & " + delimiter + " & " + n + " & " + delimiter + " & \""};
    }
    // PQ is told the quote of the value the variable goes into: a double-quoted value's
    // own, or the apostrophes the code puts around it.
    const std::string quote = where == Surrounding::InsideDoubleQuotes ? "\"\"\"\"" : "\"'\"";
    const std::string value = row.join == JoinForm::QuotedText ? "PQ(" + n + "," + quote + ")" : n;
    switch (where) {
        case Surrounding::WholeQuotedValue:
            return {1, 1, kAroundText + value + kAroundText};
        case Surrounding::InsideDoubleQuotes:
        case Surrounding::InsideApostrophes:
            return {0, 0, "\" & " + value + " & \""};
        case Surrounding::Unquoted:
        case Surrounding::Comment:
            break;
    }
    return {0, 0, "\"" + kAroundText + value + kAroundText + "\""};
}

std::string SnippetBefore(std::string_view text, const std::vector<Edit>& edits, std::size_t pos) {
    // Walk back through the text as the edits made so far have left it, collecting the
    // snippet and the one character after it that the dialog does not show.
    std::vector<std::string_view> pieces;  // back to front
    std::size_t needed = kSnippetLength + 1;
    auto take = [&](std::string_view source) {
        std::size_t start = source.size();
        while (start > 0 && needed > 0) {
            start = PreviousCodePoint(source, start, 0);
            --needed;
        }
        pieces.push_back(source.substr(start));
    };
    auto next = std::lower_bound(edits.begin(), edits.end(), pos,
                                 [](const Edit& e, std::size_t p) { return e.start < p; });
    std::size_t cursor = pos;
    while (needed > 0) {
        if (next == edits.begin()) {
            take(text.substr(0, cursor));
            break;
        }
        const Edit& edit = *--next;
        take(text.substr(edit.end, cursor - edit.end));
        if (needed > 0) take(edit.insertion);
        cursor = edit.start;
    }
    std::string before;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) before += *it;
    before.resize(PreviousCodePoint(before, before.size(), 0));
    return before;
}

VariableRow AutomaticRow(Placeholder kind, std::string& automaticName,
                         const SubstitutionState& state) {
    return {NextAutomaticName(automaticName, state), std::string(KindOf(kind).automaticType)};
}

bool AddPlaceholderVariable(const Occurrence& occurrence, VariableRow row,
                            SubstitutionState& state) {
    if (state.variableTable->size() >= kMaxVariables) return false;
    // A name given again (the dialog cancelled twice) is the variable declared first:
    // its value is written, and handed to a parameter, as that variable's type.
    if (auto declaredType = state.declared.VariableType(row.variableName)) {
        row.typeName = std::move(*declaredType);
    }
    if (state.bound && !InsideLongerName(state.text, occurrence)) {
        state.bound->push_back({occurrence, state.variableTable->size()});
    } else {
        const Placeholder kind = occurrence.kind;
        Replacement replacement =
            ReplacementFor(kind, occurrence.where,
                           ValueExpression(kind, row.typeName, row.variableName, state.localeSafe,
                                           InsideQuotedValue(state.text, occurrence)));
        const std::size_t end = occurrence.start + PlaceholderText(kind).size();
        AddEdit(state.edits, {occurrence.start - replacement.dropBefore,
                              end + replacement.dropAfter, std::move(replacement.text)});
    }
    state.declared.AddVariable(row.variableName, row.typeName);
    state.variableTable->push_back(std::move(row));
    return true;
}

}  // namespace corvane::detail
