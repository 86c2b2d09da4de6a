// References of an Access query to values outside it: a control of an open form or
// report ([Forms]![F]![C], Forms!F!Sub.Form!C.Value, ...Column(1)), a TempVar
// ([TempVars]![x], TempVars!x, TempVars("x")), and a name the query's own PARAMETERS
// clause declares, wherever it stands in brackets. DAO and ADO cannot see any of them:
// run from code, such a query fails with "Too few parameters". Recognised outside
// quoted values and comments only, letters in any case.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_range.h"

namespace corvane::detail {

enum class ReferenceKind { Control, TempVar, Prompt };

// One declaration of the query's own PARAMETERS clause.
struct DeclaredParameter {
    ByteRange name;        // as written: "[Beginning Date]" or "[Forms]![F]![C]"
    std::string key;       // what a use of it is known by (ReferenceKey)
    std::string typeText;  // "DateTime", "Text (255)", ...
    ByteRange item;        // the name and its type, without the comma after them
};

// The query's leading PARAMETERS clause ("PARAMETERS [a] DateTime, [b] Text (255);").
struct ParametersClause {
    ByteRange whole;  // from the keyword through the ";" and the blanks and line breaks after it
    std::vector<DeclaredParameter> declarations;
};

inline constexpr std::string_view kParametersKeyword = "parameters";

// Whether the query starts with the PARAMETERS keyword (blanks and line breaks before
// it allowed, letters in any case): to Jet, a clause of its own, readable or not.
bool StartsWithParametersKeyword(std::string_view sql);

// The clause the query starts with, or nullopt when it has none or it cannot be read
// whole: each declaration a name and a Jet type, separated by commas, ended by ";".
std::optional<ParametersClause> ReadParametersClause(std::string_view sql);

struct FoundReference {
    ByteRange at;
    ReferenceKind kind;
    std::string key;   // the same for every spelling of one reference
    std::string name;  // the control's, TempVar's or parameter's own name, for a variable name
};

// Every reference in `sql` from `from` on, in text order; a bracketed name counts when
// one of `declarations` declares it.
std::vector<FoundReference> FindReferences(std::string_view sql, std::size_t from,
                                           const std::vector<DeclaredParameter>& declarations);

// The length of a form, report or TempVar reference that starts at text[pos] (the
// character before it not part of a name), or 0 when none does. `found` receives it.
std::size_t ReferenceAt(std::string_view text, std::size_t pos, FoundReference* found = nullptr);

// The VBA type of a variable that holds a value of the Jet type `typeText` ("DateTime"
// gives "Date"); "Variant" for a type it does not know.
std::string VariableTypeForJet(std::string_view typeText);

// A variable name made from a reference's own name: the type's prefix, then the name
// with every run of characters VBA does not take in a name written as "_"
// ("Beginning Date" as a Date: dBeginning_Date); with `asciiOnly` every character
// outside ASCII counts as one VBA does not take.
std::string SuggestedVariableName(std::string_view name, std::string_view typeName,
                                  bool asciiOnly = false);

}  // namespace corvane::detail
