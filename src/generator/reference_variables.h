// References of a query to forms, reports, TempVars and its own declared parameters as
// criteria variables: each distinct reference gets a variable, assigned from the
// reference before the SQL where the host can read it, and joined into the SQL text as
// its type needs, or handed to the query definition or command as a parameter.
#pragma once

#include <corvane/generator.h>

#include <string>
#include <string_view>
#include <vector>

#include "byte_range.h"
#include "criteria_variables.h"
#include "query_parameters.h"
#include "query_references.h"
#include "sql_lines.h"

namespace corvane::detail {

struct ReferenceVariable {
    ReferenceKind kind;
    std::string key;
    std::string text;      // its first spelling in the query
    std::string ownName;   // the control's, TempVar's or parameter's name
    std::string typeName;  // the type its declaration gives, else Variant
    bool declaredByQuery;  // the query's own PARAMETERS clause declares it
    std::size_t row = 0;   // in the variable table, once made
};

struct ReferenceUse {
    ByteRange code;  // where the reference stands in the generated text
    std::size_t variable;
};

struct QueryReferences {
    // The query to write: without the declarations of the references that become
    // variables (with DAO parameters, as it was pasted).
    std::string sql;
    std::optional<ParametersClause> clause;    // of the pasted query
    std::vector<FoundReference> found;         // in `sql`
    std::vector<ReferenceVariable> variables;  // in the order of their first use
    std::vector<ReferenceUse> uses;            // in text order
    CodePage page = CodePage::None;            // the code is held to
};

// Reads the references of `source`. With `keepDeclarations` the query stays as it is.
// A reference the code page `page` cannot write stays text: it is written in statements.
QueryReferences ReadQueryReferences(std::string_view source, bool keepDeclarations,
                                    CodePage page = CodePage::None);

// Where the references start in the query, to be told where they land in the code.
SourceMarks ReferenceMarks(const QueryReferences& references);

// Takes the places the references landed at in `code` (AppendSqlLines with the marks),
// and makes a variable of each distinct reference that did.
void PlaceReferences(QueryReferences& references, const SourceMarks& marks, std::string_view code);

// The name and type the build gives the variable of `variable` when the user does not
// choose them, and suggests when the user does.
VariableRow SuggestedRow(const QueryReferences& references, const ReferenceVariable& variable,
                         const SubstitutionState& state);

// Where the first use of `variable` stands in the generated text.
std::size_t FirstUse(const QueryReferences& references, const ReferenceVariable& variable);

// The row of a name and type the user chose: a name the procedure declares already gets a
// number after it, as every reference has a variable of its own.
VariableRow ChosenRow(VariableAnswer answer, const SubstitutionState& state);

// Makes `variable`'s row `row`, the variables in order. Returns false when the build has
// to stop (one variable more than a build can make).
bool AddReferenceVariable(ReferenceVariable& variable, VariableRow row, SubstitutionState& state);

// Once every variable is made: without query parameters (state.bound null) joins every
// use into the SQL text.
void JoinReferenceUses(const QueryReferences& references, SubstitutionState& state);

// The lines before the SQL that give each variable its value: an assignment from the
// reference, or a comment that the caller sets it where the code cannot read it (a
// declared parameter; a form or TempVar with Visual Basic as the host).
std::string ReferenceValueLines(const QueryReferences& references,
                                const std::vector<VariableRow>& rows, HostKind host);

// The comment ReferenceValueLines writes for a variable the caller sets.
inline constexpr std::string_view kCallerSetsComment = "' The caller sets ";

// Where the uses stand, as edits that insert nothing: what the references replace.
std::vector<Edit> ReferenceRanges(const QueryReferences& references);

// Where the uses stand in the code, in text order.
std::vector<ByteRange> ReferenceUseRanges(const QueryReferences& references);

// With DAO the references stay in the SQL: each use spelled otherwise than its
// parameter is declared and set (Forms!F!C for [Forms]![F]![C], without .Value, in other
// letters) is written as the parameter, as Jet would take it for one of its own that
// nothing sets. The edits replace those uses in `code`.
std::vector<Edit> DaoSpellingEdits(const QueryReferences& references, std::string_view code);

// Adds the references' parameters to `plan`: with DAO each variable once, declared in
// the build's PARAMETERS clause unless the query's own declares it; with ADO one per use,
// among the placeholders' markers in text order.
void AddReferenceParameters(const QueryReferences& references, const std::vector<VariableRow>& rows,
                            ParameterStyle style, ParameterPlan& plan);

}  // namespace corvane::detail
