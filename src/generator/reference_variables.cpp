#include "reference_variables.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "literal_text.h"
#include "utf8.h"
#include "value_expression.h"

namespace corvane::detail {

namespace {

// The declaration of `key` in the pasted query's clause, if it has one.
const DeclaredParameter* DeclarationOf(const std::optional<ParametersClause>& clause,
                                       std::string_view key) {
    if (!clause) return nullptr;
    for (const DeclaredParameter& d : clause->declarations) {
        if (d.key == key) return &d;
    }
    return nullptr;
}

// The ranges of `source` that take the declarations of `used` out of its clause, in
// order: the whole clause when none is left, else each declaration with the comma that
// joins it to the next one kept (the last ones with the comma before them).
std::vector<ByteRange> DeclarationsTakenOut(const ParametersClause& clause,
                                            const std::unordered_set<std::string>& used) {
    const std::vector<DeclaredParameter>& items = clause.declarations;
    std::size_t lastKept = items.size();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (used.count(items[i].key) == 0) lastKept = i;
    }
    if (lastKept == items.size()) return {clause.whole};
    std::vector<ByteRange> out;
    for (std::size_t i = 0; i < lastKept; ++i) {
        if (used.count(items[i].key) != 0)
            out.push_back({items[i].item.begin, items[i + 1].item.begin});
    }
    if (lastKept + 1 < items.size()) {
        out.push_back({items[lastKept].item.end, items.back().item.end});
    }
    return out;
}

std::string WithoutRanges(std::string_view text, const std::vector<ByteRange>& ranges) {
    std::string out;
    std::size_t from = 0;
    for (const ByteRange& range : ranges) {
        out.append(text, from, range.begin - from);
        from = range.end;
    }
    out.append(text, from);
    return out;
}

// How a variable of `typeName` is joined into the SQL text: text through PQ between
// apostrophes, a date between number signs, a number bare (locale-safe, through Str$ when
// it has decimals). A Variant may hold anything: it is joined bare as it stands.
Placeholder JoinKindFor(std::string_view typeName) {
    if (typeName == "String") return Placeholder::Quoted;
    if (typeName == "Date") return Placeholder::Date;
    if (typeName == "Variant") return Placeholder::Boolean;
    return Placeholder::Number;
}

std::string CodeForm(std::string_view text) {
    std::string out;
    for (const char c : text) {
        out += c;
        if (c == '"') out += '"';
    }
    return out;
}

// `base`, or with a number after it where the procedure declares it already: each
// reference has a variable of its own, which is assigned from it.
std::string NewName(const std::string& base, const DeclaredNames& declared) {
    std::string name = base;
    for (int suffix = 2; declared.Contains(name); ++suffix) {
        const std::string tail = "_" + std::to_string(suffix);
        name = base.substr(0, SkipCodePoints(base, 0, kMaxNameLength - tail.size())) + tail;
    }
    return name;
}

}  // namespace

// Whether the code page holds every character of `text` as it is.
bool Writable(std::string_view text, CodePage page) {
    std::vector<std::size_t> chrW;
    FindChrWCharacters(text, {0, text.size()}, page, chrW);
    return chrW.empty();
}

namespace {

// How a form, report or TempVar reference is written for DAO, which keeps it in the SQL:
// as the query's own clause declares it (with DAO the query is kept as pasted), else as
// it is first used.
std::string DaoSpelling(const QueryReferences& references, const ReferenceVariable& variable) {
    if (const DeclaredParameter* declared = DeclarationOf(references.clause, variable.key)) {
        const std::string_view written =
            std::string_view(references.sql).substr(declared->name.begin, declared->name.size());
        if (Writable(written, references.page)) return std::string(written);
    }
    return variable.text;
}

// The name DAO knows a parameter by: a declared prompt's without its brackets, any other
// as the SQL spells it.
std::string DaoParameterName(const QueryReferences& references, const ReferenceVariable& variable) {
    if (variable.kind == ReferenceKind::Prompt) return variable.ownName;
    return DaoSpelling(references, variable);
}

const VariableType& TypeOfRow(const VariableRow& row) {
    const VariableType* type = VariableTypeOf(row.typeName);
    return type ? *type : *VariableTypeOf("Variant");
}

}  // namespace

