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

namespace detail {

// Everything a build holds between its steps. The SQL lines are written when the build
// starts; the questions come while the variables are made; the rest is written when it
// finishes. `code` does not change between the start and the finish, so the
// substitution's view of it stays valid.
struct BuildState {
    Executor* executor = nullptr;
    std::string_view sqlSource;
    GenerationOptions options;
    std::string sqlName;
    std::string assignment;          // the first SQL line's lead
    std::string continuationPrefix;  // every further SQL line's lead
    std::string lineEnd;
    std::string code;
    std::size_t sqlBegin = 0;
    PlaceholderFinder finder{kMaxVariables + 1};
    std::optional<QueryReferences> references;
    QueryReferences* referring = nullptr;  // the references that became variables
    SourceMarks marks;
    SqlLinesWritten lines;
    std::vector<VariableRow> variables;
    std::vector<Edit> chrW;  // the ChrW pieces' edits, ordered by position
    std::vector<BoundOccurrence> bound;
    SubstitutionState substitution;

    // How far the variables are made: the placeholder kind and its occurrence, then the
    // reference. Automatic names grow within one kind.
    std::size_t kind = 0;
    std::size_t occurrence = 0;
    std::size_t reference = 0;
    std::string automaticName = "var";
    std::optional<VariableQuestion> question;  // asked and not answered yet
    std::optional<BuildResult> ended;          // the result, once the build has one
};

namespace {

void OutOfMemory(BuildState& b) {
    b.ended = BuildResult{
        BuildOutcome::Failed, std::move(b.code), OutOfMemoryWhileBuilding(b.sqlSource.size()), {}};
}

void Abandon(BuildState& b, std::string_view message) {
    b.ended =
        BuildResult{BuildOutcome::Abandoned, "", std::string(message), std::move(b.variables)};
}

// Writes the head and the SQL lines, and finds the placeholders and references.
void WriteSqlLines(BuildState& b) {
    GenerationOptions& options = b.options;
    options.parameters = EffectiveParameters(options);
    b.sqlName =
        options.sqlVariable.empty() ? std::string(kDefaultSqlVariable) : options.sqlVariable;
    b.assignment = std::string(kIndent) + b.sqlName + " = ";
    b.continuationPrefix = b.assignment + b.sqlName + " &";
    b.lineEnd = LineEndFor(options);
    std::string& code = b.code;

    code += HeadLines(options, b.sqlName);
    // Room for the usual growth of the text; pages never written cost nothing.
    code.reserve(code.size() + 2 * b.sqlSource.size() + kReservedSlack);
    b.sqlBegin = code.size();
    code += b.assignment + "\"";
    const SqlLineStyle style{b.continuationPrefix, b.lineEnd, options.codePage};
    if (options.references && options.insertVariables) {
        // With DAO parameters the references stay in the SQL, declared in its clause.
        b.references = ReadQueryReferences(b.sqlSource, options.parameters == ParameterStyle::DAO,
                                           options.codePage);
        b.marks = ReferenceMarks(*b.references);
    }
    const std::string_view sql = b.references ? std::string_view(b.references->sql) : b.sqlSource;
    b.lines =
        AppendSqlLines(code, sql, style, options.insertVariables ? &b.finder : nullptr,
                       DefaultPieceLayout(b.executor), b.marks.source.empty() ? nullptr : &b.marks);
    if (b.lines.failure && sql != b.sqlSource) {
        // The message tells a place in the query as it was pasted.
        code.resize(b.sqlBegin);
        code += b.assignment + "\"";
        b.lines = AppendSqlLines(code, b.sqlSource, style, nullptr, DefaultPieceLayout(b.executor));
    }
    if (b.lines.failure) {
        ApplyEdits(code, ChrWEdits(code, b.lines.chrWCharacters), nullptr,
                   DefaultEditLayout(b.executor));
        b.ended =
            BuildResult{BuildOutcome::Failed, std::move(code), std::move(*b.lines.failure), {}};
        return;
    }

    // Patterns go into the wildcards of the engine mode the library runs: a pattern of
    // the other set matches nothing there. The placeholders are already found, on the
    // text as pasted; the text keeps its length.
    if (const auto library = LibraryWildcards(options.dataLibrary)) {
        TranslateLikeWildcardsInLines(code, b.sqlBegin, options.wildcards, *library);
    }
    b.chrW = ChrWEdits(code, b.lines.chrWCharacters);
    if (b.references) {
        PlaceReferences(*b.references, b.marks, code);
        // A placeholder inside a reference is part of the name it reads.
        b.finder.DropWithin(ReferenceUseRanges(*b.references));
    }
    if (!options.insertVariables) return;
    const bool parameters = options.parameters != ParameterStyle::None;
    b.substitution = SubstitutionState{.text = code,
                                       .chooseVariableNames = options.chooseVariableNames,
                                       .localeSafe = options.localeSafe,
                                       .bound = parameters ? &b.bound : nullptr,
                                       .variableTable = &b.variables,
                                       .declared = DeclaredNames(options)};
    if (b.references && !b.references->variables.empty()) b.referring = &*b.references;
}

// Makes the variables in order until one is to be asked (when `asking` and the user
// chooses names) or all are made; returns the question, or null.
const VariableQuestion* MakeVariables(BuildState& b, bool asking) {
    if (b.ended || !b.options.insertVariables) return nullptr;
    asking = asking && b.options.chooseVariableNames;
    SubstitutionState& state = b.substitution;
    const std::span<const PlaceholderKind> kinds = PlaceholderKinds();
    for (; b.kind < kinds.size(); ++b.kind, b.occurrence = 0, b.automaticName = "var") {
        const std::vector<Occurrence>& found = b.finder.Found(kinds[b.kind].kind);
        for (; b.occurrence < found.size(); ++b.occurrence) {
            const Occurrence& occurrence = found[b.occurrence];
            if (asking) {
                b.question =
                    VariableQuestion{SnippetBefore(state.text, state.edits, occurrence.start),
                                     std::nullopt, &state.declared};
                return &*b.question;
            }
            if (!AddPlaceholderVariable(
                    occurrence, AutomaticRow(occurrence.kind, b.automaticName, state), state)) {
                Abandon(b, kFormattingVariablesError);
                return nullptr;
            }
        }
    }
    if (!b.referring) return nullptr;
    for (; b.reference < b.referring->variables.size(); ++b.reference) {
        ReferenceVariable& variable = b.referring->variables[b.reference];
        VariableRow row = SuggestedRow(*b.referring, variable, state);
        if (asking) {
            b.question = VariableQuestion{
                SnippetBefore(state.text, state.edits, FirstUse(*b.referring, variable)),
                VariableAnswer{std::move(row.variableName), std::move(row.typeName)},
                &state.declared};
            return &*b.question;
        }
        if (!AddReferenceVariable(variable, std::move(row), state)) {
            Abandon(b, kFormattingVariablesError);
            return nullptr;
        }
    }
    return nullptr;
}

// Makes the variable of the question asked last from the user's answer.
void TakeAnswer(BuildState& b, VariableAnswer answer) {
    SubstitutionState& state = b.substitution;
    b.question.reset();
    bool made = false;
    if (b.kind < kPlaceholderKinds) {
        const Occurrence& occurrence =
            b.finder.Found(PlaceholderKinds()[b.kind].kind)[b.occurrence];
        made = AddPlaceholderVariable(occurrence,
                                      {std::move(answer.name), std::move(answer.typeName)}, state);
        ++b.occurrence;
    } else {
        made = AddReferenceVariable(b.referring->variables[b.reference],
                                    ChosenRow(std::move(answer), state), state);
        ++b.reference;
    }
    if (!made) Abandon(b, kFormattingVariablesError);
}

// Once every variable is made: the declarations, the parameters, every edit, the long
// lines' cuts and the tail.
void WriteRest(BuildState& b) {
    const GenerationOptions& options = b.options;
    std::string& code = b.code;
    std::size_t sqlBegin = b.sqlBegin;
    std::vector<Edit> edits = std::move(b.chrW);
    std::string parameterSetup;
    if (options.insertVariables) {
        SubstitutionState& state = b.substitution;
        QueryReferences* referring = b.referring;
        if (referring) JoinReferenceUses(*referring, state);
        std::size_t bytesAboveSql = 0;
        if (options.dimVariables && !b.variables.empty()) {
            const auto point = DeclarationPoint(code);
            if (!point) {
                Abandon(b, kDimensioningVariablesError);
                return;
            }
            std::string block = DeclarationBlock(b.variables);
            if (*point <= sqlBegin) bytesAboveSql = block.size();
            AddEdit(state.edits, {*point, *point, std::move(block)});
        }
        std::vector<Edit> substituted = std::move(state.edits);
        if (options.parameters != ParameterStyle::None) {
            ParameterPlan plan =
                PlanParameters(code, b.sqlSource, std::move(b.bound), b.variables,
                               options.parameters, options.localeSafe, options.codePage);
            if (referring) {
                AddReferenceParameters(*referring, b.variables, options.parameters, plan);
                if (options.parameters == ParameterStyle::DAO) {
                    for (Edit& edit : DaoSpellingEdits(*referring, code))
                        AddEdit(substituted, std::move(edit));
                }
            }
            if (options.parameters == ParameterStyle::ADO && !plan.markers.empty() &&
                HoldsBareQuestionMark(b.sqlSource)) {
                Abandon(b, kOwnQuestionMarkError);
                return;
            }
            edits = OutsideMarkers(std::move(edits), plan.markers);
            for (const Edit& marker : plan.markers) AddEdit(substituted, marker);
            // The PARAMETERS clause takes the first line; the query continues after it. A
            // clause of the query's own takes the build's declarations first.
            const std::string firstLead = b.assignment + "\"";
            const auto own = OwnParametersClause(code, sqlBegin + firstLead.size());
            std::string clause = ParametersClauseLines(plan, firstLead, b.continuationPrefix + "\"",
                                                       b.lineEnd, own.has_value());
            if (!clause.empty() && StartsWithParametersKeyword(b.sqlSource) &&
                (!own || !ReadParametersClause(b.sqlSource))) {
                // Joined to a clause that cannot be read, the declarations would make it
                // worse; put before it, they would make a second one.
                Abandon(b, kUnreadableParametersClauseError);
                return;
            }
            if (!clause.empty()) {
                AddEdit(substituted, {sqlBegin, own.value_or(sqlBegin + firstLead.size()),
                                      std::move(clause) + b.continuationPrefix + "\""});
            }
            parameterSetup = ParameterSetupLines(plan, options.parameters, b.sqlName);
        } else if (referring) {
            edits = OutsideMarkers(std::move(edits), ReferenceRanges(*referring));
        }
        if (referring) {
            // Added last, so it goes before the clause that may replace the line's start.
            std::string valueLines = ReferenceValueLines(*referring, b.variables, options.hostKind);
            const std::size_t above = valueLines.size();
            AddEdit(substituted, {sqlBegin, sqlBegin, std::move(valueLines)});
            sqlBegin += above;
        }
        sqlBegin += bytesAboveSql;
        edits = Merged(std::move(substituted), std::move(edits));
    } else if (options.parameters != ParameterStyle::None) {
        parameterSetup = ParameterSetupLines({}, options.parameters, b.sqlName);
    }
    std::vector<ByteRange> inserted;
    if (!edits.empty()) ApplyEdits(code, edits, &inserted, DefaultEditLayout(b.executor));

    code += "\"\r\n";
    if (b.lines.longestLine + 1 > kMaxLineLength || AnyLongLineAround(code, inserted, sqlBegin)) {
        const SqlLinesLayout layout{
            sqlBegin,         code.size(), b.assignment.size(), b.continuationPrefix,
            b.lineEnd.size(), inserted};
        SplitLongSqlLines(code, layout);
    }
    code += TailLines(options, b.sqlName, parameterSetup);
    b.ended = BuildResult{BuildOutcome::Complete, std::move(code), "", std::move(b.variables)};
}

}  // namespace
}  // namespace detail

