#include "corpus_modules.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "roundtrip_support.h"

namespace corvane::fuzzing {

namespace {

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithCrLf(const std::string& lf) {
    std::string crlf;
    for (char c : lf) {
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
        crlf += c;
    }
    return crlf;
}

}  // namespace

std::vector<CorpusModule> CorpusModules(const std::filesystem::path& queries) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(queries, error)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::vector<CorpusModule> modules;
    testing::Random random(20261220);
    for (const std::filesystem::path& file : files) {
        const std::string lf = FileText(file);
        for (const auto& [ends, sql] : {std::pair{"lf", lf}, std::pair{"crlf", WithCrLf(lf)}}) {
            for (int round = 0; round < 3; ++round) {
                GenerationOptions options = testing::RandomOptions(random);
                if (round == 0) options.insertVariables = false;
                testing::RandomPrompts prompts(random());
                Generator generator;
                const BuildResult built = generator.BuildCode(sql, options, prompts);
                if (built.outcome != BuildOutcome::Complete) continue;
                modules.push_back({file.stem().string() + "-" + ends + "-" + std::to_string(round),
                                   built.text, testing::SqlReadBack(sql, options),
                                   options.sqlVariable.empty() ? "sSQL" : options.sqlVariable,
                                   options.insertVariables,
                                   options.insertVariables &&
                                       EffectiveParameters(options) != ParameterStyle::None});
            }
        }
    }
    return modules;
}

}  // namespace corvane::fuzzing
