#include "query_references.h"

#include <corvane/vba_names.h>

#include <array>

#include "utf8.h"

namespace corvane::detail {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBreak(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordAt(std::string_view text, std::size_t pos) {
    return pos < text.size() && IsWordByte(static_cast<unsigned char>(text[pos]));
}

// One name of a reference: "[Sales by Year Dialog]" or "Orders".
struct NamePart {
    std::size_t end;
    std::string_view content;  // without the brackets
};

// A bracketed name of a reference holds no quote and no colon: the assignment that reads
// it is a VBA statement, where those would start a comment, a string or a new statement.
// A declared prompt's name is only ever written in a comment, and may hold them.
std::optional<NamePart> NameAt(std::string_view text, std::size_t pos, bool inStatement = true) {
    if (pos >= text.size()) return std::nullopt;
    if (text[pos] == '[') {
        const auto ends = [&](char c) {
            return c == ']' || IsBreak(c) || (inStatement && (c == '\'' || c == '"' || c == ':'));
        };
        std::size_t close = pos + 1;
        while (close < text.size() && !ends(text[close])) ++close;
        if (close >= text.size() || text[close] != ']' || close == pos + 1) return std::nullopt;
        return NamePart{close + 1, text.substr(pos + 1, close - pos - 1)};
    }
    if (!IsWordAt(text, pos) || IsDigit(text[pos])) return std::nullopt;
    std::size_t end = pos;
    while (IsWordAt(text, end)) ++end;
    return NamePart{end, text.substr(pos, end - pos)};
}

bool Is(const NamePart& part, std::string_view lower) {
    return part.content.size() == lower.size() && MatchesFoldedAt(part.content, 0, lower);
}

// A member name after "!" or "." at `pos`.
std::optional<NamePart> MemberAt(std::string_view text, std::size_t pos, char separator) {
    if (pos >= text.size() || text[pos] != separator) return std::nullopt;
    return NameAt(text, pos + 1);
}

// ".Value" or ".Column(n)" after a control; `end` moves past it.
void TrailingProperty(std::string_view text, std::size_t& end, FoundReference& found) {
    const std::optional<NamePart> property = MemberAt(text, end, '.');
    if (!property) return;
    if (Is(*property, "value")) {
        end = property->end;
        return;
    }
    if (!Is(*property, "column") || property->end >= text.size() || text[property->end] != '(') {
        return;
    }
    std::size_t close = property->end + 1;
    while (close < text.size() && IsDigit(text[close])) ++close;
    if (close == property->end + 1 || close >= text.size() || text[close] != ')') return;
    const std::string_view index = text.substr(property->end + 1, close - property->end - 1);
    found.key += "#" + std::string(index);
    found.name += "Column" + std::string(index);
    end = close + 1;
}

// Forms!F!C, with subform steps (!Sub.Form!C) after it.
std::size_t ControlReference(std::string_view text, const NamePart& collection,
                             FoundReference& found) {
    const std::optional<NamePart> object = MemberAt(text, collection.end, '!');
    if (!object) return 0;
    std::optional<NamePart> control = MemberAt(text, object->end, '!');
    if (!control) return 0;
    found.kind = ReferenceKind::Control;
    found.key = FoldedAscii(collection.content) + "!" + FoldedAscii(object->content) + "!" +
                FoldedAscii(control->content);
    while (true) {
        std::optional<NamePart> step = MemberAt(text, control->end, '.');
        if (!step) step = MemberAt(text, control->end, '!');
        if (!step || !(Is(*step, "form") || Is(*step, "report"))) break;
        const std::optional<NamePart> inner = MemberAt(text, step->end, '!');
        if (!inner) break;
        found.key += "!form!" + FoldedAscii(inner->content);
        control = inner;
    }
    found.name = std::string(control->content);
    std::size_t end = control->end;
    TrailingProperty(text, end, found);
    return end;
}

// TempVars!x, [TempVars]![x], TempVars("x").
std::size_t TempVarReference(std::string_view text, const NamePart& collection,
                             FoundReference& found) {
    std::size_t end = 0;
    std::string_view name;
    if (const std::optional<NamePart> member = MemberAt(text, collection.end, '!')) {
        end = member->end;
        name = member->content;
    } else if (collection.end + 1 < text.size() && text[collection.end] == '(' &&
               (text[collection.end + 1] == '"' || text[collection.end + 1] == '\'')) {
        const char quote = text[collection.end + 1];
        const std::size_t open = collection.end + 2;
        std::size_t close = open;
        while (close < text.size() && text[close] != quote && !IsBreak(text[close]) &&
               text[close] != '"' && text[close] != '\'' && text[close] != ':') {
            ++close;
        }
        if (close == open || close + 1 >= text.size() || text[close] != quote ||
            text[close + 1] != ')') {
            return 0;
        }
        end = close + 2;
        name = text.substr(open, close - open);
    } else {
        return 0;
    }
    found.kind = ReferenceKind::TempVar;
    found.key = "tempvars!" + FoldedAscii(name);
    found.name = std::string(name);
    if (const std::optional<NamePart> property = MemberAt(text, end, '.');
        property && Is(*property, "value")) {
        end = property->end;
    }
    return end;
}

// A name the query declares, used as "[name]", is known by this key; a reference
// declared there is known by its own.
std::string PromptKey(std::string_view content) { return "[" + FoldedAscii(content) + "]"; }

// A Jet type is words, numbers and a parenthesised size: "Text (255)", "Decimal (10, 2)".
// Anything else (a quote, a bracket, a line break) means the clause is not one to read,
// whose end could lie inside a value or a name.
bool InJetType(char c) {
    return IsWordByte(static_cast<unsigned char>(c)) || IsBlank(c) || c == '(' || c == ')' ||
           c == ',';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos, bool lineBreaks) {
    while (pos < text.size() && (IsBlank(text[pos]) || (lineBreaks && IsBreak(text[pos])))) ++pos;
    return pos;
}

// Past a quoted value, a bracketed name or a comment that starts at `pos`; `pos` itself
// when none starts there.
std::size_t PastDelimited(std::string_view sql, std::size_t pos) {
    const char c = sql[pos];
    const char next = pos + 1 < sql.size() ? sql[pos + 1] : '\0';
    std::size_t end = std::string_view::npos;
    if (c == '\'' || c == '"' || c == '[') {
        end = sql.find(c == '[' ? ']' : c, pos + 1);
    } else if (c == '-' && next == '-') {
        end = sql.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) return sql.size();
        return end;
    } else if (c == '/' && next == '*') {
        end = sql.find("*/", pos + 2);
        if (end != std::string_view::npos) ++end;
    } else {
        return pos;
    }
    return end == std::string_view::npos ? sql.size() : end + 1;
}

}  // namespace

