// Windows: the C runtime's text mode and the ANSI code page would change the bytes going
// in and out, so the standard streams are switched to binary, arguments and file names
// travel as UTF-16, and a console is given UTF-16 text to show.
#ifdef _WIN32

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <iterator>
#include <optional>

#include "platform.h"

namespace {

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

std::wstring ToUtf16(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, out.data(), length);
    return out;
}

// Writes the text to a console as characters; false when the console refused.
bool WriteToConsole(HANDLE console, std::string_view bytes) {
    // Old consoles refuse very large writes, so the text goes in pieces that never split
    // a surrogate pair.
    constexpr std::size_t kPiece = 8192;
    const std::wstring text = ToUtf16(bytes);
    std::wstring_view rest = text;
    while (!rest.empty()) {
        std::size_t piece = std::min(rest.size(), kPiece);
        if (piece < rest.size() && IS_HIGH_SURROGATE(rest[piece - 1])) --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, rest.data(), static_cast<DWORD>(piece), &written, nullptr) ||
            written == 0) {
            return false;
        }
        rest.remove_prefix(written);
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    for (std::FILE* stream : {stdin, stdout, stderr}) {
        if (const int fd = _fileno(stream); fd >= 0) _setmode(fd, _O_BINARY);
    }
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(ToUtf8(argv[i]));
    return corvane::cli::RunCli(args);
}

namespace corvane::cli::platform {

OpenedFile OpenForReading(const std::string& path) {
    const std::wstring name = ToUtf16(path);
    // Opening a folder fails with "Permission denied"; its attributes say what it is.
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return {-1, true};
    }
    return {_wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT), false};
}

HANDLE ConsoleHandle(int fd) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

std::ptrdiff_t WriteSome(int fd, std::string_view bytes) {
    if (const HANDLE console = ConsoleHandle(fd)) {
        if (WriteToConsole(console, bytes)) return static_cast<std::ptrdiff_t>(bytes.size());
        errno = EIO;
        return -1;
    }
    const auto count = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), INT_MAX));
    return _write(fd, bytes.data(), count);
}

// The C runtime's descriptors never block on their own; a pipe set to PIPE_NOWAIT by
// whoever made it says EAGAIN, and is tried again shortly.
void WaitUntilReady(int, Direction) { Sleep(1); }

bool IsTerminal(int fd) { return ConsoleHandle(fd) != nullptr; }

std::string_view EndOfInputKeys() { return "Ctrl+Z and Enter at the start of a line"; }

// The console hands over what is typed in the console's OEM code page as bytes, but as
// the characters typed through ReadConsoleW. Ctrl+Z ends the input, as it does for the
// C runtime's text mode.
std::optional<std::string> ReadConsoleCharacters(int fd) {
    const HANDLE console = ConsoleHandle(fd);
    if (console == nullptr) return std::nullopt;
    std::wstring typed;
    wchar_t piece[4096];
    for (;;) {
        DWORD got = 0;
        if (!ReadConsoleW(console, piece, static_cast<DWORD>(std::size(piece)), &got, nullptr) ||
            got == 0) {
            break;
        }
        const std::wstring_view read(piece, got);
        const std::size_t end = read.find(L'\x1A');
        typed.append(read.substr(0, end));
        if (end != std::wstring_view::npos) break;
    }
    return ToUtf8(typed);
}

int CreateNewFile(const std::string& path, const std::string&) {
    return _wopen(ToUtf16(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

bool FlushToDisk(int fd) { return _commit(fd) == 0; }

bool RenameOver(const std::string& from, const std::string& to) {
    if (MoveFileExW(ToUtf16(from).c_str(), ToUtf16(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return true;
    }
    switch (GetLastError()) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            errno = EACCES;
            break;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            errno = ENOENT;
            break;
        case ERROR_DISK_FULL:
            errno = ENOSPC;
            break;
        default:
            errno = EIO;
    }
    return false;
}

void RemoveFile(const std::string& path) { _wunlink(ToUtf16(path).c_str()); }

}  // namespace corvane::cli::platform

#endif  // _WIN32
