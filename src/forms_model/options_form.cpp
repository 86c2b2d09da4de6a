// The options dialog's interlocks: each event takes the state before it and returns the
// state after it, with the control that takes the focus.
#include <corvane/forms_model/options_form.h>

#include <array>
#include <cstddef>

namespace corvane::model {

namespace {

struct WrapperLook {
    std::string_view label;
    std::string_view defaultName;
};

// The name label and default name by wrapper option: Exclude, Procedure, Function.
constexpr std::array<WrapperLook, 3> kWrapperLooks = {{
    {"Procedure / Function Name", ""},
    {"Procedure Name", kDefaultProcedureName},
    {"Function Name", kDefaultFunctionName},
}};

// The indexes must follow the order of kWrapperLooks. Unselected shares the first row with
// Exclude.
const WrapperLook& LookOf(WrapperOption option) {
    switch (option) {
        case WrapperOption::Procedure:
            return kWrapperLooks[1];
        case WrapperOption::Function:
            return kWrapperLooks[2];
        default:
            return kWrapperLooks[0];
    }
}

bool Named(WrapperOption option) {
    return option == WrapperOption::Procedure || option == WrapperOption::Function;
}

void SetNameBoxEnabled(TextBoxState& box, bool enabled) {
    box.enabled = enabled;
    box.colour = enabled ? BoxColour::White : BoxColour::LightGrey;
}

// The entry must be a valid index, which ClickRecordsetType makes sure of before calling. A name
// CursorTypeOf does not know counts as updatable.
bool ReadOnlyEntry(const ListBoxState& list, int entry) {
    const CursorType* type = CursorTypeOf(list.entries[static_cast<std::size_t>(entry)]);
    return type && !type->updatable;
}

// Selecting the first entry, as the rules do; its click changes nothing else.
void SelectFirstEntry(OptionsFormState& state) {
    // The click's focus is dropped, since each caller returns its own. An empty list is left
    // without a selection.
    if (!state.listRecSetType.entries.empty()) state = ClickRecordsetType(state, 0).state;
}

}  // namespace

OptionsFormState StartState() { return OptionsFormState{}; }

// A chosen Procedure or Function keeps its typed name when the window is activated again.
// Otherwise Exclude is selected, which changes nothing if it already was.
OptionsStep Activate(OptionsFormState state) {
    if (Named(state.option1)) return {std::move(state), FocusTarget::Unchanged};
    return ClickWrapperOption(std::move(state), WrapperOption::Exclude);
}

OptionsStep ClickWrapperOption(OptionsFormState state, WrapperOption option) {
    // The rule runs when an option becomes selected; clicking the selected one changes
    // nothing, so a typed name stays.
    if (option == state.option1 || option == WrapperOption::Unselected)
        return {std::move(state), FocusTarget::Unchanged};
    state.option1 = option;
    const WrapperLook& look = LookOf(option);
    state.lblProcFunction = look.label;
    // The default replaces whatever was typed for the previous option. Exclude's default is empty,
    // so its box is both cleared and disabled.
    state.txtProcFunction.text = look.defaultName;
    SetNameBoxEnabled(state.txtProcFunction, Named(option));
    const FocusTarget focus = Named(option) ? FocusTarget::ProcedureName : FocusTarget::Unchanged;
    return {std::move(state), focus};
}

// Clicking the selected library again keeps the recordset name and type as they are. A real change
// rebuilds the list, because the two libraries offer different recordset types. None is not
// accepted as a click, though ValidateDataOptions may set it.
OptionsStep ClickLibraryOption(OptionsFormState state, DataLibrary library) {
    if (library == state.optDatabase || library == DataLibrary::None)
        return {std::move(state), FocusTarget::Unchanged};
    state.optDatabase = library;
    return RefreshRecordsetOptions(std::move(state));
}

// Rebuilds the recordset controls from chkOpenRecordset and optDatabase, so callers must set those
// first. Each call discards the selected type and the typed recordset name.
OptionsStep RefreshRecordsetOptions(OptionsFormState state) {
    ListBoxState& list = state.listRecSetType;
    TextBoxState& name = state.txtRecSetName;
    // Entries and selection are reset together, so the selection cannot point into the previous
    // list.
    list.entries.clear();
    list.selected = kNoSelection;
    if (!state.chkOpenRecordset) {
        list.enabled = false;
        name.text.clear();
        SetNameBoxEnabled(name, false);
        // Edit, AddNew and Loop all work on a recordset and go when it does. chkExecute is not
        // touched in this branch, which lets ReleaseExecute keep the value it has just set.
        state.chkEdit = false;
        state.chkAddNew = false;
        state.chkLoop = false;
        return {std::move(state), FocusTarget::Unchanged};
    }
    list.enabled = true;
    name.enabled = true;
    // DAO's constants serve when no library is selected too.
    list.entries = RecordsetTypesFor(state.optDatabase == DataLibrary::ADO ? DataLibrary::ADO
                                                                           : DataLibrary::DAO);
    name.text = kProposedRecordsetName;
    // Opening a recordset and Execute exclude each other; ReleaseExecute keeps the other half of
    // this rule.
    state.chkExecute = false;
    name.colour = BoxColour::White;
    // Has to follow the filling of the list, as the selection is checked against its entries. The
    // list and name references stay valid, because the whole state is assigned in place.
    SelectFirstEntry(state);
    return {std::move(state), FocusTarget::RecordsetName};
}

OptionsStep ReleaseOpenRecordset(OptionsFormState state, bool checked) {
    state.chkOpenRecordset = checked;
    return RefreshRecordsetOptions(std::move(state));
}

OptionsStep ReleaseExecute(OptionsFormState state, bool checked) {
    // Whatever Execute's new value, the recordset goes.
    state.chkExecute = checked;
    // Cleared before the refresh, which then takes its branch for no recordset and empties the
    // name and the list.
    state.chkOpenRecordset = false;
    return RefreshRecordsetOptions(std::move(state));
}

// AddNew and Edit exclude each other, so ticking one clears the other. Unticking leaves the other
// alone, and both may be off. ReleaseEdit mirrors this.
OptionsStep ReleaseAddNew(OptionsFormState state, bool checked) {
    state.chkAddNew = checked;
    if (checked) state.chkEdit = false;
    return {std::move(state), FocusTarget::Unchanged};
}

OptionsStep ReleaseEdit(OptionsFormState state, bool checked) {
    state.chkEdit = checked;
    if (checked) state.chkAddNew = false;
    return {std::move(state), FocusTarget::Unchanged};
}

// With AddNew still ticked, leaving its box puts the recordset type back to the first entry,
// whatever was selected before. LeaveEdit does the same for Edit.
OptionsStep LeaveAddNew(OptionsFormState state) {
    if (state.chkAddNew) SelectFirstEntry(state);
    return {std::move(state), FocusTarget::Unchanged};
}

OptionsStep LeaveEdit(OptionsFormState state) {
    if (state.chkEdit) SelectFirstEntry(state);
    return {std::move(state), FocusTarget::Unchanged};
}

// An index outside the list, such as -1 or any index while the list is empty, is ignored before it
// can be used to read an entry.
OptionsStep ClickRecordsetType(OptionsFormState state, int entry) {
    const auto count = static_cast<int>(state.listRecSetType.entries.size());
    if (entry < 0 || entry >= count) return {std::move(state), FocusTarget::Unchanged};
    state.listRecSetType.selected = entry;
    // A read-only recordset can be neither added to nor edited, so picking such a type clears both
    // boxes.
    if (ReadOnlyEntry(state.listRecSetType, entry)) {
        state.chkAddNew = false;
        state.chkEdit = false;
    }
    return {std::move(state), FocusTarget::Unchanged};
}

// Declaring and naming the variables depend on inserting them, so both go when it is cleared.
// Ticking it again does not bring them back.
OptionsStep ClickInsertVariables(OptionsFormState state, bool checked) {
    state.chkVarInsert = checked;
    if (!checked) {
        state.chkVarDim = false;
        state.chkVarName = false;
    }
    return {std::move(state), FocusTarget::Unchanged};
}

// Reads the same table as the dialog, so the default names cannot drift apart. None yields an
// empty name.
std::string_view DefaultProcedureName(ProcedureKind kind) {
    switch (kind) {
        case ProcedureKind::Procedure:
            return LookOf(WrapperOption::Procedure).defaultName;
        case ProcedureKind::Function:
            return LookOf(WrapperOption::Function).defaultName;
        case ProcedureKind::None:
            break;
    }
    return {};
}

// Covers only what this dialog shows apart from the procedure, recordset and cursor names, which
// ShownNames reads. Those names, the database path and the More Options settings keep their
// GenerationOptions defaults, and callers lay them on top.
GenerationOptions LiveSettings(const OptionsFormState& state) {
    GenerationOptions live;
    // Exclude and Unselected both mean that no procedure is written around the code.
    live.procedureKind = state.option1 == WrapperOption::Procedure  ? ProcedureKind::Procedure
                         : state.option1 == WrapperOption::Function ? ProcedureKind::Function
                                                                    : ProcedureKind::None;
    live.errorChecking = state.chkErr;
    live.lineFeed = state.chkVBCRLF;
    live.extraSpace = state.chkConcat;
    live.sqlVariable = state.txtString;
    live.dataLibrary = state.optDatabase;
    live.hostKind = state.optVBAccess;
    live.connectDatabase = state.chkConnect;
    live.openRecordset = state.chkOpenRecordset;
    live.loopRecords = state.chkLoop;
    live.addNew = state.chkAddNew;
    live.edit = state.chkEdit;
    live.execute = state.chkExecute;
    live.insertVariables = state.chkVarInsert;
    live.dimVariables = state.chkVarDim;
    live.chooseVariableNames = state.chkVarName;
    return live;
}

// Without a valid selection the cursor stays empty, which Commit takes as a reason to keep the
// earlier type.
NameDefaults ShownNames(const OptionsFormState& state) {
    NameDefaults shown;
    shown.procedure = state.txtProcFunction.text;
    shown.recordset = state.txtRecSetName.text;
    const ListBoxState& list = state.listRecSetType;
    if (list.selected >= 0 && list.selected < static_cast<int>(list.entries.size())) {
        shown.cursor = list.entries[static_cast<std::size_t>(list.selected)];
    }
    return shown;
}

// Nothing is committed here: the committed values are read as they stand, and the names on screen
// go to WithNamesFilledIn separately.
GenerationOptions BuildSettings(const OptionsFormState& state, const CommittedValues& committed) {
    return WithNamesFilledIn(WithCommitted(LiveSettings(state), committed), ShownNames(state));
}

}  // namespace corvane::model
