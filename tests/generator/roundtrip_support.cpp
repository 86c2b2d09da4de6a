#include "roundtrip_support.h"

#include <corvane/code_page.h>
#include <corvane/wildcards.h>

#include <array>
#include <unordered_map>

#include "query_references.h"
#include "reference_variables.h"

namespace corvane::testing {

namespace {

template <typename T, std::size_t N>
const T& Pick(Random& random, const std::array<T, N>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

bool Chance(Random& random, int percent) {
    return std::uniform_int_distribution<int>(0, 99)(random) < percent;
}

std::string InSomeCase(Random& random, std::string_view word) {
    std::string out(word);
    const int mode = std::uniform_int_distribution<int>(0, 3)(random);
    for (std::size_t i = 0; i < out.size(); ++i) {
        char& c = out[i];
        const bool lower = mode == 1 || (mode == 2 && i > 0) || (mode == 3 && Chance(random, 50));
        if (lower && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

constexpr std::array<std::string_view, 22> kKeywords = {
    "SELECT",     "FROM",   "WHERE",       "INNER JOIN", "LEFT JOIN", "RIGHT JOIN",
    "OUTER JOIN", "ON",     "GROUP BY",    "HAVING",     "AND",       "And",
    "OR",         "Or",     "Between",     "UPDATE",     "SET",       "UNION",
    "ORDER BY",   "DELETE", "INSERT INTO", "VALUES"};
constexpr std::array<std::string_view, 12> kKeywordsInWords = {
    "COLOR", "REGION", "BRAND", "OFFSET",   "FROMAGE", "SELECTED",
    "ANDES", "ORDERS", "xON",   "Between2", "WHEREAS", "UNIONS"};
constexpr std::array<std::string_view, 14> kWords = {"t.Name",
                                                     "Customers.City",
                                                     "a",
                                                     "b_2",
                                                     "Qty",
                                                     "1",
                                                     "100",
                                                     "3.5",
                                                     "\xC3\x9Cn\xC3\xAF"
                                                     "c",
                                                     "\xE6\x97\xA5\xE6\x9C\xAC",
                                                     "\xCE\x95\xCE\xBB",
                                                     "caf\xC3\xA9",
                                                     "\xE2\x80\xA8",
                                                     "x\xC2\x85\xE2\x80\xA9"};
constexpr std::array<std::string_view, 16> kPunctuation = {
    ",", ", ", ".", ";", "(", ")", "=", "<", ">", "*", "+", "- ", " /", "%", "&", "!"};
constexpr std::array<std::string_view, 11> kSeparators = {
    " ", " ", " ", "  ", "\t", "\r\n", "\r", "\n", "\n\n", "\r\n\r\n", " \r\n"};
constexpr std::array<std::string_view, 17> kPlaceholders = {
    "aaaa",     "AAAA",     "qqqq",       "1111",   "\"aaaa\"", "\"qqqq\"",
    "\"yyyy\"", "\"YYYY\"", "#11/11/11#", "'aaaa'", "'%aaaa%'", "\"*qqqq*\"",
    "Maaaat",   "aaaaa",    "11111",      "x1111",  "[aaaa]"};

std::string RunContent(Random& random, char closing) {
    std::string content;
    const int pieces = std::uniform_int_distribution<int>(0, 5)(random);
    for (int i = 0; i < pieces; ++i) {
        switch (std::uniform_int_distribution<int>(0, 6)(random)) {
            case 0:
                content += InSomeCase(random, Pick(random, kKeywords));
                break;
            case 1:
                content += Pick(random, kWords);
                break;
            case 2:
                content += Pick(random, kSeparators);
                break;
            case 3:
                content += Pick(random, kPunctuation);
                break;
            case 4: {
                // Other delimiters inside this one: nested quotes, brackets, dashes.
                constexpr std::array<std::string_view, 7> kInner = {"\"", "'",  "[",     "]",
                                                                    "--", "/*", "\"hi\""};
                const std::string_view inner = Pick(random, kInner);
                if (inner.find(closing) == std::string_view::npos) content += inner;
                break;
            }
            default: {
                const std::string_view placeholder = Pick(random, kPlaceholders);
                if (placeholder.find(closing) == std::string_view::npos) content += placeholder;
                break;
            }
        }
    }
    return content;
}

std::string DelimitedRun(Random& random) {
    switch (std::uniform_int_distribution<int>(0, 4)(random)) {
        case 0:
            return "\"" + RunContent(random, '"') + "\"";
        case 1:
            return "'" + RunContent(random, '\'') + "'";
        case 2:
            return "[" + RunContent(random, ']') + "]";
        case 3: {
            std::string comment = RunContent(random, '*');
            return "/*" + comment + "*/";
        }
        default: {
            std::string comment = "--";
            for (char c : RunContent(random, '\n')) {
                if (c != '\r') comment += c;
            }
            return comment + std::string(Pick(random, std::array<std::string_view, 4>{
                                                          "\r\n", "\n", "\r", "\r\n\r\n"}));
        }
    }
}

// More than 1023 characters with no break keyword and no ", ": a list, a value, or a
// run of line breaks that each become a piece of the code.
std::string LongStretch(Random& random) {
    if (Chance(random, 25)) {
        const std::string_view open =
            Pick(random, std::array<std::string_view, 4>{"[", "'", "/*", "\""});
        const std::string_view close = open == "[" ? "]" : open == "/*" ? "*/" : open;
        std::string stretch(open);
        const int breaks = std::uniform_int_distribution<int>(60, 200)(random);
        for (int i = 0; i < breaks; ++i) {
            stretch += Pick(
                random, std::array<std::string_view, 5>{"\r\n", "\n", "\r", "\xE2\x80\xA8", "a\n"});
        }
        return stretch + std::string(close);
    }
    std::string stretch = Chance(random, 50) ? "x IN (" : "'";
    const bool literal = stretch == "'";
    while (stretch.size() < 1200) {
        stretch += std::to_string(std::uniform_int_distribution<int>(0, 99999)(random));
        stretch += literal ? (Chance(random, 30) ? " " : "\xC3\xA9\"") : ",";
    }
    stretch += literal ? "'" : "1)";
    return stretch;
}

// References to forms, reports, TempVars and the prompts the clause below declares, each
// spelled one way.
constexpr std::array<std::string_view, 9> kReferences = {
    "[Forms]![Sales by Year Dialog]![BeginningDate]",
    "Forms!Orders!OrderID",
    "Forms![Main]![Sub].[Form]![cboCity].Column(1)",
    "Reports!Sales!txtTotal.Value",
    "[TempVars]![EmpID]",
    "TempVars(\"Ship Name\")",
    "TempVars!x",
    "[Beginning Date]",
    "[Forms]![Orders]![Customer]"};
constexpr std::string_view kParametersClause =
    "PARAMETERS [Beginning Date] DateTime, [Forms]![Orders]![Customer] Text (255), [Unused] "
    "Long;\r\n";

std::string OnePiece(Random& random) {
    if (Chance(random, 4)) return std::string(Pick(random, kReferences));
    const int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < 20) return InSomeCase(random, Pick(random, kKeywords));
    if (kind < 26) return std::string(Pick(random, kKeywordsInWords));
    if (kind < 46) return std::string(Pick(random, kWords));
    if (kind < 60) return std::string(Pick(random, kPunctuation));
    if (kind < 72) return DelimitedRun(random);
    if (kind < 85) return std::string(Pick(random, kPlaceholders));
    if (kind < 86) return LongStretch(random);
    return std::string(Pick(random, kSeparators));
}

}  // namespace

std::string RandomSql(Random& random) {
    std::string sql = Chance(random, 10) ? std::string(kParametersClause) : std::string();
    const int pieces = std::uniform_int_distribution<int>(0, 40)(random);
    for (int i = 0; i < pieces; ++i) {
        sql += OnePiece(random);
        if (Chance(random, 70)) sql += Pick(random, kSeparators);
    }
    if (Chance(random, 5)) {
        // An opening delimiter with no partner: the build must fail, never complete.
        const auto at = std::uniform_int_distribution<std::size_t>(0, sql.size())(random);
        sql.insert(at, Pick(random, std::array<std::string_view, 4>{"\"", "'", "[", "/*"}));
    }
    return sql;
}

GenerationOptions RandomOptions(Random& random) {
    static const std::string kLongest(255, 'S');
    const std::array<std::string_view, 6> kSqlNames = {"sSQL",  "strSQL", "s",
                                                       "Sql_1", "",       kLongest};
    constexpr std::array<std::string_view, 5> kPaths = {"", "C:\\Data\\Sales.mdb",
                                                        "C:\\a \"b\".mdb", "D:\\x'y.mdb",
                                                        "C:\\Donn\u00E9es\\\u0141\U0001F600.mdb"};
    GenerationOptions o;
    o.procedureKind = static_cast<ProcedureKind>(std::uniform_int_distribution<int>(0, 2)(random));
    o.procedureName = Chance(random, 50) ? "Temp_Procedure" : "Build1111";
    o.errorChecking = Chance(random, 50);
    o.lineFeed = Chance(random, 50);
    o.extraSpace = Chance(random, 30);
    o.sqlVariable = Pick(random, kSqlNames);
    o.dataLibrary = static_cast<DataLibrary>(std::uniform_int_distribution<int>(0, 2)(random));
    o.hostKind = static_cast<HostKind>(std::uniform_int_distribution<int>(0, 2)(random));
    o.connectDatabase = Chance(random, 50);
    o.databasePath = Pick(random, kPaths);
    o.openRecordset = Chance(random, 50);
    o.recordsetName = Chance(random, 50) ? "rs" : "rstOrders";
    const auto& types = RecordsetTypesFor(o.dataLibrary);
    o.recordsetType =
        types[std::uniform_int_distribution<std::size_t>(0, types.size() - 1)(random)];
    o.loopRecords = Chance(random, 50);
    o.addNew = Chance(random, 30);
    o.edit = Chance(random, 30);
    o.execute = Chance(random, 40);
    o.insertVariables = Chance(random, 75);
    o.dimVariables = Chance(random, 50);
    o.chooseVariableNames = Chance(random, 40);
    const std::span<const CodePage> pages = CodePageChoices();
    o.codePage =
        Chance(random, 50)
            ? pages[std::uniform_int_distribution<std::size_t>(0, pages.size() - 1)(random)]
            : CodePage::None;
    // The settings beyond the dialog; parameters only now and then, so that most trials
    // still compare placeholders joined into the text.
    o.parameters =
        Chance(random, 25)
            ? static_cast<ParameterStyle>(std::uniform_int_distribution<int>(1, 2)(random))
            : ParameterStyle::None;
    if (o.parameters != ParameterStyle::None && Chance(random, 90)) {
        // Mostly options under which they work (otherwise they are not written).
        o.dataLibrary = o.parameters == ParameterStyle::DAO ? DataLibrary::DAO : DataLibrary::ADO;
        if (o.hostKind == HostKind::None) o.hostKind = HostKind::Access;
        o.connectDatabase = true;
        if (!o.openRecordset) o.execute = true;
    }
    o.localeSafe = Chance(random, 50);
    o.references = Chance(random, 40);
    o.provider = static_cast<Provider>(std::uniform_int_distribution<int>(0, 3)(random));
    o.wildcards = Chance(random, 30) ? Wildcards::Ansi : Wildcards::Access;
    return o;
}

VariableAnswer RandomPrompts::AskVariable(const std::string&) {
    static const std::string kLong(200, 'n');
    const std::array<std::string_view, 7> kNames = {"Var", "sName", "dFrom", "x1",
                                                    "Qty", "bOk",   kLong};
    const auto& types = VariableTypeNames();
    return {std::string(Pick(random_, kNames)),
            types[std::uniform_int_distribution<std::size_t>(0, types.size() - 1)(random_)]};
}

namespace {

bool IsWordByte(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

bool SpellsFolded(std::string_view text, std::size_t at, std::string_view lower) {
    if (text.size() - at < lower.size()) return false;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        char c = text[at + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != lower[i]) return false;
    }
    return true;
}

const std::string kMarker = "\x01";

// The length of a placeholder form at `at`, or 0. The quoted forms need no boundary
// (their quotes are one); the others must stand as whole tokens, except that one may
// follow another directly (two variables joined with nothing between them) and that
// the date, which ends with "#", may be followed by a break keyword.
std::size_t PlaceholderAt(std::string_view text, std::size_t at, bool afterMarker) {
    for (std::string_view quoted : {"\"aaaa\"", "\"qqqq\"", "\"yyyy\""}) {
        if (SpellsFolded(text, at, quoted)) return quoted.size();
    }
    if (SpellsFolded(text, at, "#11/11/11#")) return 10;
    if (!afterMarker && at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]))) return 0;
    for (std::string_view bare : {"aaaa", "qqqq", "1111", "yyyy"}) {
        if (!SpellsFolded(text, at, bare)) continue;
        const std::size_t end = at + bare.size();
        if (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end])) &&
            PlaceholderAt(text, end, true) == 0) {
            continue;
        }
        return bare.size();
    }
    return 0;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// A delimited run with each placeholder as one marker. Quotes next to a marker are the
