#include "corpus_union.h"

#include <corvane/generator.h>

#include <string_view>
#include <vector>

#include "corpus.h"

namespace corvane::bench {
namespace {

class NoPrompts : public BuildPrompts {
  public:
    void ShowError(const std::string&) override {}
    VariableAnswer AskVariable(const std::string&) override { return {"Var", "String"}; }
};

// A query that builds alone and names no variable builds within the union too: its
// delimiters are matched, and the union stays within the variables one build can name.
bool BuildsAlone(std::string_view sql) {
    Generator generator;
    NoPrompts prompts;
    const BuildResult result = generator.BuildCode(sql, GenerationOptions{}, prompts);
    return result.outcome == BuildOutcome::Complete && result.variables.empty();
}

std::string_view WithoutEnd(std::string_view sql) {
    while (!sql.empty() && (sql.back() == ';' || sql.back() == ' ' || sql.back() == '\t' ||
                            sql.back() == '\r' || sql.back() == '\n')) {
        sql.remove_suffix(1);
    }
    return sql;
}

}  // namespace

std::string CorpusUnionQuery(std::size_t bytes) {
    std::vector<std::string> queries;
    for (const auto& path : testing::CorpusQueries()) {
        const std::string sql(WithoutEnd(testing::ReadQuery(path)));
        if (!sql.empty() && BuildsAlone(sql)) queries.push_back(sql);
    }
    std::string text;
    if (queries.empty()) return text;
    text.reserve(bytes + 64 * 1024);
    for (std::size_t i = 0; text.size() < bytes; ++i) {
        if (!text.empty()) text += "\nUNION ALL\n";
        text += queries[i % queries.size()];
    }
    return text;
}

}  // namespace corvane::bench
