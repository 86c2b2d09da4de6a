// Every window's captions, tags and tooltips, and the places of the controls the views
// build from them. The page's markup is written from these rows too.
#include <corvane/forms_model/controls.h>

#include <array>

namespace corvane::model {

namespace {

using K = ControlKind;

constexpr ControlRow kMainForm[] = {
    {"frmSql", K::Window, "Corvane", "", "", {0, 0, 9210, 6330}, ""},
    {"txtSql",
     K::TextBox,
     "",
     "",
     "Paste Access or SQL Server query here",
     {90, 0, 7020, 1215},
     ""},
    {"txtVBA", K::TextBox, "", "", "Generates module code here", {90, 1260, 9000, 4575}, ""},
    {"pcToolbar", K::Frame, "", "", "", {7155, 15, 1875, 1215}, ""},
    {"Picture1", K::Picture, "", "", "Paste Access SQL Here", {6195, 135, 615, 495}, ""},
    {"Picture2", K::Picture, "", "", "Generated Code populates here.", {8475, 1455, 495, 615}, ""},
    {"lblTip", K::Label, "", "", "", {90, 5925, 6720, 345}, ""},
    {"lblStatus", K::Label, "", "", "", {6825, 5925, 2295, 345}, ""},
    // Two rows of three, in index order.
    {"cmd(0)", K::PictureButton, "", "Open options form", "", {0, 0, 615, 575}, "pcToolbar"},
    {"cmd(1)",
     K::PictureButton,
     "",
     "Copy generated SQL code to clipboard",
     "Copy data from Build text box.",
     {600, 0, 615, 575},
     "pcToolbar"},
    {"cmd(2)", K::PictureButton, "", "Clear both text boxes", "", {1210, 0, 615, 575}, "pcToolbar"},
    {"cmd(3)",
     K::PictureButton,
     "",
     "Build formatted SQL code",
     "Build formatted SQL",
     {0, 575, 615, 575},
     "pcToolbar"},
    {"cmd(4)", K::PictureButton, "", "Help", "Help", {605, 575, 615, 575}, "pcToolbar"},
    {"cmd(5)",
     K::PictureButton,
     "",
     "Close the Application",
     "Close the Application.",
     {1230, 575, 615, 575},
     "pcToolbar"},
    {"mnuFile", K::Menu, "&File", "", "", {}, ""},
    {"mnuSaveModule", K::MenuEntry, "Save as &Module...", "", "", {}, "mnuFile"},
    {"mnuCodeToSql", K::MenuEntry, "&Code to SQL...", "", "", {}, "mnuFile"},
    {"mnuOptions", K::Menu, "&Options", "", "", {}, ""},
    {"Options", K::MenuEntry, "&Options...", "", "", {}, "mnuOptions"},
    {"mnuMoreOptions", K::MenuEntry, "&More Options...", "", "", {}, "mnuOptions"},
    {"Help", K::Menu, "&Help", "", "", {}, ""},
    {"mnuIndex", K::MenuEntry, "Index", "", "", {}, "Help"},
    {"mnuAbout", K::MenuEntry, "&About", "", "", {}, "Help"},
};

constexpr std::array<FormTable, 1> kForms = {{
    {"frmSql", kMainForm},
}};

constexpr ControlRow kNoRow{"", K::Label, "", "", "", {}, ""};

}  // namespace

std::string_view KindName(ControlKind kind) {
    constexpr std::array<std::string_view, 12> kNames = {
        "Window",  "Label",         "TextBox", "CheckBox", "OptionButton", "ComboBox",
        "ListBox", "PictureButton", "Frame",   "Picture",  "Menu",         "MenuEntry"};
    return kNames[static_cast<std::size_t>(kind)];
}

std::span<const FormTable> FormTables() { return kForms; }

const ControlRow& Control(std::string_view form, std::string_view control) {
    for (const FormTable& table : kForms) {
        if (table.name != form) continue;
        for (const ControlRow& row : table.controls) {
            if (row.name == control) return row;
        }
    }
    return kNoRow;
}

}  // namespace corvane::model
