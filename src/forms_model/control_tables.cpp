// Every window's captions, tags and tooltips, and the places of the controls the views
// build from them. The page's markup is written from these rows too.
#include <corvane/forms_model/controls.h>

#include <array>

namespace corvane::model {

namespace {

using K = ControlKind;

constexpr ControlRow kMainForm[] = {
    {"frmSql", K::Window, "Corvane", "", "", {0, 0, 9210, 6330}, -1, ""},
    {"txtSql",
     K::TextBox,
     "",
     "",
     "Paste Access or SQL Server query here",
     {90, 0, 7020, 1215},
     0,
     ""},
    {"txtVBA", K::TextBox, "", "", "Generates module code here", {90, 1260, 9000, 4575}, 1, ""},
    {"pcToolbar", K::Frame, "", "", "", {7155, 15, 1875, 1215}, 2, ""},
    {"Picture1", K::Picture, "", "", "Paste Access SQL Here", {6195, 135, 615, 495}, 9, ""},
    {"Picture2",
     K::Picture,
     "",
     "",
     "Generated Code populates here.",
     {8475, 1455, 495, 615},
     10,
     ""},
    {"lblTip", K::Label, "", "", "", {90, 5925, 6720, 345}, 11, ""},
    {"lblStatus", K::Label, "", "", "", {6825, 5925, 2295, 345}, 12, ""},
    // Two rows of three, in index order.
    {"cmd(0)", K::PictureButton, "", "Open options form", "", {0, 0, 615, 575}, 5, "pcToolbar"},
    {"cmd(1)",
     K::PictureButton,
     "",
     "Copy generated SQL code to clipboard",
     "Copy data from Build text box.",
     {600, 0, 615, 575},
     7,
     "pcToolbar"},
    {"cmd(2)",
     K::PictureButton,
     "",
     "Clear both text boxes",
     "",
     {1210, 0, 615, 575},
     6,
     "pcToolbar"},
    {"cmd(3)",
     K::PictureButton,
     "",
     "Build formatted SQL code",
     "Build formatted SQL",
     {0, 575, 615, 575},
     4,
     "pcToolbar"},
    {"cmd(4)", K::PictureButton, "", "Help", "Help", {605, 575, 615, 575}, 8, "pcToolbar"},
    {"cmd(5)",
     K::PictureButton,
     "",
     "Close the Application",
     "Close the Application.",
     {1230, 575, 615, 575},
     3,
     "pcToolbar"},
    {"mnuFile", K::Menu, "&File", "", "", {}, -1, ""},
    {"mnuSaveModule", K::MenuEntry, "Save as &Module...", "", "", {}, -1, "mnuFile"},
    {"mnuCodeToSql", K::MenuEntry, "&Code to SQL...", "", "", {}, -1, "mnuFile"},
    {"mnuOptions", K::Menu, "&Options", "", "", {}, -1, ""},
    {"Options", K::MenuEntry, "&Options...", "", "", {}, -1, "mnuOptions"},
    {"mnuMoreOptions", K::MenuEntry, "&More Options...", "", "", {}, -1, "mnuOptions"},
    {"Help", K::Menu, "&Help", "", "", {}, -1, ""},
    {"mnuIndex", K::MenuEntry, "Index", "", "", {}, -1, "Help"},
    {"mnuAbout", K::MenuEntry, "&About", "", "", {}, -1, "Help"},
};

constexpr ControlRow kOptionsForm[] = {
    {"frmOptions", K::Window, "Corvane", "", "", {0, 0, 7065, 6615}, -1, ""},
    {"Frame2", K::Frame, "", "", "", {75, 60, 5715, 1905}, 2, ""},
    {"Option1(0)",
     K::OptionButton,
     "E&xclude Procedure or Function",
     "",
     "Create No Procedure or Function",
     {165, 240, 2580, 375},
     3,
     "Frame2"},
    {"Option1(1)",
     K::OptionButton,
     "&Procedure",
     "",
     "Creates a Procedure - application ready",
     {165, 600, 1365, 375},
     4,
     "Frame2"},
    {"Option1(2)",
     K::OptionButton,
     "&Function",
     "",
     "Creates a function - application ready",
     {165, 945, 1170, 375},
     5,
     "Frame2"},
    {"chkErr",
     K::CheckBox,
     "E&rror Checking",
     "",
     "Adds error checking code",
     {2415, 570, 1605, 375},
     6,
     "Frame2"},
    {"chkVBCRLF",
     K::CheckBox,
     "Control Line Feed (v&bCrLf)",
     "",
     "",
     {2430, 990, 2160, 270},
     7,
     "Frame2"},
    {"txtProcFunction",
     K::TextBox,
     "",
     "",
     "Specify the name of the procedure or function",
     {2430, 1410, 2940, 315},
     9,
     "Frame2"},
    // Its caption is the wrapper rule's (OptionsFormState::lblProcFunction).
    {"lblProcFunction", K::Label, "", "", "", {165, 1440, 2025, 195}, 8, "Frame2"},
    {"cmd(0)",
     K::PictureButton,
     "",
     "Apply options and Build SQL code",
     "",
     {5790, 165, 575, 615},
     0,
     ""},
    {"cmd(1)",
     K::PictureButton,
     "",
     "Return without building SQL code",
     "",
     {6360, 165, 575, 615},
     1,
     ""},
    {"Frame9", K::Frame, "", "", "", {5775, 675, 1170, 1290}, 10, ""},
    {"txtString",
     K::TextBox,
     "",
     "",
     "Specify the SQL string name",
     {135, 780, 870, 315},
     12,
     "Frame9"},
    {"lblString", K::Label, "Prefix Strin&g:", "", "", {90, 330, 990, 255}, 11, "Frame9"},
    {"Frame8", K::Frame, "", "", "", {75, 1950, 6885, 750}, 13, ""},
    {"chkVarInsert",
     K::CheckBox,
     "&Insert Variables",
     "QBE Criteria: \"aaaa\" for text, \"1111\" for numeric, \"11/11/11\" for date,\"yyyy\" for "
     "boolean",
     "Inserts variables for criteria",
     {210, 255, 1470, 315},
     14,
     "Frame8"},
    {"Frame10", K::Frame, "", "", "", {1755, 120, 4995, 495}, 15, "Frame8"},
    {"chkVarDim",
     K::CheckBox,
     "Dimen&sion Variables",
     "",
     "Generates dimension statements in Procedure / Function",
     {240, 180, 1845, 240},
     16,
     "Frame10"},
    {"chkVarName",
     K::CheckBox,
     "C&hoose Variable Name",
     "",
     "Allows user entry of variable names",
     {2700, 165, 1980, 255},
     17,
     "Frame10"},
    {"Frame1", K::Frame, "", "", "", {75, 2685, 6885, 3495}, 18, ""},
    {"Frame5", K::Frame, "", "", "", {120, 150, 6630, 1035}, 19, "Frame1"},
    {"Frame6", K::Frame, "", "", "", {120, 120, 1815, 795}, 20, "Frame5"},
    {"OptDatabase(0)",
     K::OptionButton,
     "&ADO",
     "",
     "Generates code for ActiveX Data Objects",
     {240, 180, 975, 255},
     21,
     "Frame6"},
    {"OptDatabase(1)",
     K::OptionButton,
     "&DAO",
     "",
     "Generates code for Data Access Objects",
     {240, 480, 1035, 195},
     22,
     "Frame6"},
    {"Frame7", K::Frame, "", "", "", {1980, 120, 1815, 795}, 23, "Frame5"},
    {"OptVBAccess(0)",
     K::OptionButton,
     "&Visual Basic",
     "",
     "Generates code for Visual Basic modules",
     {240, 180, 1455, 255},
     24,
     "Frame7"},
    {"OptVBAccess(1)",
     K::OptionButton,
     "&MS Access",
     "",
     "Generates code for MS Access modules",
     {240, 480, 1515, 195},
     25,
     "Frame7"},
    {"cmd(2)",
     K::PictureButton,
     "",
     "Browse to find database",
     "",
     {3990, 360, 465, 405},
     26,
     "Frame5"},
    {"chkConnect",
     K::CheckBox,
     "&Connect Database",
     "",
     "Generates connectivity code",
     {4635, 345, 1740, 375},
     27,
     "Frame5"},
    {"Frame3", K::Frame, "", "", "", {120, 1140, 6630, 1890}, 28, "Frame1"},
    {"chkOpenRecordset",
     K::CheckBox,
     "&Open Recordset",
     "",
     "Generates code to open a recordset",
     {195, 165, 1815, 375},
     29,
     "Frame3"},
    {"listRecSetType",
     K::ListBox,
     "",
     "",
     "",
     {180, 570, 2415, 1035},
     30,
     "Frame3",
     "Recordset type"},
    {"txtRecSetName",
     K::TextBox,
     "",
     "",
     "Specify the recordset name.",
     {4890, 225, 1335, 315},
     32,
     "Frame3"},
    {"lblRecSetName", K::Label, "Recordset &Name:", "", "", {3285, 270, 1335, 315}, 31, "Frame3"},
    {"chkLoop",
     K::CheckBox,
     "&Loop Through Records",
     "",
     "Adds a loop to the SQL code",
     {3300, 630, 2175, 315},
     33,
     "Frame3"},
    {"Frame4", K::Frame, "", "", "", {3120, 870, 2955, 915}, 34, "Frame3"},
    {"chkAddNew",
     K::CheckBox,
     "Add Ne&w",
     "",
     "Prepares SQL code to add a new record",
     {180, 180, 2295, 315},
     35,
     "Frame4"},
    {"chkEdit",
     K::CheckBox,
     "Edi&t",
     "",
     "Prepares SQL code to edit a record",
     {180, 540, 2415, 315},
     36,
     "Frame4"},
    {"chkExecute",
     K::CheckBox,
     "&Execute",
     "",
     "Generates code to execute an action query",
     {315, 3075, 1815, 330},
     37,
     "Frame1"},
    {"chkConcat",
     K::CheckBox,
     "Concatenate extra &space in SQL",
     "",
     "",
     {420, 6150, 795, 375},
     38,
     ""},
    {"lblTip", K::Label, "", "", "", {75, 6210, 6885, 330}, 39, ""},
};

constexpr ControlRow kMoreOptionsForm[] = {
    {"frmMoreOptions", K::Window, "More Options", "", "", {0, 0, 6525, 4125}, -1, ""},
    {"cmd(0)",
     K::PictureButton,
     "",
     "Apply these settings and Build SQL code",
     "",
     {5250, 165, 575, 615},
     0,
     ""},
    {"cmd(1)",
     K::PictureButton,
     "",
     "Return without building SQL code",
     "",
     {5820, 165, 575, 615},
     1,
     ""},
    {"cboParameters",
     K::ComboBox,
     "",
     "",
     "Pass criteria as parameters, never joined into the SQL",
     {1650, 180, 3420, 315},
     3,
     ""},
    {"lblParameters", K::Label, "&Parameters:", "", "", {75, 180, 1500, 315}, 2, ""},
    {"chkLocaleSafe",
     K::CheckBox,
     "&Locale-safe dates and numbers",
     "",
     "Dates as #yyyy-mm-dd#, numbers with a decimal point, on every PC",
     {1650, 630, 3420, 375},
     4,
     ""},
    {"cboProvider",
     K::ComboBox,
     "",
     "",
     "The OLE DB provider of the ADO connection (ACE opens .accdb)",
     {1650, 1140, 3420, 315},
     6,
     ""},
    {"lblProvider", K::Label, "P&rovider:", "", "", {75, 1140, 1500, 315}, 5, ""},
    {"cboCodePage",
     K::ComboBox,
     "",
     "",
     "Characters the editor's code page lacks become ChrW()",
     {1650, 1620, 3420, 315},
     8,
     ""},
    {"lblCodePage", K::Label, "&Code page:", "", "", {75, 1620, 1500, 315}, 7, ""},
    {"txtModuleName",
     K::TextBox,
     "",
     "",
     "The name Save as Module gives the module",
     {1650, 2100, 3420, 315},
     10,
     ""},
    {"lblModuleName", K::Label, "Module &name:", "", "", {75, 2100, 1500, 315}, 9, ""},
    // The caption is longer than the others: the list is narrower instead.
    {"cboWildcards",
     K::ComboBox,
     "",
     "",
     "How the pasted SQL writes LIKE patterns (ADO runs % _, DAO * ?)",
     {3150, 2580, 1920, 315},
     12,
     ""},
    {"lblWildcards",
     K::Label,
     "&Wildcards of the pasted SQL:",
     "",
     "",
     {75, 2580, 3000, 315},
     11,
     ""},
    // "P&rovider:" has R already: the check box takes the next letter of its caption.
    {"chkReferences",
     K::CheckBox,
     "R&eferences as variables",
     "",
     "Form controls, TempVars and declared parameters become variables",
     {1650, 3030, 3420, 375},
     13,
     ""},
    {"lblTip", K::Label, "", "", "", {75, 3705, 6375, 330}, 14, ""},
};

constexpr ControlRow kCodeToSqlForm[] = {
    {"frmCodeToSql", K::Window, "Code to SQL", "", "", {0, 0, 9120, 7020}, -1, ""},
    {"cmd(0)",
     K::PictureButton,
     "",
     "Read the SQL back from the code",
     "",
     {7845, 165, 575, 615},
     2,
     ""},
    {"cmd(1)", K::PictureButton, "", "Close this window", "", {8415, 165, 575, 615}, 4, ""},
    {"cmd(2)",
     K::PictureButton,
     "",
     "Rewrite the code with parameters",
     "",
     {7845, 780, 575, 615},
     3,
     ""},
    {"txtCode",
     K::TextBox,
     "",
     "",
     "Paste VBA code that builds a SQL string",
     {75, 345, 7680, 2895},
     1,
     ""},
    {"lblCode", K::Label, "VBA &code:", "", "", {75, 60, 3000, 285}, 0, ""},
    {"txtSqlOut", K::TextBox, "", "", "The SQL the code builds", {75, 3570, 8970, 2610}, 6, ""},
    {"lblSqlOut", K::Label, "&SQL:", "", "", {75, 3285, 3000, 285}, 5, ""},
    {"lblTip", K::Label, "", "", "", {75, 6240, 8970, 330}, 7, ""},
    {"lblStatus", K::Label, "", "", "", {75, 6615, 8970, 330}, 8, ""},
};

constexpr ControlRow kVariableForm[] = {
    {"frmVar", K::Window, "Variables", "", "", {0, 0, 4605, 4740}, -1, ""},
    {"cmd(0)",
     K::PictureButton,
     "",
     "Accept variable information and return",
     "",
     {3180, 150, 615, 575},
     0,
     ""},
    {"cmd(1)",
     K::PictureButton,
     "",
     "Return without variable information",
     "",
     {3795, 150, 615, 575},
     3,
     ""},
    {"txtVar", K::TextBox, "", "", "Enter variable name here", {1590, 870, 2790, 315}, 2, ""},
    {"Label2", K::Label, "Variable &Name:", "", "", {165, 885, 1395, 375}, 1, ""},
    {"Frame2",
     K::Frame,
     "Text snippit containing variable field",
     "",
     "",
     {172, 1290, 4260, 765},
     15,
     ""},
    {"lblField", K::Label, "", "", "", {135, 315, 3990, 315}, 16, "Frame2"},
    {"Frame1", K::Frame, "", "", "", {270, 2220, 4065, 1980}, 4, ""},
    // By option index (the order of VariableTypeNames(); the view tags each with its type
    // name); the left column reads Variant, Boolean, Date, String, Byte.
    {"Option1(0)", K::OptionButton, "&Variant", "", "", {555, 180, 1200, 360}, 5, "Frame1"},
    {"Option1(1)", K::OptionButton, "&String", "", "", {555, 1170, 1200, 360}, 6, "Frame1"},
    {"Option1(2)", K::OptionButton, "&Byte", "", "", {555, 1500, 1200, 360}, 7, "Frame1"},
    {"Option1(3)", K::OptionButton, "&Integer", "", "", {2265, 180, 1200, 360}, 8, "Frame1"},
    {"Option1(4)", K::OptionButton, "&Long", "", "", {2265, 510, 1200, 360}, 9, "Frame1"},
    {"Option1(5)", K::OptionButton, "&Currency", "", "", {2265, 840, 1200, 360}, 10, "Frame1"},
    {"Option1(6)", K::OptionButton, "Sin&gle", "", "", {2265, 1170, 1200, 360}, 11, "Frame1"},
    {"Option1(7)", K::OptionButton, "Do&uble", "", "", {2265, 1500, 1200, 360}, 12, "Frame1"},
    {"Option1(8)", K::OptionButton, "B&oolean", "", "", {555, 510, 1200, 360}, 13, "Frame1"},
    {"Option1(9)", K::OptionButton, "&Date", "", "", {555, 840, 1200, 360}, 14, "Frame1"},
    {"lblTip", K::Label, "", "", "", {255, 4290, 4080, 315}, 17, ""},
};

constexpr ControlRow kAboutForm[] = {
    {"frmSplash", K::Window, "Corvane ", "", "", {0, 0, 6930, 4290}, -1, ""},
    {"Image1", K::Picture, "", "", "", {}, 1, ""},
    {"Shape1", K::Frame, "", "", "", {1478, 1320, 3975, 375}, 2, ""},
    {"lblTitle", K::Label, "Corvane", "", "", {435, 360, 6060, 1035}, 3, ""},
    // The version's text is the build's own (ShownCaption).
    {"lblVersion", K::Label, "", "", "", {5160, 105, 1545, 330}, 4, ""},
    {"lblSlogan",
     K::Label,
     "Your code generating solution.",
     "",
     "",
     {1598, 1320, 3765, 315},
     5,
     ""},
    {"lblCorner", K::Label, "VB5", "", "", {210, 3555, 540, 330}, 6, ""},
    {"lblPublisher", K::Label, "Corvane Software Works", "", "", {1200, 1900, 4500, 300}, 7, ""},
    {"lblStreet", K::Label, "12 Harbour Lane", "", "", {1200, 2200, 4500, 250}, 8, ""},
    {"lblTown", K::Label, "Lowfield LF1 2AB", "", "", {1200, 2450, 4500, 250}, 9, ""},
    {"lblPhone", K::Label, "Tel. 0123 456 789", "", "", {1200, 2750, 4500, 400}, 10, ""},
    {"lblWeb", K::Label, "www.corvane.example", "", "", {1200, 3200, 4500, 250}, 11, ""},
    {"lblLegal",
     K::Label,
     "Copyright \u00a9 Corvane Software Works. All rights reserved.",
     "",
     "",
     {900, 3950, 5600, 250},
     12,
     ""},
    {"cmdOK", K::PictureButton, "", "", "Close ", {5895, 3360, 575, 615}, 0, ""},
};

// The message box every window shows its refusals in.
constexpr ControlRow kMessageBox[] = {
    {"msgBox", K::Window, "Error", "", "", {}, -1, ""},
    {"msgOK", K::PictureButton, "OK", "", "", {}, 0, ""},
};

constexpr std::array<FormTable, 7> kForms = {{
    {"frmSql", kMainForm},
    {"frmOptions", kOptionsForm},
    {"frmMoreOptions", kMoreOptionsForm},
    {"frmCodeToSql", kCodeToSqlForm},
    {"frmVar", kVariableForm},
    {"frmSplash", kAboutForm},
    {"msgBox", kMessageBox},
}};

constexpr ControlRow kNoRow{"", K::Label, "", "", "", {}, -1, ""};

}  // namespace

std::string_view KindName(ControlKind kind) {
    constexpr std::array<std::string_view, 12> kNames = {
        "Window",  "Label",         "TextBox", "CheckBox", "OptionButton", "ComboBox",
        "ListBox", "PictureButton", "Frame",   "Picture",  "Menu",         "MenuEntry"};
    return kNames[static_cast<std::size_t>(kind)];
}

std::span<const FormTable> FormTables() { return kForms; }

std::string_view ShownCaption(std::string_view form, const ControlRow& row,
                              std::string_view version) {
    return form == "frmSplash" && row.name == "lblVersion" ? version : row.caption;
}

namespace {

// The caption as prose quotes it: "&" marks the access key, "&&" stands for "&".
std::string WithoutAccessKey(std::string_view caption) {
    std::string text;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        text += caption[i];
    }
    return text;
}

std::string HtmlEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

std::optional<std::string> ControlText(std::string_view reference) {
    const std::size_t first = reference.find('/');
    const std::size_t last = reference.rfind('/');
    if (first == std::string_view::npos || first == last) return std::nullopt;
    const ControlRow& row =
        Control(reference.substr(0, first), reference.substr(first + 1, last - first - 1));
    if (row.name.empty()) return std::nullopt;
    const std::string_view field = reference.substr(last + 1);
    if (field == "caption") return std::string(row.caption);
    if (field == "text") return WithoutAccessKey(row.caption);
    if (field == "tag") return std::string(row.tag);
    if (field == "tooltip") return std::string(row.tooltip);
    return std::nullopt;
}

std::string WithControlTexts(std::string_view text, TextsAs as) {
    std::string out;
    for (;;) {
        const std::size_t open = text.find("{{");
        const std::size_t close = text.find("}}", open);
        if (open == std::string_view::npos || close == std::string_view::npos) break;
        const std::optional<std::string> found =
            ControlText(text.substr(open + 2, close - open - 2));
        out += text.substr(0, open);
        if (found) {
            out += as == TextsAs::Html ? HtmlEscaped(*found) : *found;
        } else {
            out += text.substr(open, close + 2 - open);
        }
        text.remove_prefix(close + 2);
    }
    return out + std::string(text);
}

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