// placeholder's shape, which the code does not always tell (a quoted "aaaa" and a bare
// aaaa give the same code, and so can "'" & v & "'" and '" & v & "'"); markers side by
// side count as one.
std::string WithMarkers(std::string_view run) {
    std::string out;
    bool afterMarker = false;
    for (std::size_t i = 0; i < run.size();) {
        if (const std::size_t length = PlaceholderAt(run, i, afterMarker)) {
            while (!out.empty() && IsQuote(out.back())) out.pop_back();
            if (out.empty() || out.back() != kMarker[0]) out += kMarker;
            i += length;
            while (i < run.size() && IsQuote(run[i])) ++i;
            afterMarker = true;
        } else {
            out += run[i++];
            afterMarker = false;
        }
    }
    return out;
}

std::size_t RunEnd(std::string_view sql, std::size_t i) {
    const char c = sql[i];
    if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
        const std::size_t end = sql.find_first_of("\r\n", i);
        return end == std::string_view::npos ? sql.size() : end;
    }
    std::string_view closing;
    std::size_t from = i + 1;
    if (c == '"') closing = "\"";
    if (c == '\'') closing = "'";
    if (c == '[') closing = "]";
    if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
        closing = "*/";
        from = i + 2;
    }
    if (closing.empty()) return 0;
    const std::size_t close = sql.find(closing, from);
    return close == std::string_view::npos ? 0 : close + closing.size();
}

}  // namespace

