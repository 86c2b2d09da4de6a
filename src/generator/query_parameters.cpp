#include "query_parameters.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "assignment_lines.h"
#include "chrw_piece.h"
#include "line_break_piece.h"
#include "literal_text.h"
#include "long_lines.h"
#include "query_references.h"
#include "utf8.h"
#include "value_expression.h"

namespace corvane::detail {

namespace {

const VariableType& TypeOf(std::string_view typeName) {
    const VariableType* type = VariableTypeOf(typeName);
    return type ? *type : *VariableTypeOf("Variant");
}

// Appends the operands that make the literal text code[begin, end) of the SQL lines:
// its runs of characters as string literals, and each line-break piece (" & vbCrLf & ")
// and each character a literal cannot hold (WrittenAsChrW) as an operand of its own.
// Inside a value quoted with `quote`, the quote written twice is one quote of the text.
void AppendLiteralOperands(std::string_view code, std::size_t begin, std::size_t end, char quote,
                           CodePage page, std::vector<std::string>& operands) {
    std::string literal;
    const auto flush = [&] {
        if (!literal.empty()) operands.push_back("\"" + literal + "\"");
        literal.clear();
    };
    for (std::size_t i = begin; i < end;) {
        if (quote == '"' && code.compare(i, 4, "\"\"\"\"") == 0 && i + 4 <= end) {
            literal += "\"\"";
            i += 4;
        } else if (quote == '\'' && code.compare(i, 2, "''") == 0 && i + 2 <= end) {
            literal += '\'';
            i += 2;
        } else if (code[i] == '"' && i + 1 < end && code[i + 1] == '"') {
            literal += "\"\"";
            i += 2;
        } else if (code[i] == '"') {
            // A joined piece: " & vbCrLf & " (the literal closes, an operand, it reopens).
            const std::size_t reopen = code.find(" & \"", i + 1);
            flush();
            operands.emplace_back(code.substr(i + 4, reopen - (i + 4)));
            i = reopen + 4;
        } else if (const DecodedCodePoint c = DecodeCodePointAt(code, i);
                   c.valid && WrittenAsChrW(c.codePoint, page)) {
            flush();
            operands.push_back(ChrWExpression(c.codePoint));
            i += c.length;
        } else {
            literal.append(code, i, c.length);
            i += c.length;
        }
    }
    flush();
}

// A run of occurrences that one marker replaces: a quoted value with the placeholders in
// it, or one placeholder standing alone.
struct Group {
    std::size_t begin;
    std::size_t end;
    bool inValue;  // the range is a value from its opening delimiter to its closing one
    std::vector<const BoundOccurrence*> members;  // in text order
};

std::size_t QuoteLength(std::string_view code, std::size_t valueBegin) {
    return code.compare(valueBegin, 2, "\"\"") == 0 ? 2 : 1;
}

// The occurrences grouped by the range their marker replaces, in text order. Ranges that
// overlap are one: a Boolean "yyyy" inside a longer value ("""yyyy""") is part of it.
std::vector<Group> Groups(const std::vector<BoundOccurrence>& bound) {
    std::vector<Group> ranges;
    for (const BoundOccurrence& b : bound) {
        const Occurrence& o = b.occurrence;
        const bool inValue = o.valueBegin != kNoValue && o.valueEnd != kNoValue;
        const std::size_t begin = inValue ? o.valueBegin : o.start;
        const std::size_t end = inValue ? o.valueEnd : o.start + PlaceholderText(o.kind).size();
        ranges.push_back({begin, end, inValue, {&b}});
    }
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const Group& a, const Group& b) { return a.begin < b.begin; });
    std::vector<Group> groups;
    for (Group& range : ranges) {
        if (groups.empty() || range.begin >= groups.back().end) {
            groups.push_back(std::move(range));
            continue;
        }
        Group& group = groups.back();
        group.end = std::max(group.end, range.end);
        group.members.push_back(range.members.front());
    }
    for (Group& group : groups) {
        std::sort(group.members.begin(), group.members.end(),
                  [](const BoundOccurrence* a, const BoundOccurrence* b) {
                      return a->occurrence.start < b->occurrence.start;
                  });
    }
    return groups;
}

// Jet and ACE take no adVariant parameter: an ADO parameter of a Variant variable has
// the type of the value its placeholder stands for.
std::string_view AdoTypeOfVariant(Placeholder kind) {
    switch (kind) {
        case Placeholder::Number:
            return "Double";
        case Placeholder::Date:
            return "Date";
        case Placeholder::Boolean:
            return "Boolean";
        case Placeholder::Text:
        case Placeholder::Quoted:
            break;
    }
    return "String";
}

const VariableType& LoneType(const VariableRow& row, Placeholder kind, ParameterStyle style) {
    const VariableType& type = TypeOf(row.typeName);
    if (style == ParameterStyle::ADO && type.name == "Variant") {
        return TypeOf(AdoTypeOfVariant(kind));
    }
    return type;
}

