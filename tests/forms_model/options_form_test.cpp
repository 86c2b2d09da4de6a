// The options dialog's interlocks: for each rule, the state before, the event, and the
// whole state after (written as the state before with the rule's changes), with the
// control the rule sends the focus to.
#include <functional>
#include <vector>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::OpenRecordset;
using testing::Shown;
using testing::With;

using Event = std::function<OptionsStep(OptionsFormState)>;

// A row that leaves out the focus still asserts something: that the rule asks for no move.
struct RuleCase {
    const char* name;
    OptionsFormState before;
    Event event;
    OptionsFormState after;
    FocusTarget focus = FocusTarget::Unchanged;
};

void ExpectRules(const std::vector<RuleCase>& cases) {
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The event gets a copy of the state and the result is compared whole, so a rule that
        // changes a control the row does not list fails just as one that misses a change does.
        const OptionsStep step = c.event(c.before);
        EXPECT_EQ(step.state, c.after);
        EXPECT_EQ(step.focus, c.focus);
    }
}

// The order is part of the rules, which pick entries by index: opening a recordset selects 0, and
// so does leaving a ticked Add New or Edit, while clicking 1 or 2 clears those two boxes.
// Reordering a list changes which cursor each rule means.
const std::vector<std::string> kAdoTypes = {"adOpenDynamic", "adOpenUnspecified", "adOpenKeyset",
                                            "adOpenForwardOnly", "adOpenStatic"};
const std::vector<std::string> kDaoTypes = {"dbOpenDynaset", "dbOpenSnapShot", "dbOpenForwardOnly",
                                            "dbOpenTable"};

TEST(OptionsFormStart, CreatedThenActivatedSelectsExcludeAndDisablesTheNameBox) {
    // Between creation and the first activation no wrapper is chosen, and the name box is still
    // enabled though already grey. Activate chooses Exclude, disables the box and replaces the
    // label, whose & marks an access key.
    const OptionsFormState created = StartState();
    EXPECT_EQ(created.option1, WrapperOption::Unselected);
    EXPECT_EQ(created.lblProcFunction, "Proced&ure / Function Name:");
    EXPECT_EQ(created.txtProcFunction, (TextBoxState{"", true, BoxColour::LightGrey}));
    EXPECT_EQ(created.txtString, "sSQL");
    EXPECT_TRUE(created.chkVarInsert);
    EXPECT_EQ(created.optDatabase, DataLibrary::None);
    EXPECT_EQ(created.optVBAccess, HostKind::None);
    EXPECT_EQ(created.listRecSetType, (ListBoxState{{}, kNoSelection, true}));
    EXPECT_EQ(created.txtRecSetName, (TextBoxState{"", false, BoxColour::LightGrey}));

    // Activation may come again after a wrapper was chosen, and must then change nothing. Treating
    // it like a click on Exclude would empty the box and lose GetOrders.
    ExpectRules({
        {"first activation", created, Activate,
         With(created,
              [](OptionsFormState& s) {
                  s.option1 = WrapperOption::Exclude;
                  s.lblProcFunction = "Procedure / Function Name";
                  s.txtProcFunction.enabled = false;
              })},
        {"a chosen wrapper stays",
         With(ClickWrapperOption(Shown(), WrapperOption::Function).state,
              [](OptionsFormState& s) { s.txtProcFunction.text = "GetOrders"; }),
         Activate,
         With(ClickWrapperOption(Shown(), WrapperOption::Function).state,
              [](OptionsFormState& s) { s.txtProcFunction.text = "GetOrders"; })},
    });
}

// Ties two sets of defaults together: changing a start value in StartState, such as the sSQL name,
// without changing GenerationOptions fails here. Shown gives the same settings because Unselected
// and Exclude both read as ProcedureKind::None.
TEST(OptionsFormStart, TheStartStateGivesTheGeneratorsStartValues) {
    EXPECT_EQ(LiveSettings(StartState()), GenerationOptions{});
    EXPECT_EQ(LiveSettings(Shown()), GenerationOptions{});
}