std::size_t ReferenceAt(std::string_view text, std::size_t pos, FoundReference* found) {
    const std::optional<NamePart> head = NameAt(text, pos);
    if (!head) return 0;
    FoundReference reference;
    std::size_t end = 0;
    if (Is(*head, "forms") || Is(*head, "reports")) {
        end = ControlReference(text, *head, reference);
    } else if (Is(*head, "tempvars")) {
        end = TempVarReference(text, *head, reference);
    }
    if (end == 0) return 0;
    // A longer chain (another property, a method) is something else: it stays text.
    if (end < text.size() && (text[end] == '.' || text[end] == '!' || text[end] == '(') &&
        end + 1 < text.size() &&
        (text[end] == '(' || text[end + 1] == '[' || IsWordAt(text, end + 1))) {
        return 0;
    }
    reference.at = {pos, end};
    if (found) *found = std::move(reference);
    return end - pos;
}

bool StartsWithParametersKeyword(std::string_view sql) {
    const std::size_t start = SkipBlanks(sql, 0, true);
    const std::size_t after = start + kParametersKeyword.size();
    return MatchesFoldedAt(sql, start, kParametersKeyword) && after < sql.size() &&
           (IsBlank(sql[after]) || IsBreak(sql[after]));
}

std::optional<ParametersClause> ReadParametersClause(std::string_view sql) {
    if (!StartsWithParametersKeyword(sql)) return std::nullopt;
    const std::size_t start = SkipBlanks(sql, 0, true);
    std::size_t p = start + kParametersKeyword.size();
    ParametersClause clause;
    while (true) {
        p = SkipBlanks(sql, p, true);
        DeclaredParameter declared;
        FoundReference reference;
        if (const std::size_t length = ReferenceAt(sql, p, &reference)) {
            declared.name = {p, p + length};
            declared.key = reference.key;
        } else if (const std::optional<NamePart> name = NameAt(sql, p, false)) {
            declared.name = {p, name->end};
            declared.key = PromptKey(name->content);
        } else {
            return std::nullopt;
        }
        std::size_t q = declared.name.end;
        int depth = 0;
        while (q < sql.size() && (depth > 0 || (sql[q] != ',' && sql[q] != ';'))) {
            if (sql[q] == '(') ++depth;
            if (sql[q] == ')') --depth;
            if (!InJetType(sql[q]) || depth < 0) return std::nullopt;
            ++q;
        }
        if (q >= sql.size()) return std::nullopt;
        std::size_t typeEnd = q;
        while (typeEnd > declared.name.end && IsBlank(sql[typeEnd - 1])) --typeEnd;
        const std::size_t typeBegin = SkipBlanks(sql, declared.name.end, false);
        if (typeBegin >= typeEnd) return std::nullopt;
        declared.typeText = std::string(sql.substr(typeBegin, typeEnd - typeBegin));
        declared.item = {declared.name.begin, typeEnd};
        clause.declarations.push_back(std::move(declared));
        if (sql[q] == ';') {
            clause.whole = {start, SkipBlanks(sql, q + 1, true)};
            return clause;
        }
        p = q + 1;
    }
}