BuildSteps::BuildSteps(Generator& generator, std::unique_ptr<detail::BuildState> state)
    : generator_(&generator), state_(std::move(state)) {}
BuildSteps::BuildSteps(BuildSteps&&) noexcept = default;
BuildSteps& BuildSteps::operator=(BuildSteps&&) noexcept = default;
BuildSteps::~BuildSteps() = default;

const VariableQuestion* BuildSteps::NextVariable() {
    if (!state_ || state_->ended) return nullptr;
    if (state_->question) return &*state_->question;
    try {
        return detail::MakeVariables(*state_, true);
    } catch (const std::bad_alloc&) {
        detail::OutOfMemory(*state_);
        return nullptr;
    }
}

void BuildSteps::Answer(VariableAnswer answer) {
    if (!state_ || state_->ended || !state_->question) return;
    try {
        detail::TakeAnswer(*state_, std::move(answer));
    } catch (const std::bad_alloc&) {
        detail::OutOfMemory(*state_);
    }
}

const BuildResult& BuildSteps::Finish() {
    if (!state_) return generator_->last_;
    detail::BuildState& b = *state_;
    try {
        // The variables never asked are named as a build that asks nothing names them.
        b.question.reset();
        detail::MakeVariables(b, false);
        if (!b.ended) detail::WriteRest(b);
    } catch (const std::bad_alloc&) {
        detail::OutOfMemory(b);
    }
    generator_->last_ = std::move(*b.ended);
    state_.reset();
    return generator_->last_;
}

BuildSteps Generator::Start(std::string_view sqlSource, const GenerationOptions& options) {
    auto state = std::make_unique<detail::BuildState>();
    state->executor = executor_;
    state->sqlSource = sqlSource;
    // The new text is written into the old one's memory, which is already in place.
    state->code = std::move(last_.text);
    state->code.clear();
    last_ = {};
    try {
        state->options = WithNamesFilledIn(options);
        detail::WriteSqlLines(*state);
    } catch (const std::bad_alloc&) {
        detail::OutOfMemory(*state);
    }
    return BuildSteps(*this, std::move(state));
}

const BuildResult& Generator::BuildCode(std::string_view sqlSource,
                                        const GenerationOptions& options, BuildPrompts& prompts) {
    BuildSteps build = Start(sqlSource, options);
    while (const VariableQuestion* question = build.NextVariable()) {
        build.Answer(question->suggested
                         ? prompts.AskReferenceVariable(question->snippet, *question->declared,
                                                        *question->suggested)
                         : prompts.AskNewVariable(question->snippet, *question->declared));
    }
    const BuildResult& result = build.Finish();
    if (!result.message.empty()) prompts.ShowError(result.message);
    return result;
}

}  // namespace corvane
