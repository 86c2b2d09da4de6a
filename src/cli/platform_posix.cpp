#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "platform.h"

int main(int argc, char** argv) {
    // A reader that went away must show up as a write error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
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

}  // namespace corvane::cli::platform
