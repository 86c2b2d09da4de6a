#include "sql_statements.h"

#include <algorithm>

#include "utf8.h"

namespace corvane::detail {

namespace {

enum class BlockKind : std::uint8_t { Loop, Branch };

// The string a variable holds so far: its pieces in text order and the steps they come from.
struct Build {
    std::vector<SqlPiece> pieces;
    std::vector<std::size_t> steps;
    std::string obstacle;
    std::size_t obstacleAt = 0;
};

constexpr std::string_view kMethods[] = {"execute", "openrecordset",  "open",
                                         "runsql",  "createquerydef", "recordsource"};

class Finder {
  public:
    explicit Finder(std::string_view source) : source_(source), reader_(source) {}

    FoundCode Run() {
        StartProcedure();
        std::vector<VbaToken> tokens;
        bool lineStart = true;
        while (reader_.Next(tokens)) {
            const bool startsLine = lineStart && StartsItsLine(tokens.front());
            lineStart = !reader_.EndedAtColon();
            Statement({tokens, code_.procedures.size() - 1, startsLine});
            if (!reader_.EndedAtColon()) oneLineIf_ = false;
        }
        code_.error = reader_.error();
        FinishProcedure();
        return std::move(code_);
    }

  private:
    // --- token tests on the statement being read
    std::string_view Text(const VbaToken& token) const { return reader_.Text(token); }
    bool IsSymbol(const std::vector<VbaToken>& t, std::size_t i, std::string_view s) const {
        return i < t.size() && t[i].kind == VbaTokenKind::Symbol && Text(t[i]) == s;
    }
    bool IsWord(const std::vector<VbaToken>& t, std::size_t i, std::string_view lower) const {
        return i < t.size() && t[i].kind == VbaTokenKind::Name && EqualsFolded(Text(t[i]), lower);
    }
    bool IsPlainName(const std::vector<VbaToken>& t, std::size_t i) const {
        return i < t.size() && t[i].kind == VbaTokenKind::Name &&
               !(i > 0 && (IsSymbol(t, i - 1, ".") || IsSymbol(t, i - 1, "!")));
    }

    bool StartsItsLine(const VbaToken& first) const {
        std::size_t i = first.offset;
        while (i > 0 && (source_[i - 1] == ' ' || source_[i - 1] == '\t')) --i;
        return i == 0 || source_[i - 1] == '\n' || source_[i - 1] == '\r';
    }

    // --- procedures and blocks
    void StartProcedure() {
        FinishProcedure();
        code_.procedures.emplace_back();
        blocks_.clear();
        builds_.clear();
        live_.clear();
        procedureName_.clear();
        parameters_.clear();
        firstFound_ = code_.found.size();
    }

    void FinishProcedure() {
        if (code_.procedures.empty()) return;
        uses_.clear();
        for (std::size_t f = firstFound_; f < code_.found.size(); ++f) {
            uses_.insert(code_.found[f].use.statement);
        }
        for (std::size_t f = firstFound_; f < code_.found.size(); ++f) CheckPassedOut(f);
    }

    std::size_t OpenBlock(BlockKind kind) {
        kinds_.push_back(kind);
        blocks_.push_back(kinds_.size() - 1);
        return blocks_.back();
    }
    void CloseBlock() {
        if (!blocks_.empty()) blocks_.pop_back();
    }
    void NextBranch() {
        CloseBlock();
        OpenBlock(BlockKind::Branch);
    }

    bool IsProcedureStart(const std::vector<VbaToken>& t, std::size_t& name) const {
        std::size_t i = 0;
        while (IsWord(t, i, "public") || IsWord(t, i, "private") || IsWord(t, i, "friend") ||
               IsWord(t, i, "static")) {
            ++i;
        }
        if (!IsWord(t, i, "sub") && !IsWord(t, i, "function") && !IsWord(t, i, "property")) {
            return false;
        }
        name = IsWord(t, i, "property") ? i + 2 : i + 1;
        return name < t.size();
    }

