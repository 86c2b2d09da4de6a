// What the bytes read are taken for: UTF-8 (a leading byte order mark left out), or
// UTF-16 that starts with its byte order mark, turned into UTF-8. Anything else is
// refused with its likely cause and what to do about it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "sql_input.h"

namespace corvane::cli {

// The byte offset (from 0) of the first byte that does not start or continue a
// well-formed UTF-8 sequence: overlong forms, surrogates, values above U+10FFFF and
// sequences cut short all count as invalid. Empty when the whole text is valid.
std::optional<std::size_t> FirstInvalidUtf8Offset(std::string_view bytes);

// Leaves `text` as the UTF-8 text it holds, or returns why it holds none (`name` says
// where it came from); empty on success.
std::string DecodeInput(InputText& text, const std::string& name);

}  // namespace corvane::cli
