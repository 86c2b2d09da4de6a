// Pieces of the round-trip property: random queries and options, a variable dialog that
// answers at random, and the token comparison of a query with the one read back.
#pragma once

#include <corvane/generator.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::testing {

using Random = std::mt19937_64;

// A query made of keywords in every letter case, keywords inside words, commas with and
// without a space, every kind of line break, tabs, nested and unmatched delimiters,
// non-ASCII letters, placeholders, comments and now and then a stretch too long for one
// line of the VBA editor.
std::string RandomSql(Random& random);

GenerationOptions RandomOptions(Random& random);

// Answers every variable dialog with a name and a type drawn from `random`.
class RandomPrompts : public BuildPrompts {
  public:
    explicit RandomPrompts(std::uint64_t seed) : random_(seed) {}
    void ShowError(const std::string& message) override { messages.push_back(message); }
    VariableAnswer AskVariable(const std::string& snippet) override;
    std::vector<std::string> messages;

  private:
    Random random_;
};

// The query that the code built from `sql` with `options` reads back as: its LIKE
// patterns in the wildcards of the library the code runs through and, with references as
// variables, without the declarations of the references made variables (with ADO a ?
// for each use of one).
std::string SqlReadBack(std::string_view sql, const GenerationOptions& options);

// The query's tokens for the comparison: blanks and line breaks outside delimited runs
// only separate tokens; words, numbers, punctuation and delimited runs (quoted values,
// bracketed names, comments) stand as they are. With `placeholders`, every form a
// placeholder can come back in counts as one and the same token, and double quotes that
// only the placeholder's shape decides are not compared.
std::vector<std::string> ComparisonTokens(std::string_view sql, bool placeholders);

// The same comparison for code whose criteria are query parameters: a quoted value runs
// on through its quote written twice ('O''Brien'), and a value or bracketed name holding
// a placeholder, a ? and a bracketed name of one of `parameterNames` count as one
// placeholder too, so the query and the one read back compare token by token.
std::vector<std::string> ParameterComparisonTokens(std::string_view sql,
                                                   const std::vector<std::string>& parameterNames);

// The read-back query of DAO parameter code without the declarations the build added
// to its PARAMETERS clause, and the names those declare in brackets. The build puts
// them first: in a clause of their own before `query`, or, when `query` starts with a
// clause, in front of its declarations.
struct ParameterQuery {
    std::vector<std::string> names;
    std::string query;
};
ParameterQuery WithoutBuildDeclarations(std::string_view readBack, std::string_view query);

// A readable form of a text for failure messages: control characters escaped.
std::string Visible(std::string_view text);

}  // namespace corvane::testing