    // Returns true when the statement is only a block statement.
    bool TrackBlocks(CodeStatement& statement) {
        const std::vector<VbaToken>& t = statement.tokens;
        std::size_t name = 0;
        if (IsProcedureStart(t, name)) {
            StartProcedure();
            procedureName_ = FoldedAscii(Text(t[name]));
            for (std::size_t i = name + 1; i < t.size(); ++i) {
                if (IsPlainName(t, i) && (IsSymbol(t, i + 1, ",") || IsSymbol(t, i + 1, ")") ||
                                          IsWord(t, i + 1, "as"))) {
                    parameters_.push_back(FoldedAscii(Text(t[i])));
                }
            }
            return true;
        }
        if (IsWord(t, 0, "end") &&
            (IsWord(t, 1, "sub") || IsWord(t, 1, "function") || IsWord(t, 1, "property"))) {
            StartProcedure();
            return true;
        }
        if (IsWord(t, 0, "for") || IsWord(t, 0, "do") || IsWord(t, 0, "while")) {
            OpenBlock(BlockKind::Loop);
            return true;
        }
        if (IsWord(t, 0, "next") || IsWord(t, 0, "loop") || IsWord(t, 0, "wend")) {
            CloseBlock();
            return true;
        }
        if (IsWord(t, 0, "select")) {
            OpenBlock(BlockKind::Branch);
            return true;
        }
        if (IsWord(t, 0, "end") && (IsWord(t, 1, "if") || IsWord(t, 1, "select"))) {
            CloseBlock();
            return true;
        }
        if (IsWord(t, 0, "elseif") || IsWord(t, 0, "else") || IsWord(t, 0, "case")) {
            NextBranch();
            return true;
        }
        if (IsWord(t, 0, "if")) {
            if (IsWord(t, t.size() - 1, "then")) {
                OpenBlock(BlockKind::Branch);
                return true;
            }
            // If c Then statement [Else statement]: each statement is read on its own,
            // under a branch of its own.
            oneLineIf_ = true;
            std::size_t start = 0;
            for (std::size_t i = 1; i <= t.size(); ++i) {
                const bool cut = i == t.size() || IsWord(t, i, "then") || IsWord(t, i, "else");
                if (!cut) continue;
                if (start > 0 && i > start) {
                    CodeStatement tail{{t.begin() + static_cast<std::ptrdiff_t>(start),
                                        t.begin() + static_cast<std::ptrdiff_t>(i)},
                                       statement.procedure,
                                       false};
                    OpenBlock(BlockKind::Branch);
                    Read(std::move(tail));
                    CloseBlock();
                }
                start = i + 1;
            }
            return true;
        }
        return false;
    }

    void Statement(CodeStatement statement) {
        if (TrackBlocks(statement)) {
            // A procedure's first line belongs to it.
            statement.procedure = code_.procedures.size() - 1;
            Remember(std::move(statement));
            return;
        }
        if (oneLineIf_) {
            OpenBlock(BlockKind::Branch);
            Read(std::move(statement));
            CloseBlock();
            return;
        }
        Read(std::move(statement));
    }

    std::size_t Remember(CodeStatement statement) {
        for (std::size_t i = 0; i < statement.tokens.size(); ++i) {
            if (statement.tokens[i].kind == VbaTokenKind::Name) {
                code_.procedures.back().words.insert(FoldedAscii(Text(statement.tokens[i])));
            }
        }
        code_.statements.push_back(std::move(statement));
        return code_.statements.size() - 1;
    }

    void Read(CodeStatement statement) {
        const std::size_t index = Remember(std::move(statement));
        const std::vector<VbaToken>& t = code_.statements[index].tokens;
        if (IsWord(t, 0, "dim") || IsWord(t, 0, "static") || IsWord(t, 0, "private") ||
            IsWord(t, 0, "public")) {
            Declarations(t);
            return;
        }
        if (Use(index)) return;
        const std::size_t name = IsWord(t, 0, "let") ? 1 : 0;
        if (IsPlainName(t, name) && IsSymbol(t, name + 1, "=")) Assignment(index, name);
    }

    void Declarations(const std::vector<VbaToken>& t) {
        auto& types = code_.procedures.back().types;
        for (std::size_t i = 1; i < t.size(); ++i) {
            if (t[i].kind != VbaTokenKind::Name ||
                !(IsSymbol(t, i - 1, ",") || i == 1 || IsWord(t, i - 1, "dim"))) {
                continue;
            }
            std::size_t j = i + 1;
            if (IsSymbol(t, j, "(")) j = PastClosingParenthesis(reader_, t, j);
            if (IsWord(t, j, "as")) {
                std::size_t type = j + 1;
                if (IsWord(t, type, "new")) ++type;
                // DAO.Recordset: the last name.
                while (IsSymbol(t, type + 1, ".")) type += 2;
                if (type < t.size()) types[FoldedAscii(Text(t[i]))] = FoldedAscii(Text(t[type]));
            }
        }
    }

