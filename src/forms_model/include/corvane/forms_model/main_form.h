// The main window (frmSql) as a plain value: the status line, the toolbar's highlight and
// tip, the hover suppression after a Copy, and whether the user edited the output box;
// the toolbar's buttons as events whose results say what the view does next.
#pragma once

#include <string>
#include <string_view>

#include "checks.h"

namespace corvane::model {

// The toolbar's picture buttons cmd(0) to cmd(5).
enum class MainButton { Options = 0, Copy = 1, Clear = 2, Build = 3, Help = 4, Close = 5 };
inline constexpr int kMainButtonCount = 6;
inline constexpr int kNoButton = -1;

// The status line's one text.
inline constexpr std::string_view kInClipboard = "IN CLIPBOARD";

// Fields are named after the controls they model.
struct MainFormState {
    bool lblStatusShown = false;  // kInClipboard after a Copy that copied
    int litButton = kNoButton;    // the button shown white under the pointer
    std::string lblTip;           // the lit button's tag after one blank
    bool lblTipShown = false;
    bool hoverSuppressed = false;  // after a Copy, until the next toolbar click
    bool outputEdited = false;     // typed into since the last build put its text there

    bool operator==(const MainFormState&) const = default;
};

// What the view does once a toolbar button's rule has run.
enum class MainAction {
    ShowOptions,    // show the options dialog
    CopyAll,        // focus and select the output; when it holds text, put it on the clipboard
    ClearUndoably,  // empty both boxes, each as one edit its Ctrl+Z takes back
    Build,          // build (Session::BuildRefusal first), the output takes the focus
    ShowHelp,       // open the help at its contents
    End             // end the program
};

struct MainStep {
    MainFormState state;
    MainAction action = MainAction::Build;
    FocusTarget focus = FocusTarget::Unchanged;
};

MainFormState MainStartState();

// A toolbar button pressed (mouse or keyboard). `outputEmpty`: whether the output box
// holds no text, which decides whether a Copy reports one; `pointerOnButton`: the pointer
// rests on it (a click), so it is lit and shows its tip.
MainStep PressMainButton(MainFormState state, MainButton button, bool outputEmpty,
                         bool pointerOnButton);

// The pointer moved over a toolbar button: it is lit and its tag shown, unless a Copy
// suppressed hovering. The keyboard focus never moves.
MainFormState PointerOverButton(MainFormState state, MainButton button);
// The pointer moved over the window's background or a text box: no button is lit and no
// tip shown.
MainFormState PointerOverBackground(MainFormState state);
// The window was shown (again): a highlight and tip left from its last use go.
MainFormState ShowMainForm(MainFormState state);

// The user typed into the output box: Copy takes the box's text from now on.
MainFormState EditOutput(MainFormState state);
// A build (or Clear) put its text in the output box: Copy takes that text as built.
MainFormState ReplaceOutput(MainFormState state);

// The question asked before the program ends (EXIT, the close box, the system's close
// command) while it holds work: Yes quits, No (the default, also Esc) keeps the window.
struct QuitQuestion {
    std::string_view title;  // the main window's caption
    std::string_view text;
};
QuitQuestion QuitQuestionBox();

// Whether ending the program now would drop typed work, and so asks QuitQuestionBox()
// first: the SQL box holds text, or the output box holds text the user edited (a build's
// output as built can be built again). With both boxes untouched it ends at once.
bool AsksBeforeQuitting(const MainFormState& state, bool sqlEmpty, bool outputEmpty);

// The tag a toolbar button shows in the tip line and
// its tooltip (empty for none).
std::string_view MainButtonTag(MainButton button);
std::string_view MainButtonTooltip(MainButton button);

}  // namespace corvane::model
