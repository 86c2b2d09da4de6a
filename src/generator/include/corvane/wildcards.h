// The two wildcard sets of Jet/ACE patterns (LIKE): the query designer's and DAO's
// ANSI-89 set (* ? #) and the ANSI-92 set (% _) that ADO's OLE DB provider always runs.
// A pattern written for one set finds nothing through the other, so a build turns the
// pasted SQL's patterns into the set of the library its code runs through.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane {

// The set the library's code runs its queries in: ANSI with ADO, Access with DAO;
// none without a library (nothing runs the query, so nothing is translated).
std::optional<Wildcards> LibraryWildcards(DataLibrary library);

// `sql` with every pattern written in `from` written in `to`: each literal ('...' or
// "...") that directly follows the word LIKE (NOT LIKE too, ALIKE not; blanks, tabs or
// line breaks between) has * and ? turned into % and _ (Access to ANSI) or % and _
// into * and ? (ANSI to Access), outside its bracketed sets. Every other character
// stays, so the text keeps its length and every position in it. Literals, bracketed
// names and comments elsewhere are left as they are.
std::string TranslateLikeWildcards(std::string_view sql, Wildcards from, Wildcards to);

namespace detail {
// The same translation done on the SQL lines of generated code, code[begin, end), as
// written before any variable is joined in (so the placeholders were judged on the
// pasted text): the patterns are found in the SQL the lines build and their wildcards
// changed in place.
void TranslateLikeWildcardsInLines(std::string& code, std::size_t begin, Wildcards from,
                                   Wildcards to);
}  // namespace detail

}  // namespace corvane
