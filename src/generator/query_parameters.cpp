#include "query_parameters.h"

#include <algorithm>
#include <unordered_map>

#include "chrw_piece.h"
#include "line_break_piece.h"
#include "long_lines.h"
#include "utf8.h"
#include "value_expression.h"

namespace corvane::detail {

namespace {

const ParameterType& TypeOf(std::string_view typeName) {
    const ParameterType* type = ParameterTypeOf(typeName);
    return type ? *type : *ParameterTypeOf("Variant");
}

// The code text between two positions inside a literal as a literal of its own, each
// U+0085, U+2028 and U+2029 as a ChrW piece (the separators the editor cannot hold).
std::string LiteralOf(std::string_view code, std::size_t begin, std::size_t end) {
    std::string literal = "\"";
    for (std::size_t i = begin; i < end; ++i) {
        if (const WideBreak wide = WideBreakAt(code, i); wide.length > 0) {
            literal += ChrWLiteralPiece(wide.codePoint);
            i += wide.length - 1;
        } else {
            literal += code[i];
        }
    }
    return literal + "\"";
}

// A run of occurrences that one marker replaces: a quoted value with the placeholders in
// it, or one placeholder standing alone.
struct Group {
    std::size_t begin;
    std::size_t end;
    std::vector<const BoundOccurrence*> members;
};

std::size_t QuoteLength(std::string_view code, std::size_t valueBegin) {
    return code.compare(valueBegin, 2, "\"\"") == 0 ? 2 : 1;
}

std::vector<Group> Groups(const std::vector<BoundOccurrence>& bound) {
    std::vector<Group> groups;
    for (const BoundOccurrence& b : bound) {
        const Occurrence& o = b.occurrence;
        const bool inValue = o.valueBegin != kNoValue && o.valueEnd != kNoValue;
        const std::size_t begin = inValue ? o.valueBegin : o.start;
        const std::size_t end = inValue ? o.valueEnd : o.start + PlaceholderText(o.kind).size();
        if (!groups.empty() && inValue && groups.back().begin == begin) {
            groups.back().members.push_back(&b);
        } else {
            groups.push_back({begin, end, {&b}});
        }
    }
    return groups;
}

// The value handed to the marker of `group` and its type: a lone variable keeps its own
// type; a value with more in it is text.
QueryParameter ParameterOf(std::string_view code, const Group& group,
                           const std::vector<VariableRow>& rows, bool localeSafe) {
    const Occurrence& first = group.members.front()->occurrence;
    const VariableRow& firstRow = rows[group.members.front()->row];
    const bool inValue = first.valueBegin != kNoValue && first.valueEnd != kNoValue;
    if (!inValue) {
        return {firstRow.variableName, firstRow.variableName, &TypeOf(firstRow.typeName)};
    }
    const std::size_t quote = QuoteLength(code, group.begin);
    std::vector<std::string> pieces;
    std::size_t from = group.begin + quote;
    for (const BoundOccurrence* member : group.members) {
        const Occurrence& o = member->occurrence;
        const VariableRow& row = rows[member->row];
        if (o.start > from) pieces.push_back(LiteralOf(code, from, o.start));
        const std::string expression =
            ValueExpression(o.kind, row.typeName, row.variableName, localeSafe);
        pieces.push_back(o.kind == Placeholder::Date ? "\"#\" & " + expression + " & \"#\""
                                                     : expression);
        from = o.start + PlaceholderText(o.kind).size();
    }
    const std::size_t contentEnd = group.end - quote;
    if (contentEnd > from) pieces.push_back(LiteralOf(code, from, contentEnd));
    if (pieces.size() == 1 && group.members.size() == 1 && first.kind != Placeholder::Date) {
        return {firstRow.variableName, firstRow.variableName, &TypeOf(firstRow.typeName)};
    }
    std::string value;
    for (const std::string& piece : pieces) value += (value.empty() ? "" : " & ") + piece;
    return {firstRow.variableName, std::move(value), &TypeOf("String")};
}

// DAO parameters are named: a name already standing for another value gets a number.
// Returns false when the name stands for this value already.
bool NameUniquely(QueryParameter& parameter,
                  std::unordered_map<std::string, std::string>& valueByName) {
    const std::string base = parameter.name;
    for (int suffix = 2;; ++suffix) {
        const auto [found, added] =
            valueByName.try_emplace(FoldedAscii(parameter.name), parameter.value);
        if (added) return true;
        if (found->second == parameter.value) return false;
        parameter.name = base + "_" + std::to_string(suffix);
    }
}

}  // namespace

ParameterPlan PlanParameters(std::string_view code, std::vector<BoundOccurrence> bound,
                             const std::vector<VariableRow>& rows, ParameterStyle style,
                             bool localeSafe) {
    std::sort(bound.begin(), bound.end(), [](const BoundOccurrence& a, const BoundOccurrence& b) {
        return a.occurrence.start < b.occurrence.start;
    });
    ParameterPlan plan;
    std::unordered_map<std::string, std::string> valueByName;
    for (const Group& group : Groups(bound)) {
        QueryParameter parameter = ParameterOf(code, group, rows, localeSafe);
        if (style == ParameterStyle::DAO && NameUniquely(parameter, valueByName)) {
            plan.named.push_back(parameter);
        }
        const std::string marker = style == ParameterStyle::DAO ? "[" + parameter.name + "]" : "?";
        plan.markers.push_back({group.begin, group.end, marker});
        plan.uses.push_back(std::move(parameter));
    }
    return plan;
}

std::string ParametersClauseLines(const ParameterPlan& plan, std::string_view firstLead,
                                  std::string_view continuationLead, std::string_view lineEnd) {
    if (plan.named.empty()) return {};
    std::string lines(firstLead);
    std::size_t lineStart = 0;
    std::string piece = "PARAMETERS ";
    for (std::size_t i = 0; i < plan.named.size(); ++i) {
        const QueryParameter& p = plan.named[i];
        piece += "[" + p.name + "] " + std::string(p.type->jetType);
        piece += i + 1 < plan.named.size() ? ", " : (lineEnd.empty() ? "; " : ";");
        // Room for the closing quote and the line end.
        if (CodePointCount(std::string_view(lines).substr(lineStart)) + CodePointCount(piece) + 1 +
                lineEnd.size() >
            kMaxLineLength) {
            lines += "\"";
            lines += lineEnd;
            lines += "\r\n";
            lineStart = lines.size();
            lines += continuationLead;
        }
        lines += piece;
        piece.clear();
    }
    lines += "\"";
    lines += lineEnd;
    lines += "\r\n";
    return lines;
}

std::string ParameterSetupLines(const ParameterPlan& plan, ParameterStyle style,
                                std::string_view sqlName) {
    const std::string sql(sqlName);
    std::string lines;
    if (style == ParameterStyle::DAO) {
        lines += "    Set qdf = db.CreateQueryDef(\"\", " + sql + ")\r\n";
        for (const QueryParameter& p : plan.named) {
            lines += "    qdf.Parameters(\"" + p.name + "\").Value = " + p.value + "\r\n";
        }
    } else if (style == ParameterStyle::ADO) {
        lines += "    Set cmd = New Command\r\n";
        lines += "    Set cmd.ActiveConnection = cn\r\n";
        lines += "    cmd.CommandText = " + sql + "\r\n";
        for (const QueryParameter& p : plan.uses) {
            lines += "    cmd.Parameters.Append cmd.CreateParameter(\"" + p.name + "\", " +
                     std::string(p.type->adoType) + ", adParamInput, " +
                     std::to_string(p.type->adoSize) + ", " + p.value + ")\r\n";
        }
    }
    return lines;
}

}  // namespace corvane::detail
