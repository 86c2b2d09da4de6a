#include "statement_rewrite.h"

#include <corvane/wildcards.h>

#include <algorithm>
#include <map>
#include <optional>

#include "literal_text.h"
#include "query_parameters.h"
#include "utf8.h"
#include "value_expression.h"

namespace corvane::detail {

namespace {

// Where a value stands in the SQL text.
enum class Context : std::uint8_t { Bare, Apostrophes, DoubleQuotes, Hashes, Brackets };

// A value of the SQL, or a delimited run of it with values inside: what one parameter
// (or, with no parameters, one rewritten join) takes the place of.
struct Group {
    Context context;
    std::size_t begin;                // in the SQL text; a run from its opening delimiter
    std::size_t end;                  // past its closing delimiter; begin for a bare value
    std::vector<std::size_t> values;  // indices into the statement's pieces, in order
};

struct Obstacle {
    std::string reason;
    std::size_t piece;
};

constexpr std::string_view kNameOrKeyword =
    "a value is joined into a table or field name or a keyword, which a parameter cannot be";

class Writer {
  public:
    Writer(const RewritePlace& place, const FoundStatement& statement)
        : place_(place), code_(*place.code), found_(statement), reader_(place.source) {}

    StatementRewrite Run() {
        for (std::size_t p = 0; p < found_.pieces.size(); ++p) {
            const auto [at, added] =
                pieceOf_.try_emplace({found_.pieces[p].step, found_.pieces[p].operand}, p);
            if (!added) {
                obstacle_ = Obstacle{"a piece of the string is joined into it more than once", p};
                return Left();
            }
        }
        Compose();
        // A text with no value joined in has nothing to rewrite.
        if (valueAt_.empty()) return {};
        if (!found_.obstacle.empty()) {
            StatementRewrite left;
            left.obstacle = found_.obstacle;
            left.obstacleAt = found_.obstacleAt;
            return left;
        }
        if (!Place()) return Left();
        if (groups_.empty()) return {};
        const ParameterStyle style = place_.options->parameters;
        if (style == ParameterStyle::None) {
            if (!WriteJoins()) return Left();
        } else {
            if (!UseIsRewritable(style)) return Left();
            if (!WriteParameters(style)) return Left();
        }
        return std::move(result_);
    }

  private:
    // --- the statement's text and tokens
    const BuildStep& StepOf(std::size_t piece) const {
        return code_.steps[found_.pieces[piece].step];
    }
    const JoinedOperand& OperandOf(std::size_t piece) const {
        return StepOf(piece).operands[found_.pieces[piece].operand];
    }
    const std::vector<VbaToken>& TokensOf(std::size_t statement) const {
        return code_.statements[statement].tokens;
    }
    std::string_view Span(const std::vector<VbaToken>& t, std::size_t first,
                          std::size_t last) const {
        if (first >= last) return {};
        return place_.source.substr(t[first].offset,
                                    t[last - 1].offset + t[last - 1].length - t[first].offset);
    }
    std::string_view OperandText(const BuildStep& step, const JoinedOperand& o) const {
        return Span(TokensOf(step.statement), o.first, o.last);
    }
    std::string_view InnerText(std::size_t piece) const {
        const JoinedOperand& o = OperandOf(piece);
        return Span(TokensOf(StepOf(piece).statement), o.innerFirst, o.innerLast);
    }
    std::size_t OffsetOf(std::size_t piece) const {
        return TokensOf(StepOf(piece).statement)[OperandOf(piece).first].offset;
    }
    bool IsValue(std::size_t piece) const { return OperandOf(piece).kind != OperandKind::Text; }

    StatementRewrite Left() {
        StatementRewrite left;
        left.obstacle = obstacle_->reason;
        left.obstacleAt = obstacle_->piece == kAtUse ? TokensOf(found_.use.statement).front().offset
                                                     : OffsetOf(obstacle_->piece);
        return left;
    }
    bool Fail(std::string reason, std::size_t piece) {
        obstacle_ = Obstacle{std::move(reason), piece};
        return false;
    }
    static constexpr std::size_t kAtUse = static_cast<std::size_t>(-1);

