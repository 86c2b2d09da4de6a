#include <corvane/generator.h>
#include <corvane/vba_names.h>

#include <algorithm>
#include <iterator>
#include <new>
#include <optional>

#include "chrw_piece.h"
#include "criteria_variables.h"
#include "declarations.h"
#include "line_break_piece.h"
#include "long_lines.h"
#include "placeholders.h"
#include "procedure_template.h"
#include "query_parameters.h"
#include "sql_lines.h"

namespace corvane {

namespace {

using detail::Placeholder;

constexpr std::string_view kErrorText = "Error";

std::string LineEndFor(const GenerationOptions& o) {
    std::string lineEnd;
    if (o.extraSpace) lineEnd += "&\" \"";
    if (o.lineFeed) lineEnd += " & vbCrLf";
    return lineEnd;
}

using Ranges = std::vector<std::pair<std::size_t, std::size_t>>;

// Substitution and ChrW pieces lengthen only the lines they inserted into: true when one
// of them has grown past the limit a line. Each line is measured once.
bool AnyLongLineAround(std::string_view text, const Ranges& inserted, std::size_t sqlBegin) {
    std::size_t measuredUpTo = 0;  // the end of the last line measured
    for (const auto& [start, end] : inserted) {
        if (start < sqlBegin || start < measuredUpTo) continue;  // above the SQL, or measured
        const std::size_t lineStart = text.rfind("\r\n", start);
        const std::size_t lineEnd = text.find("\r\n", end);
        if (lineEnd - (lineStart == std::string_view::npos ? 0 : lineStart + 2) >
            detail::kMaxLineLength) {
            return true;
        }
        measuredUpTo = lineEnd;
    }
    return false;
}

// The edits that write each U+0085, U+2028 and U+2029 of the SQL lines as a ChrW piece.
std::vector<detail::Edit> WideBreakEdits(std::string_view code,
                                         const std::vector<std::size_t>& positions) {
    std::vector<detail::Edit> edits;
    edits.reserve(positions.size());
    for (std::size_t at : positions) {
        const detail::WideBreak wide = detail::WideBreakAt(code, at);
        edits.push_back({at, at + wide.length, detail::ChrWLiteralPiece(wide.codePoint)});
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

// Substitutes the placeholders `found` and adds the declarations, as edits collected in
// `state`; returns the failure message when the build is abandoned.
std::optional<std::string> InsertVariables(std::string_view code, bool dimVariables,
                                           const detail::PlaceholderFinder& found,
                                           detail::SubstitutionState& state,
                                           std::size_t& sqlBegin) {
    const std::vector<VariableRow>& rows = *state.variableTable;
    for (std::size_t kind = 0; kind < detail::kPlaceholderKinds; ++kind) {
        const auto placeholder = static_cast<Placeholder>(kind);
        if (!detail::InsertCriteriaVariables(placeholder, found.Found(placeholder), state)) {
            return std::string(kFormattingVariablesError);
        }
    }
    if (dimVariables && !rows.empty()) {
        const auto point = detail::DeclarationPoint(code);
        if (!point) {
            state.prompts->ShowError(std::string(kDimensioningVariablesError));
            return std::string(kDimensioningVariablesError);
        }
        std::string block = detail::DeclarationBlock(rows);
        if (*point <= sqlBegin) sqlBegin += block.size();
        detail::AddEdit(state.edits, {*point, *point, std::move(block)});
    }
    return std::nullopt;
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

std::string OutOfMemoryMessage(std::string_view sqlSource) {
    return "Out of memory while building the code for an SQL text of " +
           std::to_string(sqlSource.size()) + " bytes.";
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

const std::string& Generator::codeText() const {
    static const std::string error(kErrorText);
    return last_.outcome == BuildOutcome::Abandoned ? error : last_.text;
}

BuildResult Generator::Build(std::string_view sqlSource, const GenerationOptions& given,
                             BuildPrompts& prompts, std::string code) {
    try {
        GenerationOptions options = WithNamesFilledIn(given);
        options.parameters = EffectiveParameters(options);
        const std::string sqlName = options.sqlVariable.empty() ? "sSQL" : options.sqlVariable;
        const std::string continuationPrefix = "    " + sqlName + " = " + sqlName + " &";
        const std::string lineEnd = LineEndFor(options);

        code += detail::HeadLines(options, sqlName);
        // Room for the usual growth of the text; pages never written cost nothing.
        code.reserve(code.size() + 2 * sqlSource.size() + 4096);
        std::size_t sqlBegin = code.size();
        code += "    " + sqlName + " = \"";
        detail::PlaceholderFinder finder(detail::kMaxVariables + 1);
        std::size_t longestLine = 0;
        std::vector<std::size_t> wideBreaks;
        if (auto failure = detail::AppendSqlLines(code, sqlSource, continuationPrefix, lineEnd,
                                                  options.insertVariables ? &finder : nullptr,
                                                  &longestLine, &wideBreaks)) {
            prompts.ShowError(*failure);
            detail::ApplyEdits(code, WideBreakEdits(code, wideBreaks));
            return {BuildOutcome::Failed, std::move(code), std::move(*failure)};
        }

        variableTable_.clear();
        std::vector<detail::Edit> edits = WideBreakEdits(code, wideBreaks);
        const std::size_t sqlStart = sqlBegin;
        std::string parameterSetup;
        if (options.insertVariables) {
            std::vector<detail::BoundOccurrence> bound;
            const bool parameters = options.parameters != ParameterStyle::None;
            detail::SubstitutionState state{.text = code,
                                            .chooseVariableNames = options.chooseVariableNames,
                                            .localeSafe = options.localeSafe,
                                            .bound = parameters ? &bound : nullptr,
                                            .prompts = &prompts,
                                            .variableTable = &variableTable_,
                                            .variableSnippet = &variableSnippet_,
                                            .chosenVariableName = &chosenVariableName_,
                                            .declared = DeclaredNames(options)};
            if (auto message =
                    InsertVariables(code, options.dimVariables, finder, state, sqlBegin)) {
                return {BuildOutcome::Abandoned, "", std::move(*message)};
            }
            if (parameters) {
                const detail::ParameterPlan plan = detail::PlanParameters(
                    code, std::move(bound), variableTable_, options.parameters, options.localeSafe);
                edits = OutsideMarkers(std::move(edits), plan.markers);
                for (const detail::Edit& marker : plan.markers)
                    detail::AddEdit(state.edits, marker);
                // The PARAMETERS clause takes the first line; the query continues after it.
                // A clause of the query's own takes the build's declarations first.
                const std::string firstLead = "    " + sqlName + " = \"";
                const auto own = detail::OwnParametersClause(code, sqlStart + firstLead.size());
                std::string clause = detail::ParametersClauseLines(
                    plan, firstLead, continuationPrefix + "\"", lineEnd, own.has_value());
                if (!clause.empty()) {
                    detail::AddEdit(state.edits,
                                    {sqlStart, own.value_or(sqlStart + firstLead.size()),
                                     std::move(clause) + continuationPrefix + "\""});
                }
                parameterSetup = detail::ParameterSetupLines(plan, options.parameters, sqlName);
            }
            edits = Merged(std::move(state.edits), std::move(edits));
        } else if (options.parameters != ParameterStyle::None) {
            parameterSetup = detail::ParameterSetupLines({}, options.parameters, sqlName);
        }
        Ranges inserted;
        if (!edits.empty()) detail::ApplyEdits(code, edits, &inserted);

        code += "\"\r\n";
        if (longestLine + 1 > detail::kMaxLineLength ||
            AnyLongLineAround(code, inserted, sqlBegin)) {
            const detail::SqlLinesLayout layout{
                sqlBegin,           code.size(),    4 + sqlName.size() + 3,
                continuationPrefix, lineEnd.size(), &inserted};
            if (auto split = detail::SplitLongSqlLines(code, layout)) code = std::move(*split);
        }
        code += detail::TailLines(options, sqlName, parameterSetup);
        return {BuildOutcome::Complete, std::move(code), ""};
    } catch (const std::bad_alloc&) {
        std::string message = OutOfMemoryMessage(sqlSource);
        prompts.ShowError(message);
        return {BuildOutcome::Failed, std::move(code), std::move(message)};
    }
}

}  // namespace corvane