    // --- string builds
    void Assignment(std::size_t statement, std::size_t name) {
        const std::vector<VbaToken>& t = code_.statements[statement].tokens;
        const std::string variable = FoldedAscii(Text(t[name]));
        std::vector<JoinedOperand> operands;
        if (!ReadJoinedOperands(reader_, t, name + 2, t.size(), operands) || operands.empty()) {
            Reassigned(variable, statement);
            return;
        }
        bool builds = false;
        for (const JoinedOperand& o : operands) {
            builds = builds || o.kind == OperandKind::Text ||
                     (o.kind == OperandKind::Name && builds_.count(Folded(t, o)) != 0);
        }
        if (!builds) {
            Reassigned(variable, statement);
            return;
        }
        const bool selfFirst = operands.front().kind == OperandKind::Name &&
                               Folded(t, operands.front()) == variable &&
                               builds_.count(variable) != 0;
        code_.steps.push_back({statement, name + 2, std::move(operands), blocks_, selfFirst});
        const std::size_t stepIndex = code_.steps.size() - 1;
        Build fresh;
        Build& build = selfFirst ? builds_[variable] : fresh;
        build.steps.push_back(stepIndex);
        const BuildStep& step = code_.steps[stepIndex];
        for (std::size_t o = selfFirst ? 1 : 0; o < step.operands.size(); ++o) {
            const JoinedOperand& operand = step.operands[o];
            const auto joined = operand.kind == OperandKind::Name ? builds_.find(Folded(t, operand))
                                                                  : builds_.end();
            if (joined == builds_.end()) {
                build.pieces.push_back({stepIndex, o});
                continue;
            }
            if (joined->first == variable) {
                if (build.obstacle.empty()) {
                    build.obstacle = "the string is joined into itself other than at its start";
                    build.obstacleAt = t[operand.first].offset;
                }
                continue;
            }
            const Build& piece = joined->second;
            build.pieces.insert(build.pieces.end(), piece.pieces.begin(), piece.pieces.end());
            build.steps.insert(build.steps.end(), piece.steps.begin(), piece.steps.end());
            if (build.obstacle.empty() && !piece.obstacle.empty()) {
                build.obstacle = piece.obstacle;
                build.obstacleAt = piece.obstacleAt;
            }
        }
        if (!selfFirst) {
            Reassigned(variable, statement);
            builds_[variable] = std::move(fresh);
        }
    }

    // The statements run before `statement` gave the variable a new text hold its old one.
    void Reassigned(const std::string& variable, std::size_t statement) {
        builds_.erase(variable);
        const auto pending = live_.find(variable);
        if (pending == live_.end()) return;
        for (std::size_t f : pending->second) code_.found[f].liveUntil = statement;
        live_.erase(pending);
    }

    std::string Folded(const std::vector<VbaToken>& t, const JoinedOperand& o) const {
        return FoldedAscii(Text(t[o.first]));
    }

    // --- uses
    bool Use(std::size_t statement) {
        const std::vector<VbaToken>& t = code_.statements[statement].tokens;
        std::size_t from = IsWord(t, 0, "call") ? 1 : 0;
        if (IsWord(t, 0, "set")) {
            while (from < t.size() && !IsSymbol(t, from, "=")) ++from;
            ++from;
        }
        if (from >= t.size()) return false;
        // The method: the first of kMethods after a "." outside parentheses.
        std::size_t method = t.size();
        int depth = 0;
        for (std::size_t i = from; i < t.size() && method == t.size(); ++i) {
            if (IsSymbol(t, i, "(")) ++depth;
            if (IsSymbol(t, i, ")")) --depth;
            if (depth != 0 || i == 0 || !IsSymbol(t, i - 1, ".") ||
                t[i].kind != VbaTokenKind::Name) {
                continue;
            }
            for (std::string_view m : kMethods) {
                if (EqualsFolded(Text(t[i]), m)) method = i;
            }
        }
        if (method == t.size()) return false;
        SqlUse use{SqlUseKind::Execute, statement, from, method, false, {}, 0, blocks_};
        const std::string name = FoldedAscii(Text(t[method]));
        std::size_t argsFrom = method + 1;
        if (name == "recordsource") {
            if (!IsSymbol(t, method + 1, "=")) return false;
            use.kind = SqlUseKind::RecordSource;
            use.arguments.push_back({method + 2, t.size()});
        } else {
            if (IsSymbol(t, argsFrom, "(") &&
                PastClosingParenthesis(reader_, t, argsFrom) == t.size()) {
                use.parenthesized = true;
                use.arguments = CallArguments(reader_, t, argsFrom, t.size());
            } else if (argsFrom < t.size()) {
                use.arguments = CallArguments(reader_, t, argsFrom - 1, t.size() + 1);
            }
            if (name == "execute") use.kind = SqlUseKind::Execute;
            if (name == "openrecordset") use.kind = SqlUseKind::OpenRecordset;
            if (name == "open") use.kind = SqlUseKind::RecordsetOpen;
            if (name == "runsql") use.kind = SqlUseKind::RunSql;
            if (name == "createquerydef") {
                use.kind = SqlUseKind::CreateQueryDef;
                use.sqlArgument = 1;
            }
        }
        if (use.sqlArgument >= use.arguments.size()) return false;
        const TokenRange sql = use.arguments[use.sqlArgument];
        if (sql.last != sql.first + 1 || t[sql.first].kind != VbaTokenKind::Name) return false;
        const std::string variable = FoldedAscii(Text(t[sql.first]));
        const auto build = builds_.find(variable);
        if (build == builds_.end()) return false;
        FoundStatement found;
        found.variable = std::string(Text(t[sql.first]));
        found.pieces = build->second.pieces;
        found.steps = build->second.steps;
        found.obstacle = build->second.obstacle;
        found.obstacleAt = build->second.obstacleAt;
        found.use = std::move(use);
        CheckBlocks(found);
        live_[variable].push_back(code_.found.size());
        code_.found.push_back(std::move(found));
        return true;
    }