std::vector<FoundReference> FindReferences(std::string_view sql, std::size_t from,
                                           const std::vector<DeclaredParameter>& declarations) {
    std::vector<FoundReference> found;
    std::size_t i = from;
    const auto declared = [&](std::string_view key) {
        for (const DeclaredParameter& d : declarations) {
            if (d.key == key) return true;
        }
        return false;
    };
    while (i < sql.size()) {
        const char before = i > 0 ? sql[i - 1] : ' ';
        const bool member = before == '.' || before == '!' || before == ']';
        FoundReference reference;
        if (!member) {
            if (const std::size_t length = ReferenceAt(sql, i, &reference)) {
                found.push_back(std::move(reference));
                i += length;
                continue;
            }
            if (sql[i] == '[') {
                const std::optional<NamePart> name = NameAt(sql, i, false);
                const bool followed = name && name->end < sql.size() &&
                                      (sql[name->end] == '.' || sql[name->end] == '!');
                if (name && !followed && declared(PromptKey(name->content))) {
                    found.push_back({{i, name->end},
                                     ReferenceKind::Prompt,
                                     PromptKey(name->content),
                                     std::string(name->content)});
                    i = name->end;
                    continue;
                }
            }
        }
        const std::size_t past = PastDelimited(sql, i);
        if (past != i) {
            i = past;
        } else if (IsWordAt(sql, i)) {
            while (IsWordAt(sql, i)) ++i;
        } else {
            ++i;
        }
    }
    return found;
}

std::string VariableTypeForJet(std::string_view typeText) {
    std::size_t wordEnd = 0;
    while (wordEnd < typeText.size() && IsWordAt(typeText, wordEnd)) ++wordEnd;
    const std::string word = FoldedAscii(typeText.substr(0, wordEnd));
    struct Row {
        std::string_view variableType;
        std::array<std::string_view, 9> jetWords;
    };
    static constexpr std::array<Row, 9> kRows = {{
        {"Date", {"datetime", "date", "time"}},
        {"String",
         {"text", "char", "varchar", "string", "alphanumeric", "memo", "longtext", "longchar",
          "character"}},
        {"Long", {"long", "integer", "int", "integer4", "counter", "autoincrement"}},
        {"Integer", {"short", "smallint", "integer2"}},
        {"Byte", {"byte", "tinyint", "integer1"}},
        {"Double", {"double", "float", "float8", "ieeedouble", "number", "numeric", "decimal"}},
        {"Single", {"single", "real", "float4", "ieeesingle"}},
        {"Currency", {"currency", "money"}},
        {"Boolean", {"bit", "yesno", "logical", "logical1", "boolean"}},
    }};
    for (const Row& row : kRows) {
        for (std::string_view jet : row.jetWords) {
            if (!jet.empty() && jet == word) return std::string(row.variableType);
        }
    }
    return "Variant";
}

std::string SuggestedVariableName(std::string_view name, std::string_view typeName,
                                  bool asciiOnly) {
    struct Prefix {
        std::string_view typeName;
        std::string_view prefix;
    };
    static constexpr std::array<Prefix, 10> kPrefixes = {{{"Variant", "v"},
                                                          {"String", "s"},
                                                          {"Byte", "byt"},
                                                          {"Integer", "i"},
                                                          {"Long", "l"},
                                                          {"Currency", "cur"},
                                                          {"Single", "sng"},
                                                          {"Double", "dbl"},
                                                          {"Boolean", "b"},
                                                          {"Date", "d"}}};
    std::string prefix = "v";
    for (const Prefix& row : kPrefixes) {
        if (row.typeName == typeName) prefix = std::string(row.prefix);
    }
    const auto made = [&](bool keepNonAscii) {
        std::string base;
        for (const char c : name) {
            const auto byte = static_cast<unsigned char>(c);
            const bool kept = byte >= 0x80 ? keepNonAscii : IsWordByte(byte);
            if (kept) {
                base += c;
            } else if (!base.empty() && base.back() != '_') {
                base += '_';
            }
        }
        while (!base.empty() && base.back() == '_') base.pop_back();
        if (base.empty()) base = "Value";
        std::string result = prefix + base;
        if (CodePointCount(result) > kMaxNameLength) {
            result.resize(SkipCodePoints(result, 0, kMaxNameLength));
        }
        return result;
    };
    std::string suggestion = made(!asciiOnly);
    if (NameRefusal(suggestion)) suggestion = made(false);
    return suggestion;
}

}  // namespace corvane::detail
