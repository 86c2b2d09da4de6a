// What differs between operating systems for the command-line tool: the entry point,
// the standard streams, opening files by name and writing to a terminal. Each system
// has its own source file (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::cli {

// The program itself. The system's entry point calls it with the arguments (without the
// program's name) as UTF-8, once the standard streams pass bytes through unchanged.
int RunCli(const std::vector<std::string>& args);

namespace platform {

struct OpenedFile {
    int fd = -1;               // -1 when the file could not be opened (errno says why)
    bool isDirectory = false;  // the name is a folder; nothing was opened
};

// Opens a file, named in UTF-8, for reading its bytes as they are.
OpenedFile OpenForReading(const std::string& path);

// Writes some of the bytes to a descriptor. Returns how many were written, or -1 with
// errno set. A terminal shows the text as characters, whatever its code page.
std::ptrdiff_t WriteSome(int fd, std::string_view bytes);

}  // namespace platform
}  // namespace corvane::cli
