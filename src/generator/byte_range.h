// A stretch of a text by byte offsets.
#pragma once

#include <cstddef>

namespace corvane::detail {

// The bytes [begin, end) of a text.
struct ByteRange {
    std::size_t begin;
    std::size_t end;

    std::size_t size() const { return end - begin; }
    bool operator==(const ByteRange&) const = default;
};

}  // namespace corvane::detail
