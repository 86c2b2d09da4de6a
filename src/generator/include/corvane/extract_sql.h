// Reads VBA source that builds a string and gives back the text it builds: the way
// back from generated (or hand-written) string-building code to the SQL it holds.
//
// What is read: assignments `name = expression` (and `Let name = ...`) whose expression
// joins, with &, string literals ("" inside one is a quote), the constants vbCrLf,
// vbNewLine, vbCr, vbLf, vbTab, vbNullString and vbNullChar, Chr(n) / Chr$(n) with a
// decimal code 0 to 127, ChrW(n) / ChrW$(n) with any code point, whole numbers,
// parentheses, and variables. Comments, Rem, " _" continuations, ":" separators and
// every other statement (Dim, Set, calls, With, labels...) are read past; Dim lines
// record the types of the variables they declare.
//
// A variable whose text the code itself sets (an earlier unconditional assignment that
// can be read) is taken by value. Any other variable stands as a placeholder marker,
// chosen so that Corvane's own output gives back the query it was built from:
//   "'" & v & "'"          ->  "aaaa"        "'" & PQ(v,"'") & "'"  ->  "qqqq"
//   PQ(v,"'")              ->  qqqq          "#" & v & "#"          ->  #11/11/11#
//   v alone, by its Dim type: String -> aaaa, Boolean -> "yyyy", Date -> #11/11/11#,
//   any other type or no Dim -> 1111.
// The locale-safe forms Format$(v, "yyyy\-mm\-dd hh\:nn\:ss") and Trim$(Str$(v)) stand
// for v itself. A variable assigned a query's reference to a form, a report or a TempVar
// (v = Forms![F]![C]), or named by a comment "' The caller sets v to [Prompt]", gives that
// reference back. Parameter code gives its query with the markers as they stand: the
// PARAMETERS clause and [name] for DAO, ? for ADO.
// An apostrophe operand that ends a value of the SQL ('\n' & v: "'" & vbLf & "'" & v)
// is that value's own, so v stands bare there.
// Some queries give the same code and so cannot be told apart from it: a bare aaaa and
// "aaaa" both come back as "aaaa" (likewise qqqq), and so does a 'aaaa' whose opening
// apostrophe stands alone after a line-break or ChrW piece; without Dim lines every bare
// variable comes back as 1111; a 1111 whose variable was given another type in the
// variable dialog comes back as that type's marker.
//
// Assignments are read in text order; branches and loops are not followed. So that no
// text is guessed, an assignment to the variable being read inside an If, Select Case
// or loop (however the statements inside it end: End With, Exit Sub...) or inside a
// branch of #If is an error, as is a block closed by the closer of another kind and
// any expression outside the list above. A With block is no condition.
//
// Whatever the source, reading it ends with a text or an error, within a bounded stack
// and memory: parentheses nested deeper than kMaxExpressionNesting levels are an error,
// and so is code that copies more than kMaxCopiedTextBytes of text out of variables in
// all (a text joined into itself doubles with every statement). Past either limit in an
// expression assigned to another variable, that variable's text is unknown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane {

// Both far beyond any real code, and far below what the reader's stack and memory hold.
inline constexpr int kMaxExpressionNesting = 256;
inline constexpr std::size_t kMaxCopiedTextBytes = std::size_t{256} << 20;

struct ExtractedSql {
    bool ok = false;
    std::string sql;           // the text assigned to the string variable, variables as markers
    std::string variableName;  // the variable whose text was read, as first spelled
    // When not ok: what could not be read, starting with its place ("line 3, column 12: ..."),
    // and that place again as numbers (1-based, columns counted in code points).
    std::string error;
    std::int64_t line = 0;
    std::int64_t column = 0;
    // When memory ran out while reading: error is the whole message, with no place.
    bool outOfMemory = false;
};

// Evaluates the assignments to `variableName` (VBA compares names without regard to the
// case of ASCII letters) or, when it is empty, to the first variable assigned a string
// (an expression holding a string literal, a vb text constant or a Chr call).
ExtractedSql ExtractSql(std::string_view vbaSource, std::string_view variableName = {});

}  // namespace corvane
