// Rewrites one statement the code builds by hand (sql_statements.h): its SQL is read
// with each joined value as a point in the text, each value is placed (inside '...',
// "..." or #...#, or bare where the query takes a value), and the pieces and the line
// that runs the text are written anew as the parameter style says (rewrite_code.h).
#pragma once

#include <corvane/generator.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "criteria_variables.h"
#include "sql_statements.h"

namespace corvane::detail {

struct RewritePlace {
    std::string_view source;
    const FoundCode* code;
    const GenerationOptions* options;
    std::string_view lineEnd;      // the module's own
    std::string_view queryObject;  // the QueryDef or Command variable to write
    bool declareQueryObject;       // the procedure has no Dim of it yet
};

struct StatementRewrite {
    std::vector<Edit> edits;           // of the source, ordered by position
    int parameters = 0;                // None: the values written anew
    bool declaresQueryObject = false;  // a Dim of the QueryDef or Command is written
    // Why it stays as it was, and where (a byte offset); empty when it is rewritten.
    std::string obstacle;
    std::size_t obstacleAt = 0;
};

StatementRewrite RewriteStatement(const RewritePlace& place, const FoundStatement& statement);

}  // namespace corvane::detail
