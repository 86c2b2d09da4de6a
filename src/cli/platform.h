// What differs between operating systems for the command-line tool: the entry point,
// the standard streams, opening files by name and writing to a terminal. Each system
// has its own source file (platform_posix.cpp, platform_windows.cpp).
#pragma once

#include <cstddef>
#include <optional>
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

// Waits until a descriptor that said EAGAIN (it was made non-blocking by whoever
// opened it) can be read or written again.
enum class Direction { Reading, Writing };
void WaitUntilReady(int fd, Direction direction);

// Whether the descriptor is a terminal (a console on Windows) someone types into.
bool IsTerminal(int fd);

// The keys that end typed input, as the hint names them.
std::string_view EndOfInputKeys();

// Everything typed into a console, as UTF-8, when the descriptor is a console whose
// bytes would not be UTF-8 (Windows); empty otherwise, and the bytes are read as they are.
std::optional<std::string> ReadConsoleCharacters(int fd);

// Creates a file that does not exist yet, for writing bytes as they are, with the
// permissions of `model` when that file exists; -1 with errno set when `path` exists
// or cannot be made.
int CreateNewFile(const std::string& path, const std::string& model);

// Puts what was written to the descriptor on the disk; false with errno set on failure.
bool FlushToDisk(int fd);

// Gives the file `from` the name `to` in one step, replacing a file of that name;
// false with errno set on failure.
bool RenameOver(const std::string& from, const std::string& to);

// Removes a file, ignoring a failure.
void RemoveFile(const std::string& path);

}  // namespace platform
}  // namespace corvane::cli
