// corvane-cli [options] [FILE]: one build of the code generator from the command line.
#include <corvane/extract_sql.h>
#include <corvane/forms_model/forms_model.h>
#include <corvane/generator.h>
#include <corvane/module_file.h>
#include <corvane/rewrite_code.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli_prompts.h"
#include "cli_request.h"
#include "help_text.h"
#include "job_pool.h"
#include "output.h"
#include "platform.h"
#include "sql_input.h"

namespace {

constexpr int kComplete = 0;
constexpr int kNotBuilt = 1;
constexpr int kRefused = 2;

using corvane::cli::PrintMessage;

int Refuse(const std::string& message) {
    PrintMessage(message);
    std::fputs("Try 'corvane-cli --help' for more information.\n", stderr);
    return kRefused;
}

int WriteOrFail(const std::string& text, int status, const std::string& path = "-") {
    if (std::string error = corvane::cli::WriteOutputFile(path, text); !error.empty()) {
        PrintMessage(error);
        return kNotBuilt;
    }
    return status;
}

corvane::cli::SqlInput ReadInput(const corvane::cli::CliRequest& request) {
    if (request.inputPath == "-" && corvane::cli::platform::IsTerminal(STDIN_FILENO)) {
        PrintMessage(corvane::cli::TypingHint());
    }
    return corvane::cli::ReadSqlInput(request.inputPath);
}

int Build(const corvane::cli::CliRequest& request) {
    using corvane::BuildOutcome;
    const corvane::cli::SqlInput input = ReadInput(request);
    if (!input.text) return Refuse(input.error);

    for (const auto& warning : corvane::model::DataOptionProblems(request.options)) {
        PrintMessage("warning: " + warning);
    }

    corvane::cli::CliAnswers answers(request.varAnswers);
    corvane::cli::JobPool pool;
    corvane::model::Session session(&pool);
    corvane::BuildSteps build = session.StartBuild(*input.text, request.options);
    while (const corvane::VariableQuestion* question = build.NextVariable()) {
        std::optional<corvane::VariableAnswer> answer = answers.Answer(*question);
        if (!answer) {
            return Refuse("the query asks for more variable names than the " +
                          std::to_string(answers.answerCount()) + " given with --var");
        }
        build.Answer(std::move(*answer));
    }
    const corvane::BuildResult& result = build.Finish();
    if (result.outcome != BuildOutcome::Complete) PrintMessage(result.message);
    if (request.writeModule && result.outcome == BuildOutcome::Complete) {
        const corvane::ModuleFile module =
            corvane::WriteModuleFile(result.text, request.options.moduleName,
                                     request.options.hostKind, request.options.codePage);
        if (!module.written) {
            PrintMessage(module.message);
            return kNotBuilt;
        }
        return WriteOrFail(module.bytes, kComplete, request.outputPath);
    }
    switch (result.outcome) {
        case BuildOutcome::Complete:
            return WriteOrFail(result.text, kComplete, request.outputPath);
        case BuildOutcome::Failed:
            // The text so far shows where the build stopped; a file named by --output
            // keeps what it held.
            return WriteOrFail(result.text, kNotBuilt);
        case BuildOutcome::Abandoned:
            break;
    }
    return kNotBuilt;
}

// Reads generated (or hand-written) code back into the SQL it builds.
int ToSql(const corvane::cli::CliRequest& request) {
    const corvane::cli::SqlInput input = ReadInput(request);
    if (!input.text) return Refuse(input.error);
    const corvane::ExtractedSql sql = corvane::ExtractSql(*input.text);
    if (sql.outOfMemory) {
        PrintMessage(sql.error);
        return kNotBuilt;
    }
    if (!sql.ok) return Refuse(sql.error);
    return WriteOrFail(sql.sql, kComplete, request.outputPath);
}

// Writes the module with its SQL statements' values as parameters; the statements left
// as they were are listed with their places.
int Rewrite(const corvane::cli::CliRequest& request) {
    const corvane::cli::SqlInput input = corvane::cli::ReadSqlInput(request.inputPath);
    if (!input.text) return Refuse(input.error);
    const corvane::RewrittenCode rewritten = corvane::RewriteCode(*input.text, request.options);
    if (!rewritten.ok) return Refuse(rewritten.error);
    for (const corvane::LeftStatement& left : rewritten.left) {
        PrintMessage("line " + std::to_string(left.line) + ", column " +
                     std::to_string(left.column) + ": left as it was: " + left.reason);
    }
    return WriteOrFail(rewritten.code, kComplete, request.outputPath);
}

}  // namespace

int corvane::cli::RunCli(const std::vector<std::string>& args) {
    const corvane::cli::ParseResult parsed = corvane::cli::ParseArguments(args);
    if (!parsed.request) return Refuse(parsed.error);

    switch (parsed.request->action) {
        case corvane::cli::CliAction::Help:
            return WriteOrFail(corvane::cli::HelpText(), kComplete);
        case corvane::cli::CliAction::Version:
            return WriteOrFail(corvane::cli::VersionText(), kComplete);
        case corvane::cli::CliAction::ToSql:
            return ToSql(*parsed.request);
        case corvane::cli::CliAction::Rewrite:
            return Rewrite(*parsed.request);
        case corvane::cli::CliAction::Build:
            break;
    }
    return Build(*parsed.request);
}
