// Corvane's own code for the real queries beside the repository: the seeds of the
// ExtractSql fuzzer, and texts it must read back into the queries they were built from.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace corvane::fuzzing {

struct CorpusModule {
    std::string name;         // "017-crlf-2": the query's file, its line ends, the round
    std::string code;         // the generated code
    std::string sql;          // the query its code reads back as (see SqlReadBack)
    std::string sqlVariable;  // the variable the code assigns the query to
    bool placeholders;        // built with variables in place of the placeholders
    bool parameters;          // and those variables handed over as query parameters
};

// Each query with LF and with CR LF line ends, built with three sets of options (the
// first without variables). The same folder always gives the same modules; a missing
// folder gives none.
std::vector<CorpusModule> CorpusModules(const std::filesystem::path& queries);

}  // namespace corvane::fuzzing
