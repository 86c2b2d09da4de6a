// Finds, in a VBA module, the SQL statements the code builds by hand: each string
// variable assigned text and extended (v = v & ...) up to the line that runs it or
// hands it to Access (Execute, OpenRecordset, rs.Open, DoCmd.RunSQL, .RecordSource =,
// CreateQueryDef). A string built in pieces (sWhere joined into sSQL) is followed into
// the statement it ends in. What makes a statement unsafe to change (a string built in
// a loop or under a condition, one that leaves its procedure) is noted with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "joined_operands.h"
#include "vba_tokens.h"

namespace corvane::detail {

struct CodeStatement {
    std::vector<VbaToken> tokens;
    std::size_t procedure;  // index into FoundCode::procedures
    bool startsLine;        // nothing but blanks before it on its line
};

// `v = ...`: one assignment that builds a string.
struct BuildStep {
    std::size_t statement;
    std::size_t rhs;  // the first token of the expression
    std::vector<JoinedOperand> operands;
    std::vector<std::size_t> blocks;  // the loops and branches it stands in, outermost first
    bool selfFirst;                   // v = v & ...
};

// Where the SQL goes.
enum class SqlUseKind : std::uint8_t {
    Execute,         // db.Execute v, options / cn.Execute v, ... / Set rs = cn.Execute(v ...)
    OpenRecordset,   // Set rs = db.OpenRecordset(v, ...)
    RecordsetOpen,   // rs.Open v, cn, ...
    RunSql,          // DoCmd.RunSQL v
    RecordSource,    // Me.RecordSource = v
    CreateQueryDef,  // Set q = db.CreateQueryDef(name, v)
};

struct SqlUse {
    SqlUseKind kind;
    std::size_t statement;
    std::size_t objectFirst;  // the object whose method runs it: tokens [objectFirst, method - 1)
    std::size_t method;       // the method's (or property's) name
    bool parenthesized;       // the arguments stand in parentheses
    std::vector<TokenRange> arguments;
    std::size_t sqlArgument;  // which argument is the SQL
    std::vector<std::size_t> blocks;
};

// One piece of a statement's SQL, in text order: an operand of a build step.
struct SqlPiece {
    std::size_t step;
    std::size_t operand;
};

struct FoundStatement {
    std::string variable;  // as the use spells it
    std::vector<SqlPiece> pieces;
    std::vector<std::size_t> steps;  // every build step it takes, the variable's own first
    SqlUse use;
    // Why it is left as it was, and where (a byte offset); empty when it can be rewritten.
    std::string obstacle;
    std::size_t obstacleAt = 0;
    bool conditional = false;  // some piece is joined on under an If or Select Case
    // The statement that gives the variable a new text (0: none does), up to which the
    // code may read this one.
    std::size_t liveUntil = 0;
};

struct Procedure {
    std::unordered_map<std::string, std::string> types;  // folded name -> folded Dim type
    std::unordered_set<std::string> words;               // every name it uses, folded
};

struct FoundCode {
    std::vector<CodeStatement> statements;
    std::vector<BuildStep> steps;
    std::vector<Procedure> procedures;
    std::vector<FoundStatement> found;  // in the order of their uses
    std::optional<VbaReadError> error;  // the code could not be read
};

FoundCode FindSqlStatements(std::string_view source);

}  // namespace corvane::detail
