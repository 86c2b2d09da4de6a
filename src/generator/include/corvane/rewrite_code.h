// Rewrites hand-written VBA that joins values into SQL text so that the values no longer
// travel inside the text: each statement the code builds in a string variable and then
// runs (db.Execute, OpenRecordset, rs.Open, cn.Execute, DoCmd.RunSQL, .RecordSource =,
// CreateQueryDef) gets, as the options' parameter style says,
//   DAO: a PARAMETERS clause and [name] markers in the text, a QueryDef handed each
//        value (qdf.Parameters("name").Value = the expression the code joined in), then
//        the original use through the QueryDef (Execute with its options,
//        OpenRecordset with its own arguments, Set Me.Recordset);
//   ADO: ? markers and a Command with each value appended in order;
//   None: the values joined in as text that reads the same on every machine: text
//        through Replace (quotes doubled), and with localeSafe dates through
//        Format$(d, "yyyy\-mm\-dd hh\:nn\:ss") and decimal numbers through Trim$(Str$()).
// A value is any expression joined into the text (Me.txtCity, Forms!F!C, rs!Field,
// Nz(x, 0), a function call); the escape and format wrappers around it (Replace, PQ,
// Format, Format$, CStr, Str, Trim(Str())) are dropped, since a parameter needs none.
// Its type comes from where it stands and from those wrappers: inside '...' or "..."
// text (String), inside #...# or through a date Format (Date), else Double unless the
// expression shows another type (CLng, CDate, its Dim line, ...). The wildcards of a LIKE
// value are written in the mode of the library (DAO: * and ?, ADO: % and _).
//
// Every line not in such a statement stays byte for byte as it was. A statement that
// cannot be rewritten safely stays as it was too and is listed with its place and why.
#pragma once

#include <corvane/generator.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct LeftStatement {
    std::int64_t line = 0;  // 1-based; columns in code points
    std::int64_t column = 0;
    std::string reason;

    bool operator==(const LeftStatement&) const = default;
};

struct RewrittenCode {
    bool ok = false;   // false: the code could not be read (see error); code is empty
    std::string code;  // the whole module, rewritten
    int statementsRewritten = 0;
    int parametersWritten = 0;  // None: the values written anew
    std::vector<LeftStatement> left;
    // When not ok: "line 3, column 12: ..." and that place as numbers.
    std::string error;
    std::int64_t line = 0;
    std::int64_t column = 0;
};

// Reads `options.parameters`, `options.dataLibrary` (the wildcard mode when parameters
// are None), `options.localeSafe` and `options.codePage` (characters of the new literals
// it cannot hold are written as ChrW pieces).
RewrittenCode RewriteCode(std::string_view vbaSource, const GenerationOptions& options);

}  // namespace corvane