QueryReferences ReadQueryReferences(std::string_view source, bool keepDeclarations, CodePage page) {
    QueryReferences references;
    references.page = page;
    references.clause = ReadParametersClause(source);
    const std::vector<DeclaredParameter> none;
    const std::vector<DeclaredParameter>& declarations =
        references.clause ? references.clause->declarations : none;
    const std::size_t bodyStart = references.clause ? references.clause->whole.end : 0;
    const auto find = [&](std::string_view sql, std::size_t from) {
        std::vector<FoundReference> found = FindReferences(sql, from, declarations);
        std::erase_if(found, [&](const FoundReference& f) {
            return !Writable(sql.substr(f.at.begin, f.at.size()), page);
        });
        return found;
    };
    references.found = find(source, bodyStart);
    if (keepDeclarations || !references.clause || references.found.empty()) {
        references.sql = std::string(source);
        return references;
    }
    std::unordered_set<std::string> used;
    for (const FoundReference& f : references.found) used.insert(f.key);
    const std::vector<ByteRange> out = DeclarationsTakenOut(*references.clause, used);
    references.sql = WithoutRanges(source, out);
    std::size_t removed = 0;
    for (const ByteRange& range : out) removed += range.size();
    references.found = find(references.sql, bodyStart - removed);
    return references;
}

SourceMarks ReferenceMarks(const QueryReferences& references) {
    SourceMarks marks;
    for (const FoundReference& f : references.found) marks.source.push_back(f.at.begin);
    return marks;
}

void PlaceReferences(QueryReferences& references, const SourceMarks& marks, std::string_view code) {
    std::unordered_map<std::string, std::size_t> byKey;
    for (std::size_t i = 0; i < references.found.size(); ++i) {
        const FoundReference& f = references.found[i];
        const std::string_view text =
            std::string_view(references.sql).substr(f.at.begin, f.at.size());
        const std::string written = CodeForm(text);
        const std::size_t at = marks.code[i];
        if (at == SourceMarks::kNotCopied || code.compare(at, written.size(), written) != 0) {
            continue;  // not where it was looked for: it stays text
        }
        const auto [entry, added] = byKey.try_emplace(f.key, references.variables.size());
        if (added) {
            const DeclaredParameter* declared = DeclarationOf(references.clause, f.key);
            references.variables.push_back(
                {f.kind, f.key, std::string(text), f.name,
                 declared ? VariableTypeForJet(declared->typeText) : "Variant",
                 declared != nullptr});
        }
        references.uses.push_back({{at, at + written.size()}, entry->second});
    }
}

VariableRow SuggestedRow(const QueryReferences& references, const ReferenceVariable& variable,
                         const SubstitutionState& state) {
    return {NewName(SuggestedVariableName(variable.ownName, variable.typeName,
                                          references.page != CodePage::None),
                    state.declared),
            variable.typeName};
}

std::size_t FirstUse(const QueryReferences& references, const ReferenceVariable& variable) {
    const auto first = std::find_if(
        references.uses.begin(), references.uses.end(),
        [&](const ReferenceUse& use) { return &references.variables[use.variable] == &variable; });
    return first->code.begin;
}

VariableRow ChosenRow(VariableAnswer answer, const SubstitutionState& state) {
    return {NewName(answer.name, state.declared), std::move(answer.typeName)};
}

bool AddReferenceVariable(ReferenceVariable& variable, VariableRow row, SubstitutionState& state) {
    if (state.variableTable->size() >= kMaxVariables) return false;
    variable.row = state.variableTable->size();
    state.declared.AddVariable(row.variableName, row.typeName);
    state.variableTable->push_back(std::move(row));
    return true;
}

