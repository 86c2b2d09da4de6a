#include "output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "platform.h"

namespace corvane::cli {
namespace {

// Returns the system's reason when the bytes could not all be written, empty otherwise.
std::string WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const std::ptrdiff_t written = platform::WriteSome(fd, bytes);
        if (written < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A descriptor left non-blocking by whoever made it: wait for room.
                platform::WaitUntilReady(fd, platform::Direction::Writing);
                continue;
            }
            return std::strerror(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

std::string SystemReason() { return std::strerror(errno); }

// A new file beside `path`, its name ending in a random number, so that two runs
// writing one file never share it; -1 when none could be made.
int CreateBeside(const std::string& path, std::string& created) {
    std::random_device seed;
    std::mt19937_64 numbers(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        created = path + ".corvane-" + std::to_string(numbers() % 1000000000) + ".tmp";
        const int fd = platform::CreateNewFile(created, path);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    if (path == "-") return WriteStandardOutput(bytes);
    const auto failed = [&](const std::string& reason) {
        return "cannot write " + path + ": " + reason + "; " + path + " is left as it was";
    };
    std::string temporary;
    const int fd = CreateBeside(path, temporary);
    if (fd < 0) return failed(SystemReason());
    std::string reason = WriteAll(fd, bytes);
    if (reason.empty() && !platform::FlushToDisk(fd)) reason = SystemReason();
    if (close(fd) != 0 && reason.empty()) reason = SystemReason();
    if (reason.empty() && !platform::RenameOver(temporary, path)) reason = SystemReason();
    if (!reason.empty()) {
        platform::RemoveFile(temporary);
        return failed(reason);
    }
    return {};
}

}  // namespace corvane::cli
