// corvane-forms-table: prints every window's control table as JSON, for the page's build
// (web/tools/assemble.py writes the page's captions, tags and tooltips from it):
// {"frmSql": {"txtSql": {"kind": "TextBox", "caption": "", "tag": "", "tooltip": "...",
// "place": [left, top, width, height], "tabIndex": 0, "frame": "", "accessibleName": ""}, ...},
// ...}, places in twips.
#include <corvane/forms_model/controls.h>
#include <corvane/version.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

// A JSON string: quotes, backslashes and control characters escaped, UTF-8 as it is.
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

std::string Row(std::string_view form, const corvane::model::ControlRow& row) {
    const auto& p = row.place;
    return Quoted(row.name) + ": {\"kind\": " + Quoted(corvane::model::KindName(row.kind)) +
           ", \"caption\": " +
           Quoted(corvane::model::ShownCaption(form, row, corvane::kVersionLabel)) +
           ", \"tag\": " + Quoted(row.tag) + ", \"tooltip\": " + Quoted(row.tooltip) +
           ", \"place\": [" + std::to_string(p.left) + ", " + std::to_string(p.top) + ", " +
           std::to_string(p.width) + ", " + std::to_string(p.height) +
           "], \"tabIndex\": " + std::to_string(row.tabIndex) +
           ", \"frame\": " + Quoted(row.frame) +
           ", \"accessibleName\": " + Quoted(row.accessibleName) + "}";
}

}  // namespace

int main() {
    std::string json = "{";
    const char* formSeparator = "\n";
    for (const corvane::model::FormTable& table : corvane::model::FormTables()) {
        json += formSeparator + Quoted(table.name) + ": {";
        const char* rowSeparator = "\n  ";
        for (const corvane::model::ControlRow& row : table.controls) {
            json += rowSeparator + Row(table.name, row);
            rowSeparator = ",\n  ";
        }
        json += "}";
        formSeparator = ",\n";
    }
    json += "\n}\n";
    return std::fputs(json.c_str(), stdout) < 0 ? 1 : 0;
}
