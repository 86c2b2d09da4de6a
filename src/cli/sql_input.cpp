#include "sql_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform.h"

namespace corvane::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `at`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte, which rule out overlong
    unsigned char high = 0xBF;  // forms, surrogates and values above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() - at < length) return 0;
    if (byteAt(at + 1) < low || byteAt(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byteAt(at + i))) return 0;
    }
    return length;
}

std::string SystemError(const std::string& what) {
    return "cannot read " + what + ": " + std::strerror(errno);
}

std::string DirectoryError(const std::string& what) {
    return "cannot read " + what + ": it is a directory";
}

std::optional<std::string> ReadAll(int fd, const std::string& name, std::string& error) {
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        error = DirectoryError(name);
        return std::nullopt;
    }
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            error = SystemError(name);
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::optional<std::size_t> FirstInvalidUtf8Offset(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0) return at;
        at += length;
    }
    return std::nullopt;
}

SqlInput ReadSqlInput(const std::string& path) {
    const bool fromStdin = path == "-";
    const std::string name = fromStdin ? std::string("standard input") : path;
    const platform::OpenedFile file =
        fromStdin ? platform::OpenedFile{STDIN_FILENO} : platform::OpenForReading(path);
    if (file.isDirectory) return {std::nullopt, DirectoryError(name)};
    const int fd = file.fd;
    if (fd < 0) return {std::nullopt, SystemError(name)};

    std::string error;
    std::optional<std::string> text = ReadAll(fd, name, error);
    if (!fromStdin) close(fd);
    if (!text) return {std::nullopt, error};

    if (const auto offset = FirstInvalidUtf8Offset(*text)) {
        return {std::nullopt,
                "invalid UTF-8 in " + name + " at byte offset " + std::to_string(*offset)};
    }
    if (std::string_view(*text).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text->erase(0, kByteOrderMark.size());
    }
    return {std::move(text), {}};
}

}  // namespace corvane::cli