namespace {

// Where `names` is given, the comparison of parameter code: a quoted value continues
// through its quote written twice ('O''Brien'), a value or bracketed name holding a
// placeholder is one, and so are ? and [name] of a declared parameter.
std::vector<std::string> Tokens(std::string_view sql, bool placeholders,
                                const std::vector<std::string>* names) {
    std::vector<std::string> tokens;
    const auto push = [&](std::string token) {
        if (token == kMarker && !tokens.empty() && tokens.back() == kMarker) return;
        tokens.push_back(std::move(token));
    };
    std::size_t i = 0;
    while (i < sql.size()) {
        const auto c = static_cast<unsigned char>(sql[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (placeholders) {
            const bool afterMarker = !tokens.empty() && tokens.back() == kMarker;
            const std::size_t length = PlaceholderAt(sql, i, afterMarker);
            // A quoted placeholder whose quote follows it again goes on as a longer value.
            const bool continued = names && length > 0 && IsQuote(sql[i]) &&
                                   i + length < sql.size() && sql[i + length] == sql[i];
            if (length > 0 && !continued) {
                if (!afterMarker) tokens.push_back(kMarker);
                i += length;
                continue;
            }
        }
        if (std::size_t end = RunEnd(sql, i)) {
            const bool quoted = IsQuote(sql[i]);
            while (names && quoted && end < sql.size() && sql[end] == sql[i]) {
                const std::size_t next = RunEnd(sql, end);
                if (next == 0) break;
                end = next;
            }
            const std::string_view run = sql.substr(i, end - i);
            std::string token = placeholders ? WithMarkers(run) : std::string(run);
            const bool comment = sql[i] == '-' || sql[i] == '/';
            if (names && !comment && token.find(kMarker) != std::string::npos) token = kMarker;
            if (names && sql[i] == '[') {
                for (const std::string& name : *names) {
                    if (run == "[" + name + "]") token = kMarker;
                }
            }
            i = end;
            push(std::move(token));
            continue;
        }
        std::size_t end = i + 1;
        if (IsWordByte(c)) {
            while (end < sql.size() && IsWordByte(static_cast<unsigned char>(sql[end]))) ++end;
        }
        std::string token(sql.substr(i, end - i));
        if (names && token == "?") token = kMarker;
        push(std::move(token));
        i = end;
    }
    return tokens;
}

}  // namespace

std::vector<std::string> ComparisonTokens(std::string_view sql, bool placeholders) {
    return Tokens(sql, placeholders, nullptr);
}

std::vector<std::string> ParameterComparisonTokens(std::string_view sql,
                                                   const std::vector<std::string>& parameterNames) {
    return Tokens(sql, true, &parameterNames);
}

ParameterQuery WithoutBuildDeclarations(std::string_view readBack, std::string_view query) {
    ParameterQuery result{{}, std::string(readBack)};
    const auto back = detail::ReadParametersClause(readBack);
    const auto own = detail::ReadParametersClause(query);
    const std::size_t ownCount = own ? own->declarations.size() : 0;
    if (!back || back->declarations.size() <= ownCount) return result;
    const std::size_t added = back->declarations.size() - ownCount;
    for (std::size_t i = 0; i < added; ++i) {
        const detail::ByteRange name = back->declarations[i].name;
        const std::string_view written = readBack.substr(name.begin, name.size());
        if (written.front() == '[' && written.find(']') == written.size() - 1) {
            result.names.emplace_back(written.substr(1, written.size() - 2));
        }
    }
    const detail::ByteRange taken = own ? detail::ByteRange{back->declarations.front().item.begin,
                                                            back->declarations[added].item.begin}
                                        : back->whole;
    result.query.erase(taken.begin, taken.size());
    return result;
}

std::string Visible(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\x" + std::to_string(static_cast<int>(c));
        } else {
            out += c;
        }
    }
    return out;
}

