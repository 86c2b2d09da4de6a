// Each window's controls as data: the object name, the kind, the caption with its access
// key, the tag the tip line shows under the pointer, the tooltip, the control's place
// in twips in its container, and its tab index. The desktop's windows take their texts from these
// tables and the page's markup is written from them when the page is built (corvane-forms-table
// prints them as JSON), so a caption lives in one place.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace corvane::model {

enum class ControlKind {
    Window,
    Label,
    TextBox,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    PictureButton,
    Frame,
    Picture,
    Menu,
    MenuEntry,
};

std::string_view KindName(ControlKind kind);

// A place in twips, relative to the container; all zero where the view lays it out.
struct TwipsPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlRow {
    std::string_view name;  // the object name: "txtString", "cmd(3)", "Option1(1)"
    ControlKind kind;
    std::string_view caption;  // "&x" marks the access key x; a window's title
    std::string_view tag;      // shown in the tip line while the pointer rests on it
    std::string_view tooltip;
    TwipsPlace place;
    // The control's place in its window's tab order, as TabIndex numbers it: from 0, each
    // once, a frame's controls right after the frame, a label just before the control its
    // access key reaches. The views give the focus in this order to the controls that
    // take it. -1 for the window itself and the menus.
    int tabIndex;
    std::string_view frame;  // the frame or container it sits in; empty: the window
    // What a screen reader calls a control that shows no caption or label of its own.
    std::string_view accessibleName = {};
};

struct FormTable {
    std::string_view name;  // the window's object name: "frmSql", "frmOptions", ...
    std::span<const ControlRow> controls;
};

// Every window's table: frmSql, frmOptions, frmMoreOptions, frmCodeToSql, frmVar,
// frmSplash, msgBox.
std::span<const FormTable> FormTables();

// The row of `control` in window `form`; a row with no name and no texts when no table
// holds it (the tests check that every control a view makes has its row).
const ControlRow& Control(std::string_view form, std::string_view control);

// The caption a view shows for `row` of window `form`: the table's, but the build's own
// `version` for the About box's version label, whose row holds no caption.
std::string_view ShownCaption(std::string_view form, const ControlRow& row,
                              std::string_view version);

// The text that "window/control/field" names: the caption, tag or tooltip of that
// control's row, or its text (the caption without its access key's mark, as prose
// quotes it). None when no table holds it.
std::optional<std::string> ControlText(std::string_view reference);

enum class TextsAs { Plain, Html };

// `text` with each {{window/control/field}} replaced by its ControlText (HTML-escaped
// for Html), so that the help and the command line's help quote the windows' own texts;
// a reference no table holds stays as written.
std::string WithControlTexts(std::string_view text, TextsAs as);

}  // namespace corvane::model