    // --- the SQL with each value as a point
    void Compose() {
        begin_.resize(found_.pieces.size());
        for (std::size_t p = 0; p < found_.pieces.size(); ++p) {
            begin_[p] = sql_.size();
            if (IsValue(p)) {
                valueAt_.push_back(sql_.size());
            } else {
                sql_ += OperandOf(p).text;
            }
        }
        begin_.push_back(sql_.size());
        // LIKE patterns are written in the set of the library that runs them; the
        // translation keeps every position.
        const ParameterStyle style = place_.options->parameters;
        const DataLibrary library = style == ParameterStyle::DAO   ? DataLibrary::DAO
                                    : style == ParameterStyle::ADO ? DataLibrary::ADO
                                                                   : place_.options->dataLibrary;
        if (const std::optional<Wildcards> to = LibraryWildcards(library)) {
            sql_ = TranslateLikeWildcards(sql_, place_.options->wildcards, *to);
        }
    }
    std::size_t EndOf(std::size_t piece) const { return begin_[piece + 1]; }

    // Finds the group of every value; false (with the obstacle) when one stands where a
    // parameter cannot.
    bool Place() {
        std::size_t next = 0;  // the next piece to meet
        Context state = Context::Bare;
        Group run{};
        std::string word;      // the word being read outside delimiters
        std::string lastWord;  // the last whole word, folded; empty after a symbol
        char lastSymbol = '\0';
        std::string clause;  // where, set, values, select, from, order, group, ...
        bool betweenOpen = false;
        bool betweenAnd = false;
        const auto endWord = [&] {
            if (word.empty()) return;
            lastWord = FoldedAscii(word);
            lastSymbol = '\0';
            word.clear();
            for (std::string_view c : {"select", "from", "where", "group", "order", "having", "set",
                                       "values", "into", "update", "join", "on", "top"}) {
                if (lastWord == c) clause = lastWord;
            }
            betweenAnd = betweenOpen && lastWord == "and";
            if (betweenAnd) betweenOpen = false;
            if (lastWord == "between") betweenOpen = true;
        };
        for (std::size_t i = 0; i <= sql_.size(); ++i) {
            // The values standing before sql_[i].
            for (; next < found_.pieces.size() && begin_[next] == i; ++next) {
                if (!IsValue(next)) continue;
                if (state != Context::Bare) {
                    if (state == Context::Brackets) return Fail(std::string(kNameOrKeyword), next);
                    run.values.push_back(next);
                    continue;
                }
                endWord();
                if (!BareValueFits(next, i, lastWord, lastSymbol, clause, betweenAnd)) {
                    return Fail(std::string(kNameOrKeyword), next);
                }
                groups_.push_back({Context::Bare, i, i, {next}});
                lastSymbol = ')';  // a value ends here, as a closing parenthesis would
                lastWord.clear();
            }
            if (i == sql_.size()) break;
            const char c = sql_[i];
            if (state != Context::Bare) {
                const char close = state == Context::Apostrophes    ? '\''
                                   : state == Context::DoubleQuotes ? '"'
                                   : state == Context::Hashes       ? '#'
                                                                    : ']';
                if (c != close) continue;
                const bool doubled = (close == '\'' || close == '"') && i + 1 < sql_.size() &&
                                     sql_[i + 1] == close && !ValueAt(i + 1);
                if (doubled) {
                    ++i;
                    continue;
                }
                run.end = i + 1;
                if (!run.values.empty()) groups_.push_back(run);
                state = Context::Bare;
                lastSymbol = close;
                lastWord.clear();
                continue;
            }
            if (IsWordByte(static_cast<unsigned char>(c))) {
                word += c;
                continue;
            }
            endWord();
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
            const Context opens = c == '\''  ? Context::Apostrophes
                                  : c == '"' ? Context::DoubleQuotes
                                  : c == '#' ? Context::Hashes
                                  : c == '[' ? Context::Brackets
                                             : Context::Bare;
            if (opens != Context::Bare) {
                run = Group{opens, i, i, {}};
                state = opens;
                continue;
            }
            lastSymbol = c;
            lastWord.clear();
        }
        if (state != Context::Bare && !run.values.empty()) {
            return Fail("the quote before this value is never closed", run.values.front());
        }
        std::stable_sort(groups_.begin(), groups_.end(),
                         [](const Group& a, const Group& b) { return a.begin < b.begin; });
        for (const Group& group : groups_) {
            if (group.context == Context::Brackets) {
                return Fail(std::string(kNameOrKeyword), group.values.front());
            }
            if (group.context == Context::Hashes &&
                (group.values.size() != 1 || group.end - group.begin != 2)) {
                return Fail("a date is joined with other text between its # signs",
                            group.values.front());
            }
        }
        return true;
    }