    // Every step must run whenever the use runs, once: its blocks are the use's or
    // enclose them.
    void CheckBlocks(FoundStatement& found) const {
        const std::vector<std::size_t>& at = found.use.blocks;
        for (std::size_t s : found.steps) {
            const BuildStep& step = code_.steps[s];
            const bool encloses = step.blocks.size() <= at.size() &&
                                  std::equal(step.blocks.begin(), step.blocks.end(), at.begin());
            if (encloses) continue;
            bool loop = false;
            for (std::size_t b = 0; b < step.blocks.size(); ++b) {
                if (b < at.size() && at[b] == step.blocks[b]) continue;
                loop = loop || kinds_[step.blocks[b]] == BlockKind::Loop;
            }
            if (loop && found.obstacle.empty()) {
                found.obstacle = "the string is built in a loop";
                found.obstacleAt = code_.statements[step.statement].tokens.front().offset;
            }
            found.conditional = found.conditional || !loop;
        }
    }

    // A string handed to another procedure, returned, or taken from the caller may be
    // read where its values are not.
    void CheckPassedOut(std::size_t f) {
        FoundStatement& found = code_.found[f];
        if (!found.obstacle.empty()) return;
        const std::string variable = FoldedAscii(found.variable);
        const auto passOut = [&](std::size_t at) {
            found.obstacle = "the string is passed out of the procedure";
            found.obstacleAt = at;
        };
        if (std::find(parameters_.begin(), parameters_.end(), variable) != parameters_.end()) {
            passOut(code_.statements[found.use.statement].tokens.front().offset);
            return;
        }
        const auto isUse = [&](std::size_t s) { return uses_.count(s) != 0; };
        const std::size_t from = code_.steps[found.steps.front()].statement;
        const std::size_t until = found.liveUntil == 0 ? code_.statements.size() : found.liveUntil;
        for (std::size_t s = from; s < until; ++s) {
            const std::vector<VbaToken>& t = code_.statements[s].tokens;
            if (isUse(s) || IsHarmless(t)) continue;
            const std::size_t lhs = IsWord(t, 0, "let") ? 1 : 0;
            const bool assignment = IsPlainName(t, lhs) && IsSymbol(t, lhs + 1, "=");
            if (assignment && !EqualsFolded(Text(t[lhs]), procedureName_)) continue;
            for (std::size_t i = assignment ? lhs + 2 : 0; i < t.size(); ++i) {
                if (IsPlainName(t, i) && EqualsFolded(Text(t[i]), variable)) {
                    passOut(t[i].offset);
                    return;
                }
            }
        }
    }

    bool IsHarmless(const std::vector<VbaToken>& t) const {
        for (std::string_view word : {"dim", "static", "redim", "if", "elseif", "select", "case",
                                      "do", "loop", "while", "msgbox", "end"}) {
            if (IsWord(t, 0, word)) return true;
        }
        return IsWord(t, 0, "debug") && IsSymbol(t, 1, ".") && IsWord(t, 2, "print");
    }

    std::string_view source_;
    VbaStatementReader reader_;
    FoundCode code_;
    std::vector<BlockKind> kinds_;
    std::vector<std::size_t> blocks_;
    std::unordered_map<std::string, Build> builds_;
    std::string procedureName_;
    std::vector<std::string> parameters_;
    std::size_t firstFound_ = 0;
    std::unordered_set<std::size_t> uses_;  // the procedure's use statements
    // Per variable, its statements whose text no later assignment has replaced yet.
    std::unordered_map<std::string, std::vector<std::size_t>> live_;
    bool oneLineIf_ = false;
};

}  // namespace

FoundCode FindSqlStatements(std::string_view source) { return Finder(source).Run(); }

}  // namespace corvane::detail
