#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform.h"

namespace corvane::cli {
namespace {

// Returns the system's reason when the bytes could not all be written, empty otherwise.
std::string WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::ptrdiff_t written = platform::WriteSome(fd, bytes);
        if (written < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

}  // namespace

void PrintMessage(std::string_view message) {
    std::string line = "corvane-cli: ";
    line += message;
    line += '\n';
    WriteAll(STDERR_FILENO, line);  // there is nowhere left to report a failure
}

std::string WriteStandardOutput(std::string_view bytes) {
    if (std::string reason = WriteAll(STDOUT_FILENO, bytes); !reason.empty()) {
        return "cannot write standard output: " + reason;
    }
    return {};
}

}  // namespace corvane::cli