    bool ValueAt(std::size_t at) const {
        return std::binary_search(valueAt_.begin(), valueAt_.end(), at);
    }

    // The run group that holds sql_[i], if any (groups are ordered and apart).
    const Group* RunAt(std::size_t i) const {
        auto after = std::upper_bound(groups_.begin(), groups_.end(), i,
                                      [](std::size_t at, const Group& g) { return at < g.begin; });
        while (after != groups_.begin()) {
            --after;
            if (after->context != Context::Bare) {
                return i < after->end ? &*after : nullptr;
            }
        }
        return nullptr;
    }

    // A bare value must stand where the query takes a value: after an operator, a LIKE
    // or the parts of a BETWEEN, or in a list of a WHERE, SET, VALUES, ON or HAVING, and
    // not run into a name on either side.
    bool BareValueFits(std::size_t piece, std::size_t at, const std::string& lastWord,
                       char lastSymbol, const std::string& clause, bool betweenAnd) const {
        if (at > 0 && (IsWordByte(static_cast<unsigned char>(sql_[at - 1])) ||
                       sql_[at - 1] == '.' || sql_[at - 1] == ']')) {
            return false;
        }
        if (piece > 0 && IsValue(piece - 1) && begin_[piece - 1] == at) return false;
        if (at < sql_.size()) {
            const char after = sql_[at];
            if (IsWordByte(static_cast<unsigned char>(after)) || after == '.' || after == '[' ||
                after == '(' || after == '!') {
                return false;
            }
        }
        if (clause == "top") return false;
        if (lastWord == "like" || lastWord == "between" || betweenAnd) return true;
        if (!lastWord.empty()) return false;
        if (std::string_view("=<>+-*/\\^").find(lastSymbol) != std::string_view::npos &&
            lastSymbol != '\0') {
            return true;
        }
        const bool list = lastSymbol == '(' || lastSymbol == ',';
        return list && (clause == "where" || clause == "having" || clause == "on" ||
                        clause == "set" || clause == "values");
    }

    // --- types and values of parameters
    const VariableType& TypeOfBare(std::size_t piece) const {
        const JoinedOperand& o = OperandOf(piece);
        const std::vector<VbaToken>& t = TokensOf(StepOf(piece).statement);
        const auto type = [](std::string_view name) -> const VariableType& {
            return *VariableTypeOf(name);
        };
        switch (o.wrapper) {
            case ValueWrapper::DateFormat:
                return type("Date");
            case ValueWrapper::QuoteEscape:
            case ValueWrapper::TextOf:
                return type("String");
            case ValueWrapper::NumberFormat:
                return type("Double");
            case ValueWrapper::None:
                break;
        }
        const VbaToken& first = t[o.innerFirst];
        const std::string name = FoldedAscii(reader_.Text(first));
        if (first.kind == VbaTokenKind::Number && o.innerLast == o.innerFirst + 1) {
            return type(name.find('.') == std::string::npos ? "Long" : "Double");
        }
        if (first.kind != VbaTokenKind::Name) return type("Double");
        struct Conversion {
            std::string_view call;
            std::string_view type;
        };
        constexpr Conversion kConversions[] = {
            {"clng", "Long"},      {"cint", "Integer"},    {"cdbl", "Double"},
            {"csng", "Single"},    {"ccur", "Currency"},   {"cbool", "Boolean"},
            {"cbyte", "Byte"},     {"cdate", "Date"},      {"cvdate", "Date"},
            {"datevalue", "Date"}, {"dateserial", "Date"}, {"dateadd", "Date"},
            {"date", "Date"},      {"now", "Date"},        {"true", "Boolean"},
            {"false", "Boolean"},  {"clnglng", "Double"},  {"cdec", "Double"},
        };
        for (const Conversion& c : kConversions) {
            if (name == c.call) return type(c.type);
        }
        if (o.innerLast == o.innerFirst + 1) {
            const auto& types =
                code_.procedures[code_.statements[StepOf(piece).statement].procedure].types;
            if (const auto dim = types.find(name); dim != types.end()) {
                if (const VariableType* declared = VariableTypeOf(dim->second);
                    declared != nullptr && dim->second != "variant") {
                    return *declared;
                }
            }
        }
        return type("Double");
    }

