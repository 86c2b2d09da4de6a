// Criteria variable substitution: each placeholder found in the SQL lines becomes a
// variable concatenated into the SQL string, with the delimiters its kind needs.
//
// Substitutions are collected as edits of the text the string builder made and applied
// in one pass at the end, so a build stays linear however many variables it makes, and
// text that a substitution inserted is never searched again.
#pragma once

#include <corvane/generator.h>
#include <corvane/vba_names.h>

#include <string>
#include <string_view>
#include <vector>

#include "byte_range.h"
#include "parallel_jobs.h"
#include "placeholders.h"

namespace corvane::detail {

// The most variables one build can make: their count is an unsigned 8-bit number.
inline constexpr std::size_t kMaxVariables = 255;

// Replace text[start, end) with `insertion`.
struct Edit {
    std::size_t start;
    std::size_t end;
    std::string insertion;
};

// Adds `edit` in its place among `edits`, which stay ordered by position.
void AddEdit(std::vector<Edit>& edits, Edit edit);

// One placeholder found in the SQL and the row of the variable table it was given.
struct BoundOccurrence {
    Occurrence occurrence;
    std::size_t row;
};

struct SubstitutionState {
    std::string_view text;  // the generated text before any substitution
    bool chooseVariableNames = false;
    bool localeSafe = false;  // values written the same in every locale (ValueExpression)
    // With query parameters, each placeholder is recorded here with its variable and the
    // markers are placed afterwards (PlanParameters); otherwise the variable is joined in.
    std::vector<BoundOccurrence>* bound = nullptr;
    std::vector<VariableRow>* variableTable = nullptr;
    std::vector<Edit> edits{};  // made so far, ordered by position
    // The names the procedure declares: the options' own and the variables made so far.
    DeclaredNames declared{};
};

// True when the occurrence is part of a longer bracketed name ([Order aaaa Date]): it is
// part of a column's name, which no query parameter can stand for, so it stays joined.
bool InsideLongerName(std::string_view text, const Occurrence& occurrence);

// True when the occurrence stands inside a longer quoted value ('x1111', "a""aaaa"""):
// the value's quotes take the place of a date's #s.
bool InsideQuotedValue(std::string_view text, const Occurrence& occurrence);

// The row of an occurrence's variable when the user does not choose names. Automatic
// names grow within one placeholder kind: `automaticName` starts as "var" for each kind.
VariableRow AutomaticRow(Placeholder kind, std::string& automaticName,
                         const SubstitutionState& state);

// Makes the variable `row` for one occurrence and replaces the occurrence (or, with query
// parameters, records it). Occurrences go left to right within a kind, the kinds in
// order. Returns false when the build has to stop (one variable more than a build can
// make).
bool AddPlaceholderVariable(const Occurrence& occurrence, VariableRow row,
                            SubstitutionState& state);

// The expression that stands for one occurrence, and how many characters around the
// placeholder it takes the place of. `expression` is the variable's (ValueExpression).
struct Replacement {
    std::size_t dropBefore;
    std::size_t dropAfter;
    std::string text;
};
Replacement ReplacementFor(Placeholder kind, Surrounding where, std::string_view expression);

// The text before a placeholder that its question shows: up to 30 characters ending one
// character before `pos`, with the edits already made taken into account.
std::string SnippetBefore(std::string_view text, const std::vector<Edit>& edits, std::size_t pos);

// How a long text's edits are applied: in a part per slot of `executor`, none shorter
// than 4 MiB.
PieceLayout DefaultEditLayout(Executor* executor = nullptr);

// Applies every edit to `text` (edits ordered by position, not overlapping), in place
// when no edit shortens the text, then in parts side by side as `layout` cuts the
// result. When `inserted` is given, it receives where each insertion stands in the
// result.
void ApplyEdits(std::string& text, const std::vector<Edit>& edits,
                std::vector<ByteRange>* inserted = nullptr,
                PieceLayout layout = DefaultEditLayout());

}  // namespace corvane::detail
