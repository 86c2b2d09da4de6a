// Criteria variables as query parameters: each placeholder, with the delimiters it stood
// between, becomes a parameter marker in the SQL ([name] for DAO, ? for ADO), and the
// code hands the variables to the query definition or command instead of joining them
// into the text. A placeholder inside a quoted value (LIKE '%aaaa%') makes the whole
// value one parameter, whose value expression carries the rest of it: "%" & name & "%".
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_range.h"
#include "criteria_variables.h"
#include "placeholders.h"

namespace corvane::detail {

// One marker of the SQL: the parameter it stands for and the value handed to it.
struct QueryParameter {
    std::string name;  // the parameter's name: its first variable's, made unique for DAO
    // The VBA expression of its value, as the operands joined with &: string literals in
    // their quotes, variables and the vb constants and ChrW calls of line breaks.
    std::vector<std::string> value;
    const VariableType* type;
    // How the build's PARAMETERS clause declares it, as it stands in the literal:
    // "[name]" when empty. A parameter the
    // query's own clause declares already is not declared again.
    std::string declaredAs{};
    bool declaredByQuery = false;
};

struct ParameterPlan {
    std::vector<Edit> markers;          // one edit per marker, ordered by position
    std::vector<QueryParameter> uses;   // one per marker, in the order of the SQL text
    std::vector<QueryParameter> named;  // each DAO parameter name once, first use first
};

// The markers and parameters for the occurrences of `code` (in any order), built from
// the query `sql`; the values' literals are held to `page`.
ParameterPlan PlanParameters(std::string_view code, std::string_view sql,
                             std::vector<BoundOccurrence> bound,
                             const std::vector<VariableRow>& rows, ParameterStyle style,
                             bool localeSafe, CodePage page);

// The plan for `parameters`, each standing for ranges[i] of the query text `sql`: DAO
// parameters named after their values, each name once (a name the query uses for
// something else gets a "p" in front, one standing for another value a number).
ParameterPlan PlanMarkers(std::string_view sql, std::vector<QueryParameter> parameters,
                          const std::vector<ByteRange>& ranges, ParameterStyle style);

// The DAO PARAMETERS clause, "PARAMETERS [a] Text (255), [b] Long;", as SQL lines of at
// most kMaxLineLength characters: the first opened with `firstLead` ("    sSQL = \""),
// the others with `continuationLead` ("    sSQL = sSQL &\""), each closed and ended with
// `lineEnd` and CR LF. A space ends the clause when `lineEnd` adds nothing between it
// and the query. With `ownClauseFollows` the lines end with ", " instead: the query's
// own declarations follow. Empty when there are no parameters.
std::string ParametersClauseLines(const ParameterPlan& plan, std::string_view firstLead,
                                  std::string_view continuationLead, std::string_view lineEnd,
                                  bool ownClauseFollows);

// True when `sql` holds a ? outside its quoted values, bracketed names and comments: a
// marker of its own, which would take the place of the first ADO parameter and shift
// every other. (A doubled quote inside a value reads as the value closing and opening
// again, which finds the same ?s.)
bool HoldsBareQuestionMark(std::string_view sql);

// When the query starts with a PARAMETERS clause of its own (blanks before it allowed,
// letters in any case), where its first declaration stands in `code`, the first SQL
// line's text from `from` on; the build's declarations join that clause.
std::optional<std::size_t> OwnParametersClause(std::string_view code, std::size_t from);

// Where the setup lines stand and what they name: a generated procedure's, by default.
struct ParameterSetupPlace {
    std::string_view indent = "    ";
    std::string_view database = "db";    // DAO: the database the query definition is made on
    std::string_view queryDef = "qdf";   // DAO
    bool createQueryDef = true;          // DAO: false when the code makes queryDef itself
    std::string_view connection = "cn";  // ADO: the connection the command runs on
    std::string_view command = "cmd";    // ADO
};

// The lines that make the query definition or command and hand it the parameters, each
// within kMaxLineLength characters: a value too long for one line is joined on over
// further assignments.
std::string ParameterSetupLines(const ParameterPlan& plan, ParameterStyle style,
                                std::string_view sqlName, const ParameterSetupPlace& place = {});

}  // namespace corvane::detail