void JoinReferenceUses(const QueryReferences& references, SubstitutionState& state) {
    if (state.bound) return;
    for (const ReferenceUse& use : references.uses) {
        const VariableRow& row = (*state.variableTable)[references.variables[use.variable].row];
        const Placeholder kind = JoinKindFor(row.typeName);
        Replacement replacement =
            ReplacementFor(kind, Surrounding::Unquoted,
                           ValueExpression(kind, row.typeName, row.variableName, state.localeSafe));
        AddEdit(state.edits, {use.code.begin, use.code.end, std::move(replacement.text)});
    }
}

std::string ReferenceValueLines(const QueryReferences& references,
                                const std::vector<VariableRow>& rows, HostKind host) {
    std::string lines;
    for (const ReferenceVariable& variable : references.variables) {
        const std::string& name = rows[variable.row].variableName;
        const bool readable =
            variable.kind != ReferenceKind::Prompt && host != HostKind::VisualBasic;
        lines += readable ? "    " + name + " = " + variable.text + "\r\n"
                          : "    " + std::string(kCallerSetsComment) + name + " to " +
                                variable.text + "\r\n";
    }
    return lines;
}

std::vector<ByteRange> ReferenceUseRanges(const QueryReferences& references) {
    std::vector<ByteRange> ranges;
    for (const ReferenceUse& use : references.uses) ranges.push_back(use.code);
    return ranges;
}

std::vector<Edit> ReferenceRanges(const QueryReferences& references) {
    std::vector<Edit> ranges;
    for (const ReferenceUse& use : references.uses)
        ranges.push_back({use.code.begin, use.code.end, ""});
    return ranges;
}

std::vector<Edit> DaoSpellingEdits(const QueryReferences& references, std::string_view code) {
    std::vector<Edit> edits;
    for (const ReferenceUse& use : references.uses) {
        const ReferenceVariable& variable = references.variables[use.variable];
        if (variable.kind == ReferenceKind::Prompt) continue;  // a name, in any letter case
        std::string written = CodeForm(DaoSpelling(references, variable));
        if (code.substr(use.code.begin, use.code.size()) == written) continue;
        edits.push_back({use.code.begin, use.code.end, std::move(written)});
    }
    return edits;
}

void AddReferenceParameters(const QueryReferences& references, const std::vector<VariableRow>& rows,
                            ParameterStyle style, ParameterPlan& plan) {
    if (style == ParameterStyle::DAO) {
        for (const ReferenceVariable& variable : references.variables) {
            const VariableRow& row = rows[variable.row];
            plan.named.push_back({DaoParameterName(references, variable),
                                  {row.variableName},
                                  &TypeOfRow(row),
                                  CodeForm(DaoSpelling(references, variable)),
                                  variable.declaredByQuery});
        }
        return;
    }
    // ADO binds by position: the uses go among the placeholders' markers.
    std::vector<std::pair<Edit, QueryParameter>> all;
    for (std::size_t i = 0; i < plan.markers.size(); ++i) {
        all.emplace_back(std::move(plan.markers[i]), std::move(plan.uses[i]));
    }
    for (const ReferenceUse& use : references.uses) {
        const VariableRow& row = rows[references.variables[use.variable].row];
        // Jet and ACE take no adVariant parameter, and nothing tells what a form's
        // control holds: a Variant goes as text, which Jet converts where it compares.
        const VariableType* type =
            row.typeName == "Variant" ? VariableTypeOf("String") : &TypeOfRow(row);
        all.emplace_back(Edit{use.code.begin, use.code.end, "?"},
                         QueryParameter{row.variableName, {row.variableName}, type});
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first.start < b.first.start; });
    plan.markers.clear();
    plan.uses.clear();
    for (auto& [marker, use] : all) {
        plan.markers.push_back(std::move(marker));
        plan.uses.push_back(std::move(use));
    }
}

}  // namespace corvane::detail
