// The fixed lines around the SQL lines: header, declarations, connection, recordset
// skeleton or Execute line, error handler and end line. Every line ends with CR LF.
#pragma once

#include <corvane/generator.h>

#include <span>
#include <string>
#include <string_view>

namespace corvane::detail {

// The objects the code declares with Connect Database or parameters, and their types.
struct ObjectVariable {
    std::string_view name;
    std::string_view typeName;
};
inline constexpr ObjectVariable kObjectVariables[] = {{"ws", "Workspace"},
                                                      {"cn", "Connection"},
                                                      {"db", "Database"},
                                                      {"qdf", "QueryDef"},
                                                      {"cmd", "Command"}};
inline constexpr std::span<const ObjectVariable> ObjectVariables() { return kObjectVariables; }

// Lines written before the SQL lines, from the header to "On Error GoTo ErrorHandler".
std::string HeadLines(const GenerationOptions& options, std::string_view sqlName);

// Lines written after the last SQL line, from the connection to the end line.
// `parameterSetup` (lines that make the query definition or command) follows the
// connection; the options' parameter style is the one the build writes.
std::string TailLines(const GenerationOptions& options, std::string_view sqlName,
                      std::string_view parameterSetup = {});

}  // namespace corvane::detail
