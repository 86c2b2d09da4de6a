// Text that is not Unicode text: UTF-16 holding a surrogate without its partner, which
// no UTF-8 can hold. corvane-cli refuses such input and the page such a box's text,
// with the same words, rather than let the text change on its way to the generator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::model {

// What to do with text that is not UTF-8 (or UTF-16 with its byte order mark).
inline constexpr std::string_view kSaveAsUtf8 =
    "save it as UTF-8 (or UTF-16 with a byte order mark) and try again";

// `source` names where the text came from, `where` where its first fault stands
// ("byte offset 14").
std::string InvalidUtf16Message(std::string_view source, std::string_view where);

// The message for a box of the windows (its object name: "txtSql", "txtProcFunction",
// ...) whose text holds an unpaired surrogate as its `character`th character (from 1).
std::string InvalidBoxTextMessage(std::string_view objectName, std::size_t character);

}  // namespace corvane::model