// The value handed to the marker of `group` and its type: a lone variable keeps its own
// type; a value with more in it is text.
QueryParameter ParameterOf(std::string_view code, const Group& group,
                           const std::vector<VariableRow>& rows, ParameterStyle style,
                           bool localeSafe, CodePage page) {
    const VariableRow& firstRow = rows[group.members.front()->row];
    const bool inValue = group.inValue;
    const std::size_t quote = inValue ? QuoteLength(code, group.begin) : 0;
    const char delimiter = inValue ? code[group.begin] : 0;
    std::vector<std::string> operands;
    std::size_t from = group.begin + quote;
    for (const BoundOccurrence* member : group.members) {
        const Occurrence& o = member->occurrence;
        const VariableRow& row = rows[member->row];
        AppendLiteralOperands(code, from, o.start, delimiter, page, operands);
        if (o.kind == Placeholder::Date && inValue) operands.emplace_back("\"#\"");
        operands.push_back(inValue ? ValueExpression(o.kind, row.typeName, row.variableName,
                                                     localeSafe, InsideQuotedValue(code, o))
                                   : row.variableName);
        if (o.kind == Placeholder::Date && inValue) operands.emplace_back("\"#\"");
        from = o.start + PlaceholderText(o.kind).size();
    }
    AppendLiteralOperands(code, from, group.end - quote, delimiter, page, operands);
    if (operands.size() == 1 && group.members.size() == 1) {
        return {firstRow.variableName,
                {firstRow.variableName},
                &LoneType(firstRow, group.members.front()->occurrence.kind, style)};
    }
    return {firstRow.variableName, std::move(operands), &TypeOf("String")};
}

// A name as it stands inside a string literal of the code.
std::string QuotesDoubled(std::string_view text) {
    std::string out;
    for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out;
}

std::string Joined(const std::vector<std::string>& operands) {
    std::string joined;
    for (const std::string& operand : operands) joined += (joined.empty() ? "" : " & ") + operand;
    return joined;
}

// The words of the query that a parameter named after one of `names` could be called:
// the name itself with any number of "p" in front and any "_n" behind, ASCII letters
// folded. Only those are kept, so the query is read once and nothing else is stored.
class QueryWords {
  public:
    QueryWords(std::string_view sql, const std::vector<QueryParameter>& parameters) {
        std::unordered_set<std::string> names;
        for (const QueryParameter& p : parameters) names.insert(FoldedAscii(p.name));
        if (names.empty()) return;
        std::string word;
        for (std::size_t i = 0; i < sql.size();) {
            if (!IsWordByte(static_cast<unsigned char>(sql[i]))) {
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < sql.size() && IsWordByte(static_cast<unsigned char>(sql[end]))) ++end;
            word = FoldedAscii(sql.substr(i, end - i));
            if (CouldName(word, names)) words_.insert(word);
            i = end;
        }
    }
    bool Contains(std::string_view name) const { return words_.count(FoldedAscii(name)) != 0; }

  private:
    static bool CouldName(std::string_view word, const std::unordered_set<std::string>& names) {
        const std::size_t underscore = word.rfind('_');
        const bool numbered =
            underscore != std::string_view::npos && underscore + 1 < word.size() &&
            word.find_first_not_of("0123456789", underscore + 1) == std::string_view::npos;
        for (std::string_view form : {word, numbered ? word.substr(0, underscore) : word}) {
            while (true) {
                if (names.count(std::string(form)) != 0) return true;
                if (form.empty() || form.front() != 'p') break;
                form.remove_prefix(1);
            }
        }
        return false;
    }

    std::unordered_set<std::string> words_;
};

// DAO parameters are named after their variable. A name the query uses for something
// else gets a "p" in front (City becomes pCity), and a name already standing for another
// value gets a number. Returns false when the name stands for this value already.
bool NameUniquely(QueryParameter& parameter, const QueryWords& queryWords,
                  std::unordered_map<std::string, std::string>& valueByName) {
    const auto inQuery = [&](const std::string& name) { return queryWords.Contains(name); };
    std::string base = parameter.name;
    while (inQuery(base)) base = "p" + base;
    parameter.name = base;
    for (int suffix = 2;; ++suffix) {
        if (!inQuery(parameter.name)) {
            const auto [found, added] =
                valueByName.try_emplace(FoldedAscii(parameter.name), Joined(parameter.value));
            if (added) return true;
            if (found->second == Joined(parameter.value)) return false;
        }
        parameter.name = base + "_" + std::to_string(suffix);
    }
}

}  // namespace

ParameterPlan PlanParameters(std::string_view code, std::string_view sql,
                             std::vector<BoundOccurrence> bound,
                             const std::vector<VariableRow>& rows, ParameterStyle style,
                             bool localeSafe, CodePage page) {
    std::sort(bound.begin(), bound.end(), [](const BoundOccurrence& a, const BoundOccurrence& b) {
        return a.occurrence.start < b.occurrence.start;
    });
    std::vector<Group> groups = Groups(bound);
    std::vector<QueryParameter> parameters;
    std::vector<ByteRange> ranges;
    parameters.reserve(groups.size());
    ranges.reserve(groups.size());
    for (const Group& group : groups) {
        parameters.push_back(ParameterOf(code, group, rows, style, localeSafe, page));
        ranges.push_back({group.begin, group.end});
    }
    return PlanMarkers(sql, std::move(parameters), ranges, style);
}

