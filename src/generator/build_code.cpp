#include <corvane/generator.h>
#include <corvane/vba_names.h>
#include <corvane/wildcards.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <optional>
#include <span>

#include "chrw_piece.h"
#include "criteria_variables.h"
#include "declarations.h"
#include "long_lines.h"
#include "out_of_memory.h"
#include "placeholders.h"
#include "procedure_template.h"
#include "query_parameters.h"
#include "query_references.h"
#include "reference_variables.h"
#include "sql_lines.h"
#include "utf8.h"

namespace corvane {

namespace {

constexpr std::string_view kDefaultSqlVariable = "sSQL";
constexpr std::string_view kIndent = "    ";  // before every line inside the procedure
// Bytes reserved beyond twice the SQL's size: the head and tail lines and a few pieces.
constexpr std::size_t kReservedSlack = 4096;

std::string LineEndFor(const GenerationOptions& o) {
    std::string lineEnd;
    if (o.extraSpace) lineEnd += "&\" \"";
    if (o.lineFeed) lineEnd += " & vbCrLf";
    return lineEnd;
}

// Substitution and ChrW pieces lengthen only the lines they inserted into: true when one
// of them has grown past the limit a line. Each line is measured once.
bool AnyLongLineAround(std::string_view text, std::span<const detail::ByteRange> inserted,
                       std::size_t sqlBegin) {
    std::size_t measuredUpTo = 0;  // the end of the last line measured
    for (const detail::ByteRange& piece : inserted) {
        if (piece.begin < sqlBegin || piece.begin < measuredUpTo) continue;  // above, or measured
        const std::size_t lineStart = text.rfind("\r\n", piece.begin);
        const std::size_t lineEnd = text.find("\r\n", piece.end);
        if (lineEnd - (lineStart == std::string_view::npos ? 0 : lineStart + 2) >
            detail::kMaxLineLength) {
            return true;
        }
        measuredUpTo = lineEnd;
    }
    return false;
}

// The edits that write each character at `positions` of the code as its ChrW piece.
std::vector<detail::Edit> ChrWEdits(std::string_view code, std::span<const std::size_t> positions) {
    std::vector<detail::Edit> edits;
    edits.reserve(positions.size());
    for (std::size_t at : positions) {
        const detail::DecodedCodePoint character = detail::DecodeCodePointAt(code, at);
        edits.push_back({at, at + character.length, detail::ChrWLiteralPiece(character.codePoint)});
    }
    return edits;
}

// Joins two lists of edits, each ordered by position, into one.
std::vector<detail::Edit> Merged(std::vector<detail::Edit> a, std::vector<detail::Edit> b) {
    if (b.empty()) return a;
    std::vector<detail::Edit> out;
    out.reserve(a.size() + b.size());
    std::merge(std::make_move_iterator(a.begin()), std::make_move_iterator(a.end()),
               std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()),
               std::back_inserter(out),
               [](const detail::Edit& x, const detail::Edit& y) { return x.start < y.start; });
    return out;
}

// What substituting the placeholders and declaring their variables came to.
struct Substitution {
    std::optional<std::string> failure;  // the message when the build is abandoned
    std::vector<detail::Edit> edits;     // ordered by position
    std::size_t bytesAboveSql = 0;       // how far the declarations move the SQL lines down
};

// Substitutes the placeholders `found` and adds the declarations, as edits of `code`
// (whose SQL lines start at `sqlBegin`).
Substitution InsertVariables(std::string_view code, bool dimVariables,
                             const detail::PlaceholderFinder& found,
                             detail::SubstitutionState& state, std::size_t sqlBegin,
                             detail::QueryReferences* references) {
    for (const detail::PlaceholderKind& kind : detail::PlaceholderKinds()) {
        if (!detail::InsertCriteriaVariables(kind.kind, found.Found(kind.kind), state)) {
            return {std::string(kFormattingVariablesError), {}};
        }
    }
    if (references && !detail::MakeReferenceVariables(*references, state)) {
        return {std::string(kFormattingVariablesError), {}};
    }
    std::size_t bytesAboveSql = 0;
    const std::vector<VariableRow>& rows = *state.variableTable;
    if (dimVariables && !rows.empty()) {
        const auto point = detail::DeclarationPoint(code);
        if (!point) return {std::string(kDimensioningVariablesError), {}};
        std::string block = detail::DeclarationBlock(rows);
        if (*point <= sqlBegin) bytesAboveSql = block.size();
        detail::AddEdit(state.edits, {*point, *point, std::move(block)});
    }
    return {std::nullopt, std::move(state.edits), bytesAboveSql};
}

// Drops the edits that fall inside a marker's range: the marker replaces that text whole.
std::vector<detail::Edit> OutsideMarkers(std::vector<detail::Edit> edits,
                                         const std::vector<detail::Edit>& markers) {
    if (markers.empty()) return edits;
    std::erase_if(edits, [&](const detail::Edit& edit) {
        const auto after = std::upper_bound(
            markers.begin(), markers.end(), edit.start,
            [](std::size_t start, const detail::Edit& marker) { return start < marker.start; });
        return after != markers.begin() && edit.start < std::prev(after)->end;
    });
    return edits;
}

}  // namespace

