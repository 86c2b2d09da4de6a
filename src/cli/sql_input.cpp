#include "sql_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>

#include "input_encoding.h"
#include "platform.h"

namespace corvane::cli {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 16;
constexpr std::size_t kMostPerRead = std::size_t{1} << 30;
constexpr std::size_t kDefaultInputLimit = std::size_t{1} << 30;

// How messages name the input.
std::string InputName(const std::string& path) {
    return path == "-" ? std::string("standard input") : path;
}

std::string SystemError(const std::string& what) {
    return "cannot read " + what + ": " + std::strerror(errno);
}

std::string DirectoryError(const std::string& what) {
    return "cannot read " + what + ": it is a directory";
}

std::string SizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    if (bytes % (kMiB << 10) == 0) return std::to_string(bytes / (kMiB << 10)) + " GiB";
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLongError(const std::string& what, std::size_t limit) {
    return "cannot read " + what + ": it is longer than " + SizeText(limit) +
           ", the most corvane-cli reads";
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
    const std::size_t limit = InputLimit();
    // One byte more than the file holds, so that reaching the end needs no second buffer;
    // one byte more than the limit, so that an input over it is seen as such.
    std::size_t capacity = kReadChunk;
    if (known && S_ISREG(info.st_mode) && info.st_size > 0) {
        if (static_cast<std::size_t>(info.st_size) > limit) {
            error = TooLongError(name, limit);
            return std::nullopt;
        }
        capacity = static_cast<std::size_t>(info.st_size) + 1;
    }
    capacity = std::min(capacity, limit + 1);
    auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t size = 0;
    for (;;) {
        if (size > limit) {
            error = TooLongError(name, limit);
            return std::nullopt;
        }
        if (size == capacity) {
            const std::size_t larger = std::min(capacity * 2, limit + 1);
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
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // A descriptor left non-blocking by whoever made it: wait for the data.
                platform::WaitUntilReady(fd, platform::Direction::Reading);
                continue;
            }
            error = SystemError(name);
            return std::nullopt;
        }
        size += static_cast<std::size_t>(got);
    }
}

InputText Copied(std::string_view text) {
    auto bytes = std::make_unique_for_overwrite<char[]>(text.size());
    std::memcpy(bytes.get(), text.data(), text.size());
    return InputText(std::move(bytes), text.size());
}

std::optional<InputText> ReadStandardInput(std::string& error) {
    const std::string name = InputName("-");
    if (std::optional<std::string> typed = platform::ReadConsoleCharacters(STDIN_FILENO)) {
        if (typed->size() > InputLimit()) {
            error = TooLongError(name, InputLimit());
            return std::nullopt;
        }
        return Copied(*typed);
    }
    return ReadAll(STDIN_FILENO, name, error);
}

SqlInput ReadAndDecode(const std::string& path) {
    const std::string name = InputName(path);
    std::string error;
    std::optional<InputText> text;
    if (path == "-") {
        text = ReadStandardInput(error);
    } else {
        const platform::OpenedFile file = platform::OpenForReading(path);
        if (file.isDirectory) return {std::nullopt, DirectoryError(name)};
        if (file.fd < 0) return {std::nullopt, SystemError(name)};
        text = ReadAll(file.fd, name, error);
        close(file.fd);
    }
    if (!text) return {std::nullopt, error};
    if (std::string refusal = DecodeInput(*text, name); !refusal.empty()) {
        return {std::nullopt, refusal};
    }
    return {std::move(text), {}};
}

}  // namespace

std::size_t InputLimit() {
    if (const char* set = std::getenv("CORVANE_CLI_INPUT_LIMIT")) {
        std::size_t limit = 0;
        const char* end = set + std::strlen(set);
        if (const auto [at, failure] = std::from_chars(set, end, limit);
            failure == std::errc() && at == end && limit > 0) {
            return std::min(limit, kDefaultInputLimit);
        }
    }
    return kDefaultInputLimit;
}

std::string TypingHint() {
    return "type or paste the SQL, then press " + std::string(platform::EndOfInputKeys()) +
           " to end it";
}

SqlInput ReadSqlInput(const std::string& path) {
    try {
        return ReadAndDecode(path);
    } catch (const std::bad_alloc&) {
        return {std::nullopt,
                "cannot read " + InputName(path) + ": there is not enough memory for it"};
    }
}

}  // namespace corvane::cli
