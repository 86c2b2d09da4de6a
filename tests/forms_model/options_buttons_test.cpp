// The options dialog's buttons: the name check all three share, Apply's commit and data
// checks with their order, Cancel, and Browse with the file dialog's answer.
#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::OpenRecordset;
using testing::Shown;
using testing::With;

constexpr OptionsButton kButtons[] = {OptionsButton::Apply, OptionsButton::Cancel,
                                      OptionsButton::Browse};

const CommittedValues kEarlier{"EarlierName", "rsEarlier", "dbOpenTable", "C:\\old.mdb"};

OptionsFormState Wrapped(WrapperOption option, std::string name) {
    return With(ClickWrapperOption(Shown(), option).state,
                [&](OptionsFormState& s) { s.txtProcFunction.text = name; });
}

TEST(OptionsButtons, EveryButtonRefusesAnEmptyOrSpacedNameAndChangesNothing) {
    const struct {
        const char* name;
        const char* message;
    } names[] = {
        {"", "You must enter a Procedure / Function Name"},
        {" ", "No spaces allowed in procedure / function name.."},
        {"   ", "No spaces allowed in procedure / function name.."},
        {" Lead", "No spaces allowed in procedure / function name.."},
        {"Trail ", "No spaces allowed in procedure / function name.."},
        {"Get Orders", "No spaces allowed in procedure / function name.."},
    };
    for (WrapperOption wrapper : {WrapperOption::Procedure, WrapperOption::Function}) {
        for (OptionsButton button : kButtons) {
            for (const auto& n : names) {
                SCOPED_TRACE(std::to_string(static_cast<int>(button)) + " '" + n.name + "'");
                const OptionsFormState before = Wrapped(wrapper, n.name);
                const ButtonOutcome outcome =
                    PressButton(before, kEarlier, button, ParameterStyle::None, CodePage::None,
                                Provider::Jet351);
                EXPECT_EQ(outcome.next, NextStep::Stay);
                EXPECT_EQ(outcome.refusal, (Refusal{n.message, FocusTarget::ProcedureName}));
                EXPECT_EQ(outcome.state, before);
                EXPECT_EQ(outcome.committed, kEarlier);
            }
        }
    }
}

TEST(OptionsButtons, TheNameBoxIsCheckedOnlyForAProcedureOrFunction) {
    // With Exclude (or before the first activation) the box is never looked at.
    for (const OptionsFormState& state :
         {StartState(), Shown(), Wrapped(WrapperOption::Procedure, "Get\tOrders")}) {
        const ButtonOutcome outcome =
            PressButton(state, {}, OptionsButton::Cancel, ParameterStyle::None, CodePage::None,
                        Provider::Jet351);
        EXPECT_EQ(outcome.refusal, std::nullopt);
        EXPECT_EQ(outcome.next, NextStep::Hide);
    }
}