std::string SqlReadBack(std::string_view sql, const GenerationOptions& options) {
    const auto library = LibraryWildcards(options.dataLibrary);
    std::string query =
        library ? TranslateLikeWildcards(sql, options.wildcards, *library) : std::string(sql);
    if (!options.insertVariables || !options.references) return query;
    const ParameterStyle style = EffectiveParameters(options);
    const detail::QueryReferences references =
        detail::ReadQueryReferences(query, style == ParameterStyle::DAO, options.codePage);
    std::string made = references.sql;
    const auto textOf = [&](detail::ByteRange range) {
        return references.sql.substr(range.begin, range.size());
    };
    // One reference comes back in one spelling: its first use's, or with DAO, which keeps
    // it in the SQL, its declaration's (a declared prompt, a name, as it stands).
    std::unordered_map<std::string, std::string> spelling;
    for (const detail::FoundReference& f : references.found)
        spelling.try_emplace(f.key, textOf(f.at));
    if (style == ParameterStyle::DAO && references.clause) {
        for (const detail::DeclaredParameter& d : references.clause->declarations) {
            if (spelling.count(d.key) != 0) spelling[d.key] = textOf(d.name);
        }
    }
    for (auto f = references.found.rbegin(); f != references.found.rend(); ++f) {
        if (style == ParameterStyle::DAO && f->kind == detail::ReferenceKind::Prompt) continue;
        made.replace(f->at.begin, f->at.size(),
                     style == ParameterStyle::ADO ? "?" : spelling[f->key]);
    }
    return made;
}

}  // namespace corvane::testing