TEST(OptionsFormRules, WrapperOptionsFillTheNameBoxWithTheirDefault) {
    const auto select = [](WrapperOption option) {
        return [option](OptionsFormState s) { return ClickWrapperOption(std::move(s), option); };
    };
    const OptionsFormState procedure = ClickWrapperOption(Shown(), WrapperOption::Procedure).state;
    // The typed name separates a change of option from a repeated click: moving to Function
    // replaces GetOrders with Temp_Function, while clicking Procedure again leaves it.
    const OptionsFormState typed =
        With(procedure, [](OptionsFormState& s) { s.txtProcFunction.text = "GetOrders"; });
    ExpectRules({
        {"Procedure", Shown(), select(WrapperOption::Procedure),
         With(Shown(),
              [](OptionsFormState& s) {
                  s.option1 = WrapperOption::Procedure;
                  s.lblProcFunction = "Procedure Name";
                  s.txtProcFunction = {"Temp_Procedure", true, BoxColour::White};
              }),
         FocusTarget::ProcedureName},
        {"Function replaces a typed name", typed, select(WrapperOption::Function),
         With(typed,
              [](OptionsFormState& s) {
                  s.option1 = WrapperOption::Function;
                  s.lblProcFunction = "Function Name";
                  s.txtProcFunction.text = "Temp_Function";
              }),
         FocusTarget::ProcedureName},
        {"Exclude empties and greys the box", typed, select(WrapperOption::Exclude),
         With(typed,
              [](OptionsFormState& s) {
                  s.option1 = WrapperOption::Exclude;
                  s.lblProcFunction = "Procedure / Function Name";
                  s.txtProcFunction = {"", false, BoxColour::LightGrey};
              })},
        {"clicking the selected option keeps a typed name", typed, select(WrapperOption::Procedure),
         typed},
    });
    EXPECT_EQ(DefaultProcedureName(ProcedureKind::Procedure), "Temp_Procedure");
    EXPECT_EQ(DefaultProcedureName(ProcedureKind::Function), "Temp_Function");
    EXPECT_EQ(DefaultProcedureName(ProcedureKind::None), "");
}

// The recordset controls as RefreshRecordsetOptions leaves them with Open Recordset on.
OptionsFormState Opened(OptionsFormState s, const std::vector<std::string>& types) {
    s.chkOpenRecordset = true;
    // Filling the list also selects its first entry, and the name goes back to rs even if another
    // was typed, so a refill loses both choices.
    s.listRecSetType = {types, 0, true};
    s.txtRecSetName = {"rs", true, BoxColour::White};
    s.chkExecute = false;
    return s;
}

// ... and with Open Recordset off.
OptionsFormState Closed(OptionsFormState s) {
    s.chkOpenRecordset = false;
    // The list ends up disabled, whereas a new dialog has it empty but enabled. Closed therefore
    // changes Shown() even when no recordset was open.
    s.listRecSetType = {{}, kNoSelection, false};
    s.txtRecSetName = {"", false, BoxColour::LightGrey};
    // These three depend on an open recordset. Execute is left alone here, so the Execute tests
    // set it themselves.
    s.chkLoop = s.chkAddNew = s.chkEdit = false;
    return s;
}

TEST(OptionsFormRules, OpenRecordsetFillsTheListForTheLibrary) {
    const auto release = [](bool checked) {
        return
            [checked](OptionsFormState s) { return ReleaseOpenRecordset(std::move(s), checked); };
    };
    const auto library = [](DataLibrary chosen) {
        return [chosen](OptionsFormState s) { return ClickLibraryOption(std::move(s), chosen); };
    };
    const OptionsFormState withExecute =
        With(Shown(), [](OptionsFormState& s) { s.chkExecute = true; });
    // Index 3 is dbOpenTable. On the switch to ADO the index becomes 0 and rsOrders becomes rs,
    // but Loop and Edit stay ticked, as Opened does not touch them.
    const OptionsFormState daoOpen = With(OpenRecordset(DataLibrary::DAO), [](OptionsFormState& s) {
        s.txtRecSetName.text = "rsOrders";
        s.listRecSetType.selected = 3;
        s.chkLoop = s.chkEdit = true;
    });
    const OptionsFormState ado = ClickLibraryOption(Shown(), DataLibrary::ADO).state;
    // With no library the list falls back to DAO's four constants. A library chosen while Open
    // Recordset is off takes the closing path instead: the list is disabled, but Execute stays
    // ticked.
    ExpectRules({
        {"no library gives DAO's constants and clears Execute", withExecute, release(true),
         Opened(withExecute, kDaoTypes), FocusTarget::RecordsetName},
        {"ADO gives its five", ado, release(true), Opened(ado, kAdoTypes),
         FocusTarget::RecordsetName},
        {"switching to ADO refills the list and resets a typed name", daoOpen,
         library(DataLibrary::ADO),
         With(Opened(daoOpen, kAdoTypes),
              [](OptionsFormState& s) { s.optDatabase = DataLibrary::ADO; }),
         FocusTarget::RecordsetName},
        {"clicking the selected library changes nothing", daoOpen, library(DataLibrary::DAO),
         daoOpen},
        {"choosing a library with the recordset off clears its dependants", withExecute,
         library(DataLibrary::DAO),
         With(Closed(withExecute), [](OptionsFormState& s) { s.optDatabase = DataLibrary::DAO; })},
        {"unchecking clears the list, the name, Loop, Add New and Edit", daoOpen, release(false),
         Closed(daoOpen)},
    });
}

