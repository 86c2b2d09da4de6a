// libFuzzer target: arbitrary bytes read as VBA code by ExtractSql, with and without a
// variable name. Checks that reading never crashes, that a failure always names its
// place (a line of the source and a column inside it) and that a success keeps its
// promises. When the bytes are Corvane's own code for a real query (the seeds, from
// CORVANE_CORPUS_DIR), reading them back must give that query again.
#include <corvane/extract_sql.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "corpus_modules.h"
#include "roundtrip_support.h"

namespace {

// Generated code -> the module it is, for the round trip.
std::unordered_map<std::string, corvane::fuzzing::CorpusModule> modules;

[[noreturn]] void Fail(const std::string& what, std::string_view code) {
    std::fprintf(stderr, "%s\ncode (%zu bytes): %.*s\n", what.c_str(), code.size(),
                 static_cast<int>(code.size()), code.data());
    std::abort();
}

// The text of the 1-based line `number`, found the way positions are counted: CR LF, a
// lone CR and a lone LF each end a line. Sets `found` false past the last line.
std::string_view LineOf(std::string_view code, std::int64_t number, bool& found) {
    std::size_t start = 0;
    for (std::int64_t line = 1; line < number; ++line) {
        const std::size_t end = code.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            found = false;
            return {};
        }
        start = end + (code.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    found = true;
    const std::size_t end = code.find_first_of("\r\n", start);
    return code.substr(start, end == std::string_view::npos ? end : end - start);
}

// Code points as the reader counts them: every byte that is no UTF-8 continuation byte.
int CodePoints(std::string_view text) {
    int count = 0;
    for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

void CheckOutcome(const corvane::ExtractedSql& result, std::string_view code,
                  std::string_view name) {
    if (result.ok) {
        if (!result.error.empty() || result.line != 0 || result.column != 0) {
            Fail("a success carries an error: " + result.error, code);
        }
        if (result.variableName.empty()) Fail("a success names no variable", code);
        if (!name.empty() && result.variableName != name) {
            Fail("read " + result.variableName + " when asked for " + std::string(name), code);
        }
        return;
    }
    if (!result.sql.empty()) Fail("a failure gives text: " + result.error, code);
    const std::string place =
        "line " + std::to_string(result.line) + ", column " + std::to_string(result.column) + ": ";
    if (result.error.size() <= place.size() || result.error.compare(0, place.size(), place) != 0) {
        Fail("a failure's message does not start with its place: " + result.error, code);
    }
    bool found = false;
    const std::string_view line = LineOf(code, result.line, found);
    if (result.line < 1 || !found)
        Fail("a failure's line is outside the code: " + result.error, code);
    if (result.column < 1 || result.column > CodePoints(line) + 1) {
        Fail("a failure's column is outside its line: " + result.error, code);
    }
}

void CheckRoundTrip(const corvane::ExtractedSql& result, std::string_view code,
                    const corvane::fuzzing::CorpusModule& module) {
    if (!result.ok) Fail(module.name + " is not read back: " + result.error, code);
    if (result.variableName != module.sqlVariable) {
        Fail(module.name + " is read as " + result.variableName, code);
    }
    if (module.parameters) {
        // Each placeholder, with the value it stood in, came back as a parameter marker.
        using corvane::testing::ParameterComparisonTokens;
        // The query's own PARAMETERS clause, if any, is joined by the build's declarations.
        const auto split = corvane::testing::WithoutBuildDeclarations(result.sql, module.sql);
        if (ParameterComparisonTokens(split.query, split.names) !=
            ParameterComparisonTokens(module.sql, split.names)) {
            Fail(module.name + " gives other SQL back: " + result.sql, code);
        }
        return;
    }
    if (corvane::testing::ComparisonTokens(result.sql, module.placeholders) !=
        corvane::testing::ComparisonTokens(module.sql, module.placeholders)) {
        Fail(module.name + " gives other SQL back: " + result.sql, code);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* queries = std::getenv("CORVANE_CORPUS_DIR")) {
        for (corvane::fuzzing::CorpusModule& module : corvane::fuzzing::CorpusModules(queries)) {
            std::string code = module.code;
            modules.emplace(std::move(code), std::move(module));
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const auto module = modules.find(std::string(code));
    const std::string_view name =
        module != modules.end() ? std::string_view(module->second.sqlVariable) : "sSQL";
    for (std::string_view asked : {std::string_view(), name}) {
        const corvane::ExtractedSql result = corvane::ExtractSql(code, asked);
        CheckOutcome(result, code, asked);
        if (module != modules.end()) CheckRoundTrip(result, code, module->second);
    }
    return 0;
}
