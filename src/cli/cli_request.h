// The command line of corvane-cli, parsed into one value before anything is read or built.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::cli {

// Build: SQL in, code out. ToSql: code in, the SQL it builds out. Rewrite: code in, the
// same code with its values as parameters out.
enum class CliAction { Build, ToSql, Rewrite, Help, Version };

// One --var answer: what the variable dialog would hand back for one occurrence.
// An empty typeName leaves the type option as the previous answer left it.
struct VarAnswer {
    std::string name;
    std::string typeName;
};

struct CliRequest {
    CliAction action = CliAction::Build;
    GenerationOptions options;
    // The SQL file; "-" reads standard input.
    std::string inputPath = "-";
    std::vector<VarAnswer> varAnswers;
    // --module: write the module file named options.moduleName instead of the text.
    bool writeModule = false;
    // --output / -o: the file written in place of standard output ("-").
    std::string outputPath = "-";
};

// Either a request or the reason the command line is refused (exit status 2).
struct ParseResult {
    std::optional<CliRequest> request;
    std::string error;
};

ParseResult ParseArguments(const std::vector<std::string>& args);

}  // namespace corvane::cli