TEST(OptionsFormRules, ExecuteClosesTheRecordsetBothWays) {
    const auto release = [](bool checked) {
        return [checked](OptionsFormState s) { return ReleaseExecute(std::move(s), checked); };
    };
    const OptionsFormState open = With(OpenRecordset(DataLibrary::ADO),
                                       [](OptionsFormState& s) { s.chkLoop = s.chkAddNew = true; });
    // Execute on, then Loop checked by hand: unchecking Execute clears it again.
    const OptionsFormState executing =
        With(ReleaseExecute(open, true).state, [](OptionsFormState& s) { s.chkLoop = true; });
    // Unticking Execute does not bring the recordset back. It runs the same closing step again, so
    // Open Recordset stays off and a Loop ticked in between is cleared.
    ExpectRules({
        {"checking", open, release(true),
         With(Closed(open), [](OptionsFormState& s) { s.chkExecute = true; })},
        {"unchecking", executing, release(false),
         With(Closed(executing), [](OptionsFormState& s) { s.chkExecute = false; })},
    });
}

TEST(OptionsFormRules, AddNewAndEditExcludeEachOtherOnRelease) {
    // Both boxes are set directly, as the release rules would not leave them on together. With
    // just one on, the clearing of the other could not be seen.
    const OptionsFormState both = With(OpenRecordset(DataLibrary::DAO),
                                       [](OptionsFormState& s) { s.chkAddNew = s.chkEdit = true; });
    const auto addNew = [](bool on) {
        return [on](OptionsFormState s) { return ReleaseAddNew(std::move(s), on); };
    };
    const auto edit = [](bool on) {
        return [on](OptionsFormState s) { return ReleaseEdit(std::move(s), on); };
    };
    // The rule works one way: a box being ticked unticks the other, while a box being unticked
    // leaves the other as it was, so both may end up off.
    ExpectRules({
        {"Add New checked unchecks Edit", both, addNew(true),
         With(both, [](OptionsFormState& s) { s.chkEdit = false; })},
        {"Edit checked unchecks Add New", both, edit(true),
         With(both, [](OptionsFormState& s) { s.chkAddNew = false; })},
        {"Add New unchecked leaves Edit", both, addNew(false),
         With(both, [](OptionsFormState& s) { s.chkAddNew = false; })},
        {"Edit unchecked leaves Add New", both, edit(false),
         With(both, [](OptionsFormState& s) { s.chkEdit = false; })},
    });
}

TEST(OptionsFormRules, LeavingACheckedAddNewOrEditSelectsTheUpdatableCursor) {
    // The last ADO entry is selected so that the move to the first one, adOpenDynamic, shows. With
    // index 0 here the test would pass even if leaving the box did nothing.
    const OptionsFormState staticCursor =
        With(OpenRecordset(DataLibrary::ADO), [](OptionsFormState& s) {
            s.listRecSetType.selected = 4;
            s.chkAddNew = s.chkEdit = true;
        });
    const OptionsFormState unchecked =
        With(staticCursor, [](OptionsFormState& s) { s.chkAddNew = s.chkEdit = false; });
    // There is nothing to select here: index 0 would lie past the end of an empty list, so the
    // selection has to stay kNoSelection even with both boxes ticked.
    const OptionsFormState emptyList =
        With(Shown(), [](OptionsFormState& s) { s.chkAddNew = s.chkEdit = true; });
    const auto first = [](OptionsFormState s) {
        s.listRecSetType.selected = 0;
        return s;
    };
    ExpectRules({
        {"Add New", staticCursor, LeaveAddNew, first(staticCursor)},
        {"Edit", staticCursor, LeaveEdit, first(staticCursor)},
        {"unchecked Add New", unchecked, LeaveAddNew, unchecked},
        {"unchecked Edit", unchecked, LeaveEdit, unchecked},
        {"an empty list", emptyList, LeaveAddNew, emptyList},
    });
}

