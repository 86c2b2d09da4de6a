#pragma once

#include <string>
#include <string_view>

namespace corvane::cli {

// Writes "corvane-cli: " and the message as one line to standard error.
void PrintMessage(std::string_view message);

// Writes the bytes to standard output unchanged. Returns an error message, empty on
// success; a closed or full output is an error, never a crash.
std::string WriteStandardOutput(std::string_view bytes);

}  // namespace corvane::cli
