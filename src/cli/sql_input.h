// Reading the SQL text: from a file or standard input, as UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::cli {

// The bytes read, held in one buffer that is never copied: a large query is read
// straight into the memory it is built from.
class InputText {
  public:
    InputText(std::unique_ptr<char[]> bytes, std::size_t size)
        : bytes_(std::move(bytes)), size_(size) {}

    std::string_view view() const { return {bytes_.get() + skipped_, size_ - skipped_}; }
    operator std::string_view() const { return view(); }  // NOLINT: reads as the text

    // Leaves the first `count` bytes out of the text.
    void SkipPrefix(std::size_t count) { skipped_ += count; }

  private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
    std::size_t skipped_ = 0;
};

struct SqlInput {
    std::optional<InputText> text;  // the SQL as UTF-8, without a leading byte order mark
    std::string error;              // why there is no text
};

// Reads the whole file (standard input for "-"), at most InputLimit() bytes, as UTF-8
// or as UTF-16 with a byte order mark; a console's characters as typed.
SqlInput ReadSqlInput(const std::string& path);

// The most bytes an input may have: 1 GiB, far above any query and low enough that an
// endless input ends with a message before memory runs out. CORVANE_CLI_INPUT_LIMIT
// (in bytes) lowers it, for the tests.
std::size_t InputLimit();

// The line shown when the SQL is to be typed: how to end it.
std::string TypingHint();

}  // namespace corvane::cli
