/*
 * Words the messages for text that holds invalid UTF-16. A message about a form's text box first
 * has its object name turned into words a user knows, then takes the same path as any other
 * source, so both kinds share one wording and one closing advice.
 */
#include "corvane/forms_model/invalid_text.h"

#include <array>
#include <string>
#include <utility>

namespace corvane::model {
namespace {

// The boxes as a message names them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kBoxNames{{
    {"txtSql", "the SQL box"},
    {"txtVBA", "the output box"},
    {"txtCode", "the box of VBA code"},
    {"txtProcFunction", "the procedure or function name"},
    {"txtRecSetName", "the recordset name"},
    {"txtString", "the SQL variable's name"},
    {"txtVar", "the variable name"},
    {"txtModuleName", "the module name"},
    {"txtFileName", "the database path"},
}};

// A name the table lacks comes back unchanged, so the returned view may point at the caller's
// characters and must not outlive them.
std::string_view BoxName(std::string_view objectName) {
    for (const auto& [object, name] : kBoxNames) {
        if (object == objectName) return name;
    }
    return objectName;
}

}  // namespace

std::string InvalidUtf16Message(std::string_view source, std::string_view where) {
    std::string message = "invalid UTF-16 in ";
    message.append(source).append(" at ").append(where).append(": ").append(kSaveAsUtf8);
    return message;
}

// "txtSql" with character 5 gives "invalid UTF-16 in the SQL box at character 5: " followed by
// kSaveAsUtf8.
std::string InvalidBoxTextMessage(std::string_view objectName, std::size_t character) {
    return InvalidUtf16Message(BoxName(objectName), "character " + std::to_string(character));
}

}  // namespace corvane::model
