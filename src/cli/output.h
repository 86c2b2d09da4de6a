#pragma once

#include <string>
#include <string_view>

namespace corvane::cli {

// Writes "corvane-cli: " and the message as one line to standard error.
void PrintMessage(std::string_view message);

// Writes the bytes to standard output unchanged. Returns an error message, empty on
// success; a closed or full output is an error, never a crash.
std::string WriteStandardOutput(std::string_view bytes);

// Writes the bytes as the whole of the file `path` ("-" is standard output): into a new
// file beside it, which then takes its name, so that a failure leaves a file of that
// name as it was. Returns an error message, empty on success.
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace corvane::cli
