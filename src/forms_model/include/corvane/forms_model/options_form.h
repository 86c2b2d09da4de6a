// The options dialog (frmOptions) as a plain value: every control's value, enabled state,
// colour, list contents and selection, and its interlocks as functions from the state
// before an event to the state after it.
#pragma once

#include <corvane/generator.h>
#include <corvane/providers.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks.h"
#include "committed.h"

namespace corvane::model {

// The wrapper option group Option1; at creation none of its three buttons is selected.
enum class WrapperOption { Unselected, Exclude, Procedure, Function };

// The background of the two name boxes.
enum class BoxColour { LightGrey, White };

struct TextBoxState {
    std::string text;
    bool enabled = true;
    BoxColour colour = BoxColour::White;

    bool operator==(const TextBoxState&) const = default;
};

inline constexpr int kNoSelection = -1;

struct ListBoxState {
    std::vector<std::string> entries;
    int selected = kNoSelection;  // index into entries
    bool enabled = true;

    bool operator==(const ListBoxState&) const = default;
};

// Default-constructed, the state is the dialog as created (before its first activation).
// Fields are named after the controls they model.
struct OptionsFormState {
    WrapperOption option1 = WrapperOption::Unselected;
    std::string lblProcFunction = "Proced&ure / Function Name:";
    TextBoxState txtProcFunction{"", true, BoxColour::LightGrey};
    bool chkErr = false;
    bool chkVBCRLF = false;
    bool chkConcat = false;  // never visible
    std::string txtString = "sSQL";
    bool chkVarInsert = true;
    bool chkVarDim = false;
    bool chkVarName = false;
    DataLibrary optDatabase = DataLibrary::None;  // None: neither ADO nor DAO selected
    HostKind optVBAccess = HostKind::None;        // None: neither host selected
    bool chkConnect = false;
    bool chkOpenRecordset = false;
    ListBoxState listRecSetType;
    TextBoxState txtRecSetName{"", false, BoxColour::LightGrey};
    bool chkLoop = false;
    bool chkAddNew = false;
    bool chkEdit = false;
    bool chkExecute = false;

    bool operator==(const OptionsFormState&) const = default;
};

// What an interlock leaves behind: the new state and where the view moves the focus.
struct OptionsStep {
    OptionsFormState state;
    FocusTarget focus = FocusTarget::Unchanged;
};

// The dialog as its close box leaves it for the next use: the start state.
OptionsFormState StartState();

// The dialog became the active window (each showing, each return from another window).
OptionsStep Activate(OptionsFormState state);

// Events. A check box event carries the box's value after the toggle. Toggling a box by
// keyboard or from code runs no rule: the view just stores the new value in the state.
OptionsStep ClickWrapperOption(OptionsFormState state, WrapperOption option);
OptionsStep ClickLibraryOption(OptionsFormState state, DataLibrary library);
OptionsStep ReleaseOpenRecordset(OptionsFormState state, bool checked);
OptionsStep ReleaseExecute(OptionsFormState state, bool checked);
OptionsStep ReleaseAddNew(OptionsFormState state, bool checked);
OptionsStep ReleaseEdit(OptionsFormState state, bool checked);
OptionsStep LeaveAddNew(OptionsFormState state);  // chkAddNew lost the focus
OptionsStep LeaveEdit(OptionsFormState state);    // chkEdit lost the focus
OptionsStep ClickRecordsetType(OptionsFormState state, int entry);
OptionsStep ClickInsertVariables(OptionsFormState state, bool checked);

// The named rules, for views and tests that run one directly.
OptionsStep RefreshRecordsetOptions(OptionsFormState state);
// The data checks of Apply. A refusal means Apply stops with the state unchanged; when
// neither Open Recordset nor Execute is checked, library, host and Connect Database are
// cleared without a message. `parameters` and `provider` are the More Options window's
// settings, which the checks weigh with the dialog's own and the database file chosen.
struct DataValidation {
    OptionsFormState state;
    std::optional<Refusal> refusal;
};
DataValidation ValidateDataOptions(OptionsFormState state, ParameterStyle parameters,
                                   Provider provider, std::string_view databasePath);

// The default name the wrapper rule puts in the name box ("Temp_Procedure", ...).
std::string_view DefaultProcedureName(ProcedureKind kind);
// The recordset name proposed when Open Recordset is switched on.
inline constexpr std::string_view kProposedRecordsetName = kDefaultRecordsetName;

// The three push buttons cmd(0) to cmd(2).
enum class OptionsButton { Apply = 0, Cancel = 1, Browse = 2 };

// What the front end does once a button's rule has run.
enum class NextStep {
    Stay,               // a check refused: show the refusal, keep the dialog open
    BuildThenHide,      // Apply: build with the settings as they now stand, then hide
    Hide,               // Cancel
    AskForDatabaseFile  // Browse: show the file-open dialog, then call DatabaseFileChosen
};

// The filter of the database Browse dialog ("Description|patterns"): the files the
// chosen provider opens (.accdb only with ACE).
std::string_view DatabaseFileFilter(Provider provider);
// The options dialog's Browse filter: its provider is the start value, as the dialog
// has no provider setting.
inline const std::string_view kDatabaseFileFilter =
    DatabaseFileFilter(GenerationOptions{}.provider);

struct ButtonOutcome {
    OptionsFormState state;
    CommittedValues committed;
    std::optional<Refusal> refusal;  // set exactly when next is Stay
    NextStep next = NextStep::Stay;
};

// `parameters`, `codePage` and `provider`: the More Options window's settings
// (Session::ReadOptions()), for Apply's data checks and for the characters its names may
// hold; there are no defaults, so no caller can leave a check out.
ButtonOutcome PressButton(OptionsFormState state, CommittedValues committed, OptionsButton button,
                          ParameterStyle parameters, CodePage codePage, Provider provider);

// After Browse: the file name the file-open dialog returned, empty when cancelled.
CommittedValues DatabaseFileChosen(CommittedValues committed, std::string path);

// Apply's commit on its own: copies the non-empty name boxes and the selected cursor type.
CommittedValues Commit(const OptionsFormState& state, CommittedValues committed);

// The live settings as the controls show them; the committed fields stay empty.
GenerationOptions LiveSettings(const OptionsFormState& state);

// What the name boxes and the cursor-type list show now (no database path): what a
// build takes where a committed value is still empty (WithNamesFilledIn).
NameDefaults ShownNames(const OptionsFormState& state);

// Every setting a build with this dialog and these committed values writes: the live
// settings, the committed values, and each empty name filled in from what the dialog
// shows (or its default).
GenerationOptions BuildSettings(const OptionsFormState& state, const CommittedValues& committed);

}  // namespace corvane::model