const BuildResult& Generator::BuildCode(std::string_view sqlSource,
                                        const GenerationOptions& options, BuildPrompts& prompts) {
    // The new text is written into the old one's memory, which is already in place.
    std::string reused = std::move(last_.text);
    reused.clear();
    last_ = {};
    last_ = Build(sqlSource, options, prompts, std::move(reused));
    return last_;
}

BuildResult Generator::Build(std::string_view sqlSource, const GenerationOptions& given,
                             BuildPrompts& prompts, std::string code) {
    try {
        GenerationOptions options = WithNamesFilledIn(given);
        options.parameters = EffectiveParameters(options);
        const std::string sqlName =
            options.sqlVariable.empty() ? std::string(kDefaultSqlVariable) : options.sqlVariable;
        const std::string assignment = std::string(kIndent) + sqlName + " = ";
        const std::string continuationPrefix = assignment + sqlName + " &";
        const std::string lineEnd = LineEndFor(options);

        code += detail::HeadLines(options, sqlName);
        // Room for the usual growth of the text; pages never written cost nothing.
        code.reserve(code.size() + 2 * sqlSource.size() + kReservedSlack);
        std::size_t sqlBegin = code.size();
        code += assignment + "\"";
        detail::PlaceholderFinder finder(detail::kMaxVariables + 1);
        const detail::SqlLineStyle style{continuationPrefix, lineEnd, options.codePage};
        std::optional<detail::QueryReferences> references;
        detail::SourceMarks marks;
        if (options.references && options.insertVariables) {
            // With DAO parameters the references stay in the SQL, declared in its clause.
            references = detail::ReadQueryReferences(
                sqlSource, options.parameters == ParameterStyle::DAO, options.codePage);
            marks = detail::ReferenceMarks(*references);
        }
        const std::string_view sql = references ? std::string_view(references->sql) : sqlSource;
        detail::SqlLinesWritten lines = detail::AppendSqlLines(
            code, sql, style, options.insertVariables ? &finder : nullptr, detail::SqlScan::Fast,
            detail::DefaultPieceLayout(executor_), marks.source.empty() ? nullptr : &marks);
        if (lines.failure && sql != sqlSource) {
            // The message tells a place in the query as it was pasted.
            code.resize(sqlBegin);
            code += assignment + "\"";
            lines = detail::AppendSqlLines(code, sqlSource, style, nullptr, detail::SqlScan::Fast,
                                           detail::DefaultPieceLayout(executor_));
        }
        if (lines.failure) {
            prompts.ShowError(*lines.failure);
            detail::ApplyEdits(code, ChrWEdits(code, lines.chrWCharacters), nullptr,
                               detail::DefaultEditLayout(executor_));
            return {BuildOutcome::Failed, std::move(code), std::move(*lines.failure), {}};
        }

        // Patterns go into the wildcards of the engine mode the library runs: a pattern
        // of the other set matches nothing there. The placeholders are already found, on
        // the text as pasted; the text keeps its length.
        if (const auto library = LibraryWildcards(options.dataLibrary)) {
            detail::TranslateLikeWildcardsInLines(code, sqlBegin, options.wildcards, *library);
        }
        std::vector<VariableRow> variables;
        std::vector<detail::Edit> edits = ChrWEdits(code, lines.chrWCharacters);
        std::string parameterSetup;
        if (references) {
            detail::PlaceReferences(*references, marks, code);
            // A placeholder inside a reference is part of the name it reads.
            finder.DropWithin(detail::ReferenceUseRanges(*references));
        }
        if (options.insertVariables) {
            std::vector<detail::BoundOccurrence> bound;
            const bool parameters = options.parameters != ParameterStyle::None;
            detail::SubstitutionState state{.text = code,
                                            .chooseVariableNames = options.chooseVariableNames,
                                            .localeSafe = options.localeSafe,
                                            .bound = parameters ? &bound : nullptr,
                                            .prompts = &prompts,
                                            .variableTable = &variables,
                                            .variableSnippet = &variableSnippet_,
                                            .chosenVariableName = &chosenVariableName_,
                                            .declared = DeclaredNames(options)};
            detail::QueryReferences* referring =
                references && !references->variables.empty() ? &*references : nullptr;
            Substitution substitution =
                InsertVariables(code, options.dimVariables, finder, state, sqlBegin, referring);
            if (substitution.failure) {
                prompts.ShowError(*substitution.failure);
                return {BuildOutcome::Abandoned, "", std::move(*substitution.failure),
                        std::move(variables)};
            }
            std::vector<detail::Edit> substituted = std::move(substitution.edits);
            if (parameters) {
                detail::ParameterPlan plan = detail::PlanParameters(
                    code, sqlSource, std::move(bound), variables, options.parameters,
                    options.localeSafe, options.codePage);
                if (referring) {
                    detail::AddReferenceParameters(*referring, variables, options.parameters, plan);
                    if (options.parameters == ParameterStyle::DAO) {
                        for (detail::Edit& edit : detail::DaoSpellingEdits(*referring, code))
                            detail::AddEdit(substituted, std::move(edit));
                    }
                }
                if (options.parameters == ParameterStyle::ADO && !plan.markers.empty() &&
                    detail::HoldsBareQuestionMark(sqlSource)) {
                    std::string message(kOwnQuestionMarkError);
                    prompts.ShowError(message);
                    return {BuildOutcome::Abandoned, "", std::move(message), std::move(variables)};
                }
                edits = OutsideMarkers(std::move(edits), plan.markers);
                for (const detail::Edit& marker : plan.markers)
                    detail::AddEdit(substituted, marker);
                // The PARAMETERS clause takes the first line; the query continues after it.
                // A clause of the query's own takes the build's declarations first.
                const std::string firstLead = assignment + "\"";
                const auto own = detail::OwnParametersClause(code, sqlBegin + firstLead.size());
                std::string clause = detail::ParametersClauseLines(
                    plan, firstLead, continuationPrefix + "\"", lineEnd, own.has_value());
                if (!clause.empty() && detail::StartsWithParametersKeyword(sqlSource) &&
                    (!own || !detail::ReadParametersClause(sqlSource))) {
                    // Joined to a clause that cannot be read, the declarations would make
                    // it worse; put before it, they would make a second one.
                    std::string message(kUnreadableParametersClauseError);
                    prompts.ShowError(message);
                    return {BuildOutcome::Abandoned, "", std::move(message), std::move(variables)};
                }
                if (!clause.empty()) {
                    detail::AddEdit(substituted,
                                    {sqlBegin, own.value_or(sqlBegin + firstLead.size()),
                                     std::move(clause) + continuationPrefix + "\""});
                }
                parameterSetup = detail::ParameterSetupLines(plan, options.parameters, sqlName);
            } else if (referring) {
                edits = OutsideMarkers(std::move(edits), detail::ReferenceRanges(*referring));
            }
            if (referring) {
                // Added last, so it goes before the clause that may replace the line's start.
                std::string valueLines =
                    detail::ReferenceValueLines(*referring, variables, options.hostKind);
                const std::size_t above = valueLines.size();
                detail::AddEdit(substituted, {sqlBegin, sqlBegin, std::move(valueLines)});
                sqlBegin += above;
            }
            sqlBegin += substitution.bytesAboveSql;
            edits = Merged(std::move(substituted), std::move(edits));
        } else if (options.parameters != ParameterStyle::None) {
            parameterSetup = detail::ParameterSetupLines({}, options.parameters, sqlName);
        }
        std::vector<detail::ByteRange> inserted;
        if (!edits.empty()) {
            detail::ApplyEdits(code, edits, &inserted, detail::DefaultEditLayout(executor_));
        }

        code += "\"\r\n";
        if (lines.longestLine + 1 > detail::kMaxLineLength ||
            AnyLongLineAround(code, inserted, sqlBegin)) {
            const detail::SqlLinesLayout layout{sqlBegin,          code.size(),
                                                assignment.size(), continuationPrefix,
                                                lineEnd.size(),    inserted};
            detail::SplitLongSqlLines(code, layout);
        }
        code += detail::TailLines(options, sqlName, parameterSetup);
        return {BuildOutcome::Complete, std::move(code), "", std::move(variables)};
    } catch (const std::bad_alloc&) {
        std::string message = detail::OutOfMemoryWhileBuilding(sqlSource.size());
        prompts.ShowError(message);
        return {BuildOutcome::Failed, std::move(code), std::move(message), {}};
    }
}

}  // namespace corvane