    // The name a parameter gets: the last plain name of its value (txtCity of Me.txtCity,
    // x of Nz(x, 0)), else the called function's.
    std::string NameOf(std::size_t piece) const {
        const JoinedOperand& o = OperandOf(piece);
        const std::vector<VbaToken>& t = TokensOf(StepOf(piece).statement);
        std::string name;
        std::string called;
        for (std::size_t i = o.innerFirst; i < o.innerLast; ++i) {
            if (t[i].kind != VbaTokenKind::Name) continue;
            const bool call = i + 1 < o.innerLast && t[i + 1].kind == VbaTokenKind::Symbol &&
                              reader_.Text(t[i + 1]) == "(";
            std::string text(reader_.Text(t[i]));
            while (!text.empty() &&
                   (text.back() == '$' || text.back() == '%' || text.back() == '@')) {
                text.pop_back();
            }
            if (call && called.empty()) called = text;
            if (!call) name = text;
        }
        if (name.empty()) name = called;
        return name.empty() ? "p" : name;
    }

    // The text of a run between its delimiters, its doubled delimiters single, and the
    // wildcards of a LIKE in the mode of `style`.
    std::string RunText(const Group& group, std::size_t from, std::size_t to) const {
        const char delimiter = sql_[group.begin];
        std::string text;
        for (std::size_t i = from; i < to; ++i) {
            text += sql_[i];
            if ((delimiter == '\'' || delimiter == '"') && sql_[i] == delimiter && i + 1 < to &&
                sql_[i + 1] == delimiter) {
                ++i;
            }
        }
        return text;
    }

    std::string Literal(std::string_view text) const {
        return "\"" + LiteralContent(text, place_.options->codePage) + "\"";
    }

    QueryParameter ParameterOf(const Group& group) const {
        const std::size_t first = group.values.front();
        if (group.context == Context::Bare) {
            return {NameOf(first), {std::string(InnerText(first))}, &TypeOfBare(first)};
        }
        const VariableType* type =
            VariableTypeOf(group.context == Context::Hashes ? "Date" : "String");
        std::vector<std::string> operands;
        std::size_t from = group.begin + 1;
        const auto text = [&](std::size_t to) {
            const std::string piece = RunText(group, from, to);
            if (!piece.empty()) operands.push_back(Literal(piece));
        };
        for (std::size_t value : group.values) {
            text(begin_[value]);
            operands.emplace_back(InnerText(value));
            from = begin_[value];
        }
        text(group.end - 1);
        return {NameOf(first), std::move(operands), type};
    }

