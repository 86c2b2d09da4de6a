// What a generated procedure uses without declaring it, read from its code, so that a
// module holding it compiles under Option Explicit: the criteria variables joined into
// the SQL or handed to parameters without Dimension Variables, and the connection
// objects (db, ws, cn, ...) the code sets or calls without Connect Database.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace corvane::detail {

struct UndeclaredVariable {
    std::string name;      // as first spelled
    std::string typeName;  // as its use shows it: "String", "Date", "Double" or "Variant"
};

struct ProcedureNames {
    std::string procedure;                    // the Sub's or Function's name
    std::vector<std::string> declared;        // every name a Dim or Static line declares
    std::vector<UndeclaredVariable> missing;  // used but not declared, first use first
};

// Reads `code` (CR LF line ends). A criteria variable is a plain name among the values
// of an assignment to a String variable the code declares, of a parameter's .Value, or
// of CreateParameter's value argument, that is neither a call, an object, nor one of
// VBA's text constants. Its type is the one its join shows: PQ's argument a String,
// Format$'s a Date, Str$'s a Double, a name between "'" pieces a String and between "#"
// pieces a Date, any other a Variant.
ProcedureNames ReadProcedureNames(std::string_view code);

}  // namespace corvane::detail
