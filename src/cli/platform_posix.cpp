#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform.h"

int main(int argc, char** argv) {
    // A reader that went away must show up as a write error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // So must a file grown past the size limit a shell may set (ulimit -f).
    std::signal(SIGXFSZ, SIG_IGN);
    return corvane::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc));
}

namespace corvane::cli::platform {

OpenedFile OpenForReading(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        return {-1, true};
    }
    return {fd, false};
}

std::ptrdiff_t WriteSome(int fd, std::string_view bytes) {
    return write(fd, bytes.data(), bytes.size());
}

void WaitUntilReady(int fd, Direction direction) {
    pollfd watched{fd, static_cast<short>(direction == Direction::Reading ? POLLIN : POLLOUT), 0};
    // An error or hang-up shows up in the read or write that follows.
    poll(&watched, 1, -1);
}

bool IsTerminal(int fd) { return isatty(fd) == 1; }

std::string_view EndOfInputKeys() { return "Ctrl+D at the start of a line"; }

std::optional<std::string> ReadConsoleCharacters(int) { return std::nullopt; }

int CreateNewFile(const std::string& path, const std::string& model) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A file replaced keeps who may read it.
    struct stat info {};
    if (fd >= 0 && stat(model.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        fchmod(fd, info.st_mode & 07777);
    }
    return fd;
}

bool FlushToDisk(int fd) { return fsync(fd) == 0; }

bool RenameOver(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

void RemoveFile(const std::string& path) { unlink(path.c_str()); }

}  // namespace corvane::cli::platform
