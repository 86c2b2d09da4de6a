// Runs the built corvane-cli as a child process and collects what it did.
#pragma once

#include <string>
#include <vector>

#include "crlf_text.h"

namespace corvane::cli::testing {

enum class StdoutTarget {
    Captured,    // a file the test reads back
    Closed,      // descriptor 1 not open at all
    Full,        // /dev/full: every write fails with no space left
    BrokenPipe,  // a pipe whose reading end is already closed
};

struct CliRun {
    bool exited = false;  // false when a signal ended the process
    int exitCode = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs `program` (a path) with the arguments, the input on standard input; a run that
// fails with no output at all (the program did not start) is tried again, twice at most.
CliRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input = {}, StdoutTarget target = StdoutTarget::Captured);

// Runs the corvane-cli under test.
CliRun RunCli(const std::vector<std::string>& args, const std::string& input = {},
              StdoutTarget target = StdoutTarget::Captured);

// Writes a file in this run's own temporary folder, which is removed with everything in
// it when the run ends, and returns its path.
std::string WriteTempFile(const std::string& name, const std::string& bytes);

using corvane::testing::JoinCrLf;

}  // namespace corvane::cli::testing
