#include "sql_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform.h"

namespace corvane::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::size_t kReadChunk = std::size_t{1} << 16;
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;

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

// Reads to the end into one buffer. A regular file's size is known, so it is read in
// place with one allocation; a pipe's buffer doubles as it fills.
std::optional<InputText> ReadAll(int fd, const std::string& name, std::string& error) {
    struct stat info {};
    const bool known = fstat(fd, &info) == 0;
    if (known && S_ISDIR(info.st_mode)) {
        error = DirectoryError(name);
        return std::nullopt;
    }
    // One byte more than the file holds, so that reaching the end needs no second buffer.
    std::size_t capacity = kReadChunk;
    if (known && S_ISREG(info.st_mode) && info.st_size > 0) {
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    }
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size == capacity) {
            const std::size_t larger = capacity * 2;
            auto grown = std::make_unique_for_overwrite<char[]>(larger);
            std::memcpy(grown.get(), buffer.get(), size);
            buffer = std::move(grown);
            capacity = larger;
        }
        // At most a gigabyte a call: Windows counts a read's bytes in an unsigned int.
        const auto want = static_cast<unsigned>(std::min(capacity - size, kMostPerRead));
        const auto got = read(fd, buffer.get() + size, want);
        if (got == 0) return InputText(std::move(buffer), size);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = SystemError(name);
            return std::nullopt;
        }
        size += static_cast<std::size_t>(got);
    }
}

// Eight bytes from `at` as one word, in whatever order the machine keeps them: only
// whether any has its top bit set matters.
std::uint64_t Load64(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr std::uint64_t kTopBits = 0x8080808080808080u;

}  // namespace

std::optional<std::size_t> FirstInvalidUtf8Offset(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, the bulk of any query, are passed sixteen bytes at a time.
        while (bytes.size() - at >= 16 &&
               ((Load64(bytes.data() + at) | Load64(bytes.data() + at + 8)) & kTopBits) == 0) {
            at += 16;
        }
        if (at == bytes.size()) break;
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
    std::optional<InputText> text = ReadAll(fd, name, error);
    if (!fromStdin) close(fd);
    if (!text) return {std::nullopt, error};

    if (const auto offset = FirstInvalidUtf8Offset(text->view())) {
        return {std::nullopt,
                "invalid UTF-8 in " + name + " at byte offset " + std::to_string(*offset)};
    }
    if (text->view().starts_with(kByteOrderMark)) text->SkipPrefix(kByteOrderMark.size());
    return {std::move(text), {}};
}

}  // namespace corvane::cli
