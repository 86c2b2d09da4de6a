// Reading the SQL text: from a file or standard input, as UTF-8.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::cli {

// The byte offset (from 0) of the first byte that does not start or continue a
// well-formed UTF-8 sequence: overlong forms, surrogates, values above U+10FFFF and
// sequences cut short all count as invalid. Empty when the whole text is valid.
std::optional<std::size_t> FirstInvalidUtf8Offset(std::string_view bytes);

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
    std::optional<InputText> text;  // the SQL, without a leading byte order mark
    std::string error;              // why there is no text
};

// Reads the whole file (standard input for "-") and checks it is UTF-8.
SqlInput ReadSqlInput(const std::string& path);

}  // namespace corvane::cli