    // --- the use
    bool UseIsRewritable(ParameterStyle style) {
        const SqlUse& use = found_.use;
        const bool dao = style == ParameterStyle::DAO;
        if (use.kind == SqlUseKind::RunSql) {
            return Fail(
                "DoCmd.RunSQL takes no parameters: run the query through a QueryDef "
                "(CurrentDb.CreateQueryDef(\"\", " +
                    found_.variable + ")) instead",
                kAtUse);
        }
        if (found_.conditional) {
            return Fail(
                "the string is built under a condition, so which parameters it holds "
                "depends on how the code runs",
                kAtUse);
        }
        if (!code_.statements[use.statement].startsLine) {
            return Fail("the line that runs the string holds another statement before it", kAtUse);
        }
        const std::vector<VbaToken>& t = TokensOf(use.statement);
        if (dao && use.kind == SqlUseKind::RecordsetOpen) {
            return Fail("rs.Open is ADO's: choose ADO parameters", kAtUse);
        }
        if (!dao &&
            (use.kind == SqlUseKind::OpenRecordset || use.kind == SqlUseKind::CreateQueryDef)) {
            return Fail(
                std::string(reader_.Text(t[use.method])) + " is DAO's: choose DAO parameters",
                kAtUse);
        }
        if (use.kind == SqlUseKind::CreateQueryDef &&
            !(t.front().kind == VbaTokenKind::Name &&
              EqualsFolded(reader_.Text(t.front()), "set"))) {
            return Fail(
                "the query is saved by CreateQueryDef without a QueryDef variable to "
                "hand its values to",
                kAtUse);
        }
        if (!dao && use.kind == SqlUseKind::RecordsetOpen && use.arguments.size() < 2) {
            return Fail("rs.Open names no connection for the command", kAtUse);
        }
        if (const std::optional<std::string> other = OtherLibrarysWord(t, dao)) {
            return Fail(*other + " is " + (dao ? "ADO" : "DAO") + "'s: choose " +
                            (dao ? "ADO" : "DAO") + " parameters",
                        kAtUse);
        }
        if (use.objectFirst + 1 >= use.method && use.kind != SqlUseKind::RecordSource) {
            return Fail("the object that runs the string is not named", kAtUse);
        }
        return true;
    }

    // A word of the use that only the other library knows: CurrentDb and the db...
    // constants are DAO's, the ad... constants ADO's.
    std::optional<std::string> OtherLibrarysWord(const std::vector<VbaToken>& t, bool dao) const {
        for (std::size_t i = found_.use.objectFirst; i < t.size(); ++i) {
            if (t[i].kind != VbaTokenKind::Name) continue;
            const std::string_view word = reader_.Text(t[i]);
            const bool constant = word.size() > 2 && word[2] >= 'A' && word[2] <= 'Z';
            const bool daoWord =
                EqualsFolded(word, "currentdb") || (constant && word.substr(0, 2) == "db");
            const bool adoWord = constant && word.substr(0, 2) == "ad";
            if ((dao && adoWord) || (!dao && daoWord)) return std::string(word);
        }
        return std::nullopt;
    }

    std::string Indent(std::size_t offset) const {
        std::size_t start = offset;
        while (start > 0 && place_.source[start - 1] != '\n' && place_.source[start - 1] != '\r') {
            --start;
        }
        return std::string(place_.source.substr(start, offset - start));
    }
    std::size_t LineStart(std::size_t offset) const { return offset - Indent(offset).size(); }
    std::string Lines(std::string lines) const {
        if (place_.lineEnd == "\r\n") return lines;
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines.compare(i, 2, "\r\n") == 0) {
                out += place_.lineEnd;
                ++i;
            } else {
                out += lines[i];
            }
        }
        return out;
    }