ParameterPlan PlanMarkers(std::string_view sql, std::vector<QueryParameter> parameters,
                          const std::vector<ByteRange>& ranges, ParameterStyle style) {
    ParameterPlan plan;
    std::unordered_map<std::string, std::string> valueByName;
    const QueryWords queryWords(style == ParameterStyle::DAO ? sql : std::string_view{},
                                parameters);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        QueryParameter& parameter = parameters[i];
        if (style == ParameterStyle::DAO && NameUniquely(parameter, queryWords, valueByName)) {
            plan.named.push_back(parameter);
        }
        const std::string marker = style == ParameterStyle::DAO ? "[" + parameter.name + "]" : "?";
        plan.markers.push_back({ranges[i].begin, ranges[i].end, marker});
        plan.uses.push_back(std::move(parameter));
    }
    return plan;
}

bool HoldsBareQuestionMark(std::string_view sql) {
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        std::string_view closing;
        if (c == '?') return true;
        if (c == '"' || c == '\'') {
            closing = std::string_view(&sql[i], 1);
        } else if (c == '[') {
            closing = "]";
        } else if (sql.compare(i, 2, "--") == 0) {
            const std::size_t lineEnd = sql.find_first_of("\r\n", i);
            if (lineEnd == std::string_view::npos) return false;
            i = lineEnd;
            continue;
        } else if (sql.compare(i, 2, "/*") == 0) {
            closing = "*/";
            ++i;
        } else {
            continue;
        }
        const std::size_t end = sql.find(closing, i + 1);
        if (end == std::string_view::npos) return false;
        i = end + closing.size() - 1;
    }
    return false;
}

std::optional<std::size_t> OwnParametersClause(std::string_view code, std::size_t from) {
    while (from < code.size() && (code[from] == ' ' || code[from] == '\t')) ++from;
    const std::size_t after = from + kParametersKeyword.size();
    if (!MatchesFoldedAt(code, from, kParametersKeyword) || after >= code.size() ||
        (code[after] != ' ' && code[after] != '\t')) {
        return std::nullopt;
    }
    return after + 1;
}

std::string ParametersClauseLines(const ParameterPlan& plan, std::string_view firstLead,
                                  std::string_view continuationLead, std::string_view lineEnd,
                                  bool ownClauseFollows) {
    std::vector<const QueryParameter*> declared;
    for (const QueryParameter& p : plan.named) {
        if (!p.declaredByQuery) declared.push_back(&p);
    }
    if (declared.empty()) return {};
    std::string lines(firstLead);
    std::size_t lineStart = 0;
    std::string piece = "PARAMETERS ";
    for (std::size_t i = 0; i < declared.size(); ++i) {
        const QueryParameter& p = *declared[i];
        piece += (p.declaredAs.empty() ? "[" + p.name + "]" : p.declaredAs) + " " +
                 std::string(p.type->jetType);
        piece += i + 1 < declared.size() || ownClauseFollows ? ", " : lineEnd.empty() ? "; " : ";";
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
                                std::string_view sqlName, const ParameterSetupPlace& place) {
    const std::string sql(sqlName);
    const std::string indent(place.indent);
    std::string lines;
    if (style == ParameterStyle::DAO) {
        const std::string qdf(place.queryDef);
        if (place.createQueryDef) {
            lines += indent + "Set " + qdf + " = " + std::string(place.database) +
                     ".CreateQueryDef(\"\", " + sql + ")\r\n";
        }
        for (const QueryParameter& p : plan.named) {
            const std::string value = qdf + ".Parameters(\"" + QuotesDoubled(p.name) + "\").Value";
            lines += AssignmentLines(indent + value + " = ", "",
                                     indent + value + " = " + value + " & ", p.value);
        }
    } else if (style == ParameterStyle::ADO) {
        const std::string cmd(place.command);
        lines += indent + "Set " + cmd + " = New Command\r\n";
        lines +=
            indent + "Set " + cmd + ".ActiveConnection = " + std::string(place.connection) + "\r\n";
        lines += indent + cmd + ".CommandText = " + sql + "\r\n";
        for (std::size_t i = 0; i < plan.uses.size(); ++i) {
            const QueryParameter& p = plan.uses[i];
            const std::string value = cmd + ".Parameters(" + std::to_string(i) + ").Value";
            lines +=
                AssignmentLines(indent + cmd + ".Parameters.Append " + cmd + ".CreateParameter(\"" +
                                    p.name + "\", " + std::string(p.type->adoType) +
                                    ", adParamInput, " + std::to_string(p.type->adoSize) + ", ",
                                ")", indent + value + " = " + value + " & ", p.value);
        }
    }
    return lines;
}

}  // namespace corvane::detail
