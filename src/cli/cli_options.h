// The flags of corvane-cli: one per setting of the options dialog, each with the caption
// of the control it mirrors, so the parser and --help come from the same table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli_request.h"

namespace corvane::cli {

// What the parser remembers beyond the request itself, to refuse flags that exclude each
// other and an empty recordset name.
struct ParseNotes {
    int wrapperFlags = 0;  // --procedure and --function seen
    bool recordsetNameGiven = false;
    bool moduleGiven = false;  // --module, even with an empty name
};

struct CliOption {
    std::string_view name;       // without the leading "--"
    std::string_view valueName;  // empty for a switch
    // One line, naming the dialog control it mirrors by its texts in the control tables
    // ({{window/control/text}}, model::WithControlTexts).
    std::string_view help;
    // Applies the flag; returns an error message, empty on success.
    std::string (*apply)(std::string_view value, CliRequest& request, ParseNotes& notes);
};

const std::vector<CliOption>& CliOptions();

}  // namespace corvane::cli