TEST(OptionsFormRules, ReadOnlyCursorsClearAddNewAndEdit) {
    for (DataLibrary library : {DataLibrary::ADO, DataLibrary::DAO}) {
        const OptionsFormState updating = With(
            OpenRecordset(library), [](OptionsFormState& s) { s.chkAddNew = s.chkEdit = true; });
        const int count = static_cast<int>(updating.listRecSetType.entries.size());
        for (int entry = 0; entry < count; ++entry) {
            SCOPED_TRACE(updating.listRecSetType.entries[static_cast<std::size_t>(entry)]);
            // The same two positions count for both libraries; in DAO's list they are
            // dbOpenSnapShot and dbOpenForwardOnly. A click on 0, or on 3 and above, changes the
            // selection alone.
            const bool readOnly = entry == 1 || entry == 2;
            EXPECT_EQ(ClickRecordsetType(updating, entry).state,
                      With(updating, [&](OptionsFormState& s) {
                          s.listRecSetType.selected = entry;
                          if (readOnly) s.chkAddNew = s.chkEdit = false;
                      }));
        }
        // A click outside the entries (an empty list, a stale index) selects nothing.
        EXPECT_EQ(ClickRecordsetType(updating, count).state, updating);
        EXPECT_EQ(ClickRecordsetType(updating, kNoSelection).state, updating);
    }
}

TEST(OptionsFormRules, UncheckingInsertVariablesClearsItsTwoDependants) {
    const OptionsFormState all =
        With(Shown(), [](OptionsFormState& s) { s.chkVarDim = s.chkVarName = true; });
    const OptionsFormState off =
        With(all, [](OptionsFormState& s) { s.chkVarInsert = s.chkVarDim = s.chkVarName = false; });
    // The old ticks are not remembered. The second row starts from off and ends with chkVarInsert
    // alone set, so chkVarDim and chkVarName have to be ticked again by hand.
    ExpectRules({
        {"unchecking", all, [](OptionsFormState s) { return ClickInsertVariables(s, false); }, off},
        {"checking again restores neither", off,
         [](OptionsFormState s) { return ClickInsertVariables(s, true); },
         With(off, [](OptionsFormState& s) { s.chkVarInsert = true; })},
    });
}

TEST(OptionsFormSettings, LiveSettingsReadEveryControlAndNoCommittedValue) {
    OptionsFormState state = OpenRecordset(DataLibrary::ADO);
    state = ClickWrapperOption(state, WrapperOption::Function).state;
    state.chkErr = state.chkVBCRLF = state.chkConcat = true;
    // An empty SQL name must come through as empty and not be replaced with the sSQL default,
    // since LiveSettings reports the control as it stands.
    state.txtString = "";
    state.optVBAccess = HostKind::Access;
    state.chkConnect = state.chkLoop = state.chkEdit = true;
    state.chkVarDim = state.chkVarName = true;

    // Starts from the defaults and sets what LiveSettings is to read. procedureName, recordsetName
    // and recordsetType stay at their defaults although the boxes hold Temp_Function and rs;
    // filling those in is left to BuildSettings.
    GenerationOptions expected;
    expected.procedureKind = ProcedureKind::Function;
    expected.errorChecking = expected.lineFeed = expected.extraSpace = true;
    expected.sqlVariable = "";
    expected.dataLibrary = DataLibrary::ADO;
    expected.hostKind = HostKind::Access;
    expected.connectDatabase = expected.openRecordset = expected.loopRecords = true;
    expected.edit = true;
    expected.dimVariables = expected.chooseVariableNames = true;
    EXPECT_EQ(LiveSettings(state), expected);

    const struct {
        WrapperOption option;
        ProcedureKind kind;
    } wrappers[] = {{WrapperOption::Unselected, ProcedureKind::None},
                    {WrapperOption::Exclude, ProcedureKind::None},
                    {WrapperOption::Procedure, ProcedureKind::Procedure}};
    for (const auto& w : wrappers) {
        state.option1 = w.option;
        EXPECT_EQ(LiveSettings(state).procedureKind, w.kind);
    }
    // Set straight on the state, Add New now stands beside Edit and Execute beside Open Recordset,
    // pairs the release rules would break up. LiveSettings applies no interlock of its own and
    // still reports both new ticks.
    state.chkAddNew = true;
    state.chkExecute = true;
    state.chkVarInsert = false;
    const GenerationOptions read = LiveSettings(state);
    EXPECT_TRUE(read.addNew && read.execute && !read.insertVariables);
}

}  // namespace
}  // namespace corvane::model