    std::string ArgumentText(const std::vector<VbaToken>& t, const TokenRange& r) const {
        return std::string(Span(t, r.first, r.last));
    }
    static std::string JoinArguments(std::vector<std::string> args, bool parenthesized) {
        while (!args.empty() && args.back().empty()) args.pop_back();
        std::string joined;
        for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? ", " : "") + args[i];
        if (parenthesized) return args.empty() ? "" : "(" + joined + ")";
        return args.empty() ? "" : " " + joined;
    }

    // The statement that runs the text, through the QueryDef or Command, and the lines
    // that make it, before it (after it for CreateQueryDef, which makes its own).
    void WriteUse(const ParameterPlan& plan, ParameterStyle style) {
        const SqlUse& use = found_.use;
        const std::vector<VbaToken>& t = TokensOf(use.statement);
        const bool dao = style == ParameterStyle::DAO;
        const std::string object(use.kind == SqlUseKind::RecordSource
                                     ? Span(t, use.objectFirst, use.method - 1)
                                     : Span(t, use.objectFirst, use.method - 1));
        const std::string indent = Indent(t.front().offset);
        const std::string queryObject(place_.queryObject);
        std::vector<std::string> rest;
        for (std::size_t a = use.sqlArgument + 1; a < use.arguments.size(); ++a) {
            rest.push_back(ArgumentText(t, use.arguments[a]));
        }
        const std::size_t statementEnd = t.back().offset + t.back().length;
        ParameterSetupPlace setup;
        setup.indent = indent;
        std::string declaration;
        if (place_.declareQueryObject && use.kind != SqlUseKind::CreateQueryDef) {
            result_.declaresQueryObject = true;
            declaration =
                indent + "Dim " + queryObject + (dao ? " As QueryDef" : " As Command") + "\r\n";
        }
        std::string database = "CurrentDb";
        std::string connection = "CurrentProject.Connection";
        std::string replacement;
        const std::string lead(
            place_.source.substr(t.front().offset, t[use.objectFirst].offset - t.front().offset));
        switch (use.kind) {
            case SqlUseKind::Execute:
                database = connection = object;
                if (dao) {
                    replacement =
                        lead + queryObject + ".Execute" + JoinArguments(rest, use.parenthesized);
                } else {
                    // Connection.Execute(text, affected, options) is
                    // Command.Execute(affected, parameters, options).
                    std::vector<std::string> args;
                    args.push_back(rest.size() > 0 ? rest[0] : "");
                    args.emplace_back();
                    if (rest.size() > 1) args.push_back(rest[1]);
                    replacement =
                        lead + queryObject + ".Execute" + JoinArguments(args, use.parenthesized);
                }
                break;
            case SqlUseKind::OpenRecordset:
                database = object;
                replacement =
                    lead + queryObject + ".OpenRecordset" + JoinArguments(rest, use.parenthesized);
                break;
            case SqlUseKind::RecordsetOpen: {
                connection = rest.empty() ? "" : rest.front();
                std::vector<std::string> args{queryObject, ""};
                args.insert(args.end(), rest.begin() + (rest.empty() ? 0 : 1), rest.end());
                if (args.size() == 2) args.pop_back();
                replacement = lead + object + ".Open" + JoinArguments(args, use.parenthesized);
                break;
            }
            case SqlUseKind::RecordSource:
                replacement = "Set " + object + ".Recordset = " + queryObject +
                              (dao ? ".OpenRecordset" : ".Execute");
                break;
            case SqlUseKind::CreateQueryDef: {
                std::size_t equals = 1;
                while (equals < t.size() && reader_.Text(t[equals]) != "=") ++equals;
                const std::string own(Span(t, 1, equals));
                setup.queryDef = own;
                setup.createQueryDef = false;
                std::string lines = Lines(ParameterSetupLines(plan, style, found_.variable, setup));
                const std::size_t after = LineEndAfter(statementEnd);
                const char last = place_.source[after - 1];
                if (last != '\r' && last != '\n') lines.insert(0, place_.lineEnd);
                AddEdit(result_.edits, {after, after, std::move(lines)});
                return;
            }
            case SqlUseKind::RunSql:
                return;
        }
        setup.database = database;
        setup.connection = connection;
        setup.queryDef = queryObject;
        setup.command = queryObject;
        std::string lines = declaration + ParameterSetupLines(plan, style, found_.variable, setup);
        const std::size_t lineStart = LineStart(t.front().offset);
        AddEdit(result_.edits, {lineStart, lineStart, Lines(std::move(lines))});
        AddEdit(result_.edits, {t.front().offset, statementEnd, std::move(replacement)});
    }

    // Past the line break that ends the line holding `offset`.
    std::size_t LineEndAfter(std::size_t offset) const {
        const std::string_view source = place_.source;
        std::size_t i = offset;
        while (i < source.size() && source[i] != '\r' && source[i] != '\n') ++i;
        if (i < source.size() && source[i] == '\r') ++i;
        if (i < source.size() && source[i] == '\n') ++i;
        return i;
    }

    // --- writing the pieces
    // The new code of every piece: nullopt keeps it, "" drops it.
    using PieceCode = std::vector<std::optional<std::string>>;

    bool WriteParameters(ParameterStyle style) {
        if (groups_.empty()) return true;  // nothing joined in: nothing to change
        std::vector<QueryParameter> parameters;
        std::vector<ByteRange> ranges;
        for (const Group& group : groups_) {
            parameters.push_back(ParameterOf(group));
            ranges.push_back({group.begin, group.end});
        }
        const ParameterPlan plan = PlanMarkers(sql_, std::move(parameters), ranges, style);
        PieceCode pieces(found_.pieces.size());
        for (std::size_t p = 0; p < found_.pieces.size(); ++p) {
            if (IsValue(p)) pieces[p] = "";
        }
        // Each Text piece loses what lies in a run and gains the marker where the run begins.
        for (std::size_t p = 0; p < found_.pieces.size(); ++p) {
            if (IsValue(p)) continue;
            std::string text;
            bool changed = false;
            for (std::size_t i = begin_[p]; i < EndOf(p); ++i) {
                const Group* run = RunAt(i);
                if (run == nullptr) {
                    text += sql_[i];
                    continue;
                }
                if (run->begin == i)
                    text += plan.markers[static_cast<std::size_t>(run - groups_.data())].insertion;
                changed = true;
            }
            changed = changed || text != OperandOf(p).text;  // wildcards translated
            if (changed) pieces[p] = text.empty() ? "" : Literal(text);
        }
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            if (groups_[g].context == Context::Bare) {
                pieces[groups_[g].values.front()] = "\"" + plan.markers[g].insertion + "\"";
            }
        }
        if (!WriteSteps(pieces, style == ParameterStyle::DAO ? &plan : nullptr)) return false;
        WriteUse(plan, style);
        result_.parameters =
            static_cast<int>(style == ParameterStyle::DAO ? plan.named.size() : plan.uses.size());
        return true;
    }

    // No parameters: each value joined in again, as text that reads the same everywhere.
    bool WriteJoins() {
        PieceCode pieces(found_.pieces.size());
        int changed = 0;
        const bool localeSafe = place_.options->localeSafe;
        for (const Group& group : groups_) {
            for (std::size_t value : group.values) {
                const JoinedOperand& o = OperandOf(value);
                const std::string inner(InnerText(value));
                std::optional<std::string> code;
                switch (group.context) {
                    case Context::Apostrophes:
                        if (o.wrapper != ValueWrapper::QuoteEscape) {
                            code = "Replace(" + inner + ", \"'\", \"''\")";
                        }
                        break;
                    case Context::DoubleQuotes:
                        if (o.wrapper != ValueWrapper::QuoteEscape) {
                            code = "Replace(" + inner + ", \"\"\"\", \"\"\"\"\"\")";
                        }
                        break;
                    case Context::Hashes:
                        if (localeSafe)
                            code = ValueExpression(Placeholder::Date, "Date", inner, true);
                        break;
                    case Context::Bare: {
                        const std::string type(TypeOfBare(value).name);
                        if (localeSafe)
                            code = ValueExpression(Placeholder::Number, type, inner, true);
                        break;
                    }
                    case Context::Brackets:
                        break;
                }
                if (code && *code != OperandText(StepOf(value), o)) {
                    pieces[value] = std::move(code);
                    ++changed;
                }
            }
        }
        // The patterns' wildcards, in the set of the library that runs them (Compose).
        for (std::size_t p = 0; p < found_.pieces.size(); ++p) {
            if (!IsValue(p) &&
                sql_.compare(begin_[p], EndOf(p) - begin_[p], OperandOf(p).text) != 0) {
                pieces[p] = Literal(sql_.substr(begin_[p], EndOf(p) - begin_[p]));
            }
        }
        bool any = false;
        for (const auto& piece : pieces) any = any || piece.has_value();
        if (!any) return true;
        result_.parameters = changed;
        return WriteSteps(pieces, nullptr);
    }

    static bool IsLiteral(std::string_view code) {
        return code.size() >= 2 && code.front() == '"' && code.back() == '"';
    }

    // Each step with a piece written anew gets its expression again; the first step of
    // the variable's own gets the PARAMETERS clause on a line before it.
    bool WriteSteps(const PieceCode& pieces, const ParameterPlan* clause) {
        std::vector<std::size_t> steps = found_.steps;
        const std::size_t firstStep = steps.front();
        std::sort(steps.begin(), steps.end());
        steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
        for (std::size_t s : steps) {
            const BuildStep& step = code_.steps[s];
            const std::vector<VbaToken>& t = TokensOf(step.statement);
            std::vector<std::string> operands;
            bool changed = false;
            for (std::size_t o = 0; o < step.operands.size(); ++o) {
                std::optional<std::string> code;
                if (const auto piece = pieceOf_.find({s, o}); piece != pieceOf_.end()) {
                    code = pieces[piece->second];
                }
                changed = changed || code.has_value();
                std::string written =
                    code ? *code : std::string(OperandText(step, step.operands[o]));
                if (written.empty()) continue;
                if (!operands.empty() && IsLiteral(operands.back()) && IsLiteral(written)) {
                    operands.back().pop_back();
                    operands.back() += written.substr(1);
                    continue;
                }
                operands.push_back(std::move(written));
            }
            const bool first = clause != nullptr && s == firstStep;
            if (!changed && !first) continue;
            if (!changed) operands = OriginalOperands(step);
            const std::size_t name = step.rhs - 2;
            const std::string variable(reader_.Text(t[name]));
            if (first) {
                if (!code_.statements[step.statement].startsLine) {
                    return Fail("the line that starts the string holds another statement before it",
                                kAtUse);
                }
                const std::string indent = Indent(t.front().offset);
                const std::string lead = indent + variable + " = \"";
                const std::string more = indent + variable + " = " + variable + " & \"";
                const std::size_t lineStart = LineStart(t.front().offset);
                AddEdit(result_.edits,
                        {lineStart, lineStart,
                         Lines(ParametersClauseLines(*clause, lead, more, "", false))});
                operands.insert(operands.begin(), variable);
            }
            std::string expression;
            for (const std::string& operand : operands) {
                expression += (expression.empty() ? "" : " & ") + operand;
            }
            const std::size_t end = t.back().offset + t.back().length;
            if (expression.empty() || expression == variable) {
                DropStep(step, end, step.selfFirst ? variable : "\"\"");
                continue;
            }
            AddEdit(result_.edits, {t[step.rhs].offset, end, std::move(expression)});
        }
        return true;
    }

    std::vector<std::string> OriginalOperands(const BuildStep& step) const {
        std::vector<std::string> operands;
        for (const JoinedOperand& o : step.operands) operands.emplace_back(OperandText(step, o));
        return operands;
    }

    // A step left with nothing to join on: its line goes when it holds nothing else.
    void DropStep(const BuildStep& step, std::size_t end, const std::string& keep) {
        const std::vector<VbaToken>& t = TokensOf(step.statement);
        const std::string_view source = place_.source;
        std::size_t after = end;
        while (after < source.size() && (source[after] == ' ' || source[after] == '\t')) ++after;
        const bool endsLine =
            after >= source.size() || source[after] == '\r' || source[after] == '\n';
        const std::string before = Indent(t.front().offset);
        const bool startsLine = before.find_first_not_of(" \t") == std::string::npos;
        if (endsLine && startsLine) {
            AddEdit(result_.edits, {LineStart(t.front().offset), LineEndAfter(end), ""});
            return;
        }
        AddEdit(result_.edits, {t[step.rhs].offset, end, keep});
    }

    const RewritePlace& place_;
    const FoundCode& code_;
    const FoundStatement& found_;
    VbaStatementReader reader_;
    std::string sql_;
    std::vector<std::size_t> begin_;    // per piece: where it starts in sql_; one more at the end
    std::vector<std::size_t> valueAt_;  // where each value stands in sql_, in order
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> pieceOf_;  // (step, operand)
    std::vector<Group> groups_;
    std::optional<Obstacle> obstacle_;
    StatementRewrite result_;
};

}  // namespace

StatementRewrite RewriteStatement(const RewritePlace& place, const FoundStatement& statement) {
    return Writer(place, statement).Run();
}

}  // namespace corvane::detail