TEST(OptionsButtons, ApplyCommitsTheNonEmptyBoxesAndTheSelectedTypeThenBuilds) {
    const OptionsFormState recordset = With(OpenRecordset(DataLibrary::DAO), [](auto& s) {
        s.optVBAccess = HostKind::Access;
        s.listRecSetType.selected = 2;
        s = ClickWrapperOption(s, WrapperOption::Procedure).state;
        s.txtProcFunction.text = "GetOrders";
        s.txtRecSetName.text = "rsOrders";
    });
    const struct {
        const char* name;
        OptionsFormState state;
        CommittedValues committed;
    } cases[] = {
        {"every value", recordset, {"GetOrders", "rsOrders", "dbOpenForwardOnly", "C:\\old.mdb"}},
        {"Exclude keeps the name",
         With(recordset, [](auto& s) { s = ClickWrapperOption(s, WrapperOption::Exclude).state; }),
         {"EarlierName", "rsOrders", "dbOpenForwardOnly", "C:\\old.mdb"}},
        {"an empty recordset name and no selection keep theirs",
         With(recordset,
              [](auto& s) {
                  s.txtRecSetName.text.clear();
                  s.listRecSetType.selected = kNoSelection;
              }),
         {"GetOrders", "rsEarlier", "dbOpenTable", "C:\\old.mdb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ButtonOutcome outcome =
            PressButton(c.state, kEarlier, OptionsButton::Apply, ParameterStyle::None,
                        CodePage::None, Provider::Jet351);
        EXPECT_EQ(outcome.refusal, std::nullopt);
        EXPECT_EQ(outcome.next, NextStep::BuildThenHide);
        EXPECT_EQ(outcome.committed, c.committed);
        EXPECT_EQ(outcome.state, c.state);
        EXPECT_EQ(Commit(c.state, kEarlier), c.committed);
    }
}

TEST(OptionsButtons, ApplysDataChecksComeAfterTheCommitAndInOrder) {
    const OptionsFormState named = Wrapped(WrapperOption::Function, "GetOrders");
    const struct {
        const char* name;
        OptionsFormState state;
        const char* message;
    } refused[] = {
        {"a recordset needs a library",
         With(OpenRecordset(DataLibrary::None),
              [](auto& s) {
                  s = ClickWrapperOption(s, WrapperOption::Function).state;
                  s.txtProcFunction.text = "GetOrders";
              }),
         "You must select DAO or ADO if you are opening a recordset"},
        {"a library needs a host, before the silent reset",
         With(named, [](auto& s) { s.optDatabase = DataLibrary::ADO; }),
         "You must select MSAccess or Visual Basic if you choose ADO or DAO"},
        {"a library needs a host with Execute too",
         With(named,
              [](auto& s) {
                  s.optDatabase = DataLibrary::DAO;
                  s.chkExecute = true;
              }),
         "You must select MSAccess or Visual Basic if you choose ADO or DAO"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const ButtonOutcome outcome =
            PressButton(c.state, {}, OptionsButton::Apply, ParameterStyle::None, CodePage::None,
                        Provider::Jet351);
        EXPECT_EQ(outcome.next, NextStep::Stay);
        // The focus stays where it was; the dialog is unchanged; the commit has happened.
        EXPECT_EQ(outcome.refusal, (Refusal{c.message, FocusTarget::Unchanged}));
        EXPECT_EQ(outcome.state, c.state);
        EXPECT_EQ(outcome.committed, Commit(c.state, {}));
        EXPECT_FALSE(outcome.committed.procedureName.empty());
    }
}

TEST(OptionsButtons, DataChoicesWithoutRecordsetOrExecuteAreClearedSilently) {
    const OptionsFormState connected = With(Shown(), [](auto& s) {
        s.optDatabase = DataLibrary::DAO;
        s.optVBAccess = HostKind::Access;
        s.chkConnect = true;
    });
    const OptionsFormState cleared = With(connected, [](auto& s) {
        s.optDatabase = DataLibrary::None;
        s.optVBAccess = HostKind::None;
        s.chkConnect = false;
    });
    const OptionsFormState executing = With(connected, [](auto& s) { s.chkExecute = true; });
    const OptionsFormState recordset = With(OpenRecordset(DataLibrary::ADO), [](auto& s) {
        s.optVBAccess = HostKind::VisualBasic;
        s.chkConnect = true;
    });
    const struct {
        const char* name;
        OptionsFormState before;
        OptionsFormState after;
    } cases[] = {
        {"neither", connected, cleared},
        {"Connect alone", With(Shown(), [](auto& s) { s.chkConnect = true; }), Shown()},
        {"Execute keeps them", executing, executing},
        {"Open Recordset keeps them", recordset, recordset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ButtonOutcome outcome =
            PressButton(c.before, {}, OptionsButton::Apply, ParameterStyle::None, CodePage::None,
                        Provider::Jet351);
        EXPECT_EQ(outcome.next, NextStep::BuildThenHide);
        EXPECT_EQ(outcome.state, c.after);
        const DataValidation direct =
            ValidateDataOptions(c.before, ParameterStyle::None, Provider::Jet351, {});
        EXPECT_EQ(direct.state, c.after);
        EXPECT_EQ(direct.refusal, std::nullopt);
    }
}

TEST(OptionsButtons, CancelHidesWithoutCommittingAnything) {
    const OptionsFormState state = With(OpenRecordset(DataLibrary::None), [](auto& s) {
        s = ClickWrapperOption(s, WrapperOption::Procedure).state;
    });
    const ButtonOutcome outcome =
        PressButton(state, kEarlier, OptionsButton::Cancel, ParameterStyle::None, CodePage::None,
                    Provider::Jet351);
    EXPECT_EQ(outcome.next, NextStep::Hide);
    EXPECT_EQ(outcome.refusal, std::nullopt);
    EXPECT_EQ(outcome.state, state);
    EXPECT_EQ(outcome.committed, kEarlier);
}

TEST(OptionsButtons, BrowseChecksConnectAndTakesThePathAsReturned) {
    for (const OptionsFormState& state :
         {Shown(), OpenRecordset(DataLibrary::ADO), Wrapped(WrapperOption::Function, "F")}) {
        const ButtonOutcome outcome =
            PressButton(state, kEarlier, OptionsButton::Browse, ParameterStyle::None,
                        CodePage::None, Provider::Jet351);
        EXPECT_EQ(outcome.next, NextStep::AskForDatabaseFile);
        EXPECT_EQ(outcome.state, With(state, [](auto& s) { s.chkConnect = true; }));
        EXPECT_EQ(outcome.committed,
                  With(kEarlier, [](CommittedValues& c) { c.databasePath.clear(); }));
    }
    EXPECT_EQ(kDatabaseFileFilter, "Database Files (*.mdb)|*.mdb");

    // The name comes back exactly as the file dialog gave it; a cancel gives "".
    for (const char* path : {"",
                             "/home/ann/Data Files/Nordwind \xc3\x9c"
                             "bung.mdb",
                             "C:\\a.MDB"}) {
        EXPECT_EQ(DatabaseFileChosen(kEarlier, path).databasePath, path);
        EXPECT_EQ(DatabaseFileChosen(kEarlier, path).procedureName, kEarlier.procedureName);
    }
}

}  // namespace
}  // namespace corvane::model

namespace corvane::model {
namespace {

using testing::OpenRecordset;
using testing::With;

// A path that the connection code cannot hold, as Browse gives it: Apply refuses it
// after committing the names, builds nothing, and the path is kept for another Browse.
TEST(OptionsButtons, ApplyRefusesADatabasePathWithControlCharacters) {
    const CommittedValues browsed = DatabaseFileChosen(kEarlier, "/home/ann/a\x1B[2Jb.mdb");
    const OptionsFormState connected = With(OpenRecordset(DataLibrary::ADO), [](auto& s) {
        s.optVBAccess = HostKind::Access;
        s.chkConnect = true;
    });
    const ButtonOutcome outcome =
        PressButton(connected, browsed, OptionsButton::Apply, ParameterStyle::None, CodePage::None,
                    Provider::Jet351);
    EXPECT_EQ(outcome.next, NextStep::Stay);
    ASSERT_TRUE(outcome.refusal.has_value());
    EXPECT_EQ(outcome.refusal->message, *DatabasePathProblem(browsed.databasePath));
    EXPECT_EQ(outcome.refusal->focus, FocusTarget::Unchanged);
    EXPECT_EQ(outcome.committed.databasePath, browsed.databasePath);
    EXPECT_EQ(
        PressButton(connected, DatabaseFileChosen(kEarlier, "/home/ann/a;b.mdb"),
                    OptionsButton::Apply, ParameterStyle::None, CodePage::None, Provider::Jet351)
            .next,
        NextStep::BuildThenHide);
}

// Apply judges the names the build would write together: a repeat is refused like a
// name VBA rejects, with the focus on the box of the later name, and nothing committed.
TEST(OptionsButtons, ApplyRefusesANameTheProcedureWouldDeclareTwice) {
    const struct {
        const char* what;
        OptionsFormState state;
        CommittedValues committed;
        FocusTarget focus;
        std::string message;
    } cases[] = {
        {"SQL string named as the procedure",
         Wrapped(WrapperOption::Procedure, "sSQL"),
         {},
         FocusTarget::SqlVariable,
         "sSQL is already the name of the procedure."},
        {"recordset named as the SQL string",
         With(OpenRecordset(DataLibrary::ADO), [](auto& s) { s.txtString = "RS"; }),
         {},
         FocusTarget::RecordsetName,
         "rs is already the name of the SQL string."},
        {"an empty box takes the committed name",
         With(OpenRecordset(DataLibrary::DAO),
              [](auto& s) {
                  s.txtRecSetName.text.clear();
                  s.txtString = "rsEarlier";
              }),
         kEarlier, FocusTarget::RecordsetName, "rsEarlier is already the name of the SQL string."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ButtonOutcome outcome =
            PressButton(c.state, c.committed, OptionsButton::Apply, ParameterStyle::None,
                        CodePage::None, Provider::Jet351);
        EXPECT_EQ(outcome.next, NextStep::Stay);
        ASSERT_TRUE(outcome.refusal);
        EXPECT_EQ(outcome.refusal->message.rfind(c.message, 0), 0u) << outcome.refusal->message;
        EXPECT_EQ(outcome.refusal->focus, c.focus);
        EXPECT_EQ(outcome.state, c.state);
        EXPECT_EQ(outcome.committed, c.committed);
    }
}

// A build takes a name never committed as the dialog shows it, where VBA takes it.
TEST(OptionsButtons, BuildSettingsFillEmptyNamesFromWhatTheDialogShows) {
    const OptionsFormState shown = With(OpenRecordset(DataLibrary::ADO), [](auto& s) {
        s = ClickWrapperOption(s, WrapperOption::Function).state;
        s.txtProcFunction.text = "GetOrders";
        s.txtRecSetName.text = "rsOrders";
        s = ClickRecordsetType(s, 2).state;
    });
    const GenerationOptions built = BuildSettings(shown, {});
    EXPECT_EQ(built.procedureName, "GetOrders");
    EXPECT_EQ(built.recordsetName, "rsOrders");
    EXPECT_EQ(built.recordsetType, "adOpenKeyset");
    // Committed values win; a shown name VBA would reject gives way to the default.
    const OptionsFormState rejected = With(shown, [](auto& s) { s.txtProcFunction.text = "Sub"; });
    const GenerationOptions fallback = BuildSettings(rejected, {"", "rsKept", "", ""});
    EXPECT_EQ(fallback.procedureName, kDefaultFunctionName);
    EXPECT_EQ(fallback.recordsetName, "rsKept");
}

}  // namespace
}  // namespace corvane::model
