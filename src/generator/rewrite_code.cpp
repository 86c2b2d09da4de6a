#include <corvane/rewrite_code.h>

#include <algorithm>
#include <unordered_set>

#include "criteria_variables.h"
#include "sql_statements.h"
#include "statement_rewrite.h"
#include "utf8.h"
#include "vba_tokens.h"

namespace corvane {

namespace {

// The line end the module uses (its first one), CR LF when it has none.
std::string_view LineEndOf(std::string_view source) {
    const std::size_t at = source.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\r\n";
    if (source[at] == '\n') return "\n";
    return at + 1 < source.size() && source[at + 1] == '\n' ? "\r\n" : "\r";
}

// A name for the QueryDef or Command that the procedure does not use for anything else.
std::string FreeName(const detail::Procedure& procedure, std::string_view base) {
    const std::unordered_set<std::string>& words = procedure.words;
    std::string name(base);
    for (int n = 2; words.count(name) != 0; ++n) name = std::string(base) + std::to_string(n);
    return name;
}

LeftStatement LeftAt(std::string_view source, std::size_t offset, std::string reason) {
    const detail::TextPosition at = detail::PositionOf(source, offset);
    return {at.line, at.column, std::move(reason)};
}

}  // namespace

RewrittenCode RewriteCode(std::string_view vbaSource, const GenerationOptions& options) {
    RewrittenCode result;
    const detail::FoundCode found = detail::FindSqlStatements(vbaSource);
    if (found.error) {
        const detail::TextPosition at = detail::PositionOf(vbaSource, found.error->offset);
        result.line = at.line;
        result.column = at.column;
        result.error = "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
                       ": " + found.error->message;
        return result;
    }
    const std::string_view lineEnd = LineEndOf(vbaSource);
    const bool ado = options.parameters == ParameterStyle::ADO;
    std::vector<std::string> queryObjects(found.procedures.size());
    std::vector<std::size_t> claimedBy(found.steps.size(), found.found.size());
    std::vector<detail::Edit> edits;
    for (std::size_t f = 0; f < found.found.size(); ++f) {
        const detail::FoundStatement& statement = found.found[f];
        const std::size_t procedure = found.statements[statement.use.statement].procedure;
        const bool declared = !queryObjects[procedure].empty();
        if (!declared) {
            queryObjects[procedure] = FreeName(found.procedures[procedure], ado ? "cmd" : "qdf");
        }
        detail::StatementRewrite rewrite;
        const auto shared =
            std::find_if(statement.steps.begin(), statement.steps.end(),
                         [&](std::size_t s) { return claimedBy[s] != found.found.size(); });
        if (shared != statement.steps.end()) {
            const std::size_t other = found.found[claimedBy[*shared]].use.statement;
            const detail::TextPosition at =
                detail::PositionOf(vbaSource, found.statements[other].tokens.front().offset);
            rewrite.obstacle = "its text is also run at line " + std::to_string(at.line);
            rewrite.obstacleAt = found.statements[statement.use.statement].tokens.front().offset;
        } else {
            const detail::RewritePlace place{
                vbaSource, &found, &options, lineEnd, queryObjects[procedure], !declared};
            rewrite = detail::RewriteStatement(place, statement);
        }
        if (!rewrite.obstacle.empty()) {
            result.left.push_back(
                LeftAt(vbaSource, rewrite.obstacleAt, std::move(rewrite.obstacle)));
            if (!declared) queryObjects[procedure].clear();
            continue;
        }
        for (std::size_t s : statement.steps) claimedBy[s] = f;
        if (!declared && !rewrite.declaresQueryObject) queryObjects[procedure].clear();
        if (rewrite.edits.empty()) continue;
        ++result.statementsRewritten;
        result.parametersWritten += rewrite.parameters;
        for (detail::Edit& edit : rewrite.edits) detail::AddEdit(edits, std::move(edit));
    }
    result.code = std::string(vbaSource);
    if (!edits.empty()) detail::ApplyEdits(result.code, edits);
    result.ok = true;
    return result;
}

}  // namespace corvane
