// The session: the options a build reads (live settings of the dialog, created when
// needed, with the committed values), the close box, and the variable dialog of each
// build driven through the model as a front end drives it.
#include <corvane/vba_names.h>

#include <deque>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::With;

// A front end's variable dialog: shows the model's form, lets a scripted user pick a
// type and type a name (or cancel), and hands back the model's answer.
class ModelPrompts : public BuildPrompts {
  public:
    struct Reply {
        int typeOption;    // kNoType leaves the type option alone
        const char* name;  // nullptr cancels
    };

    ModelPrompts(Session& session, std::deque<Reply> replies)
        : session_(session), replies_(std::move(replies)) {}

    void ShowError(const std::string& message) override { messages.push_back(message); }

    VariableAnswer AskVariable(const std::string& snippet) override {
        VariableFormState& form = session_.variableForm();
        form = ShowVariableForm(form, snippet).state;
        typesShown.push_back(VariableTypeNames()[static_cast<std::size_t>(form.selectedType)]);
        const Reply reply = replies_.empty() ? Reply{kNoType, nullptr} : replies_.front();
        if (!replies_.empty()) replies_.pop_front();
        if (reply.typeOption != kNoType) form = ClickTypeOption(form, reply.typeOption).state;
        if (reply.name) form.txtVar = reply.name;
        const VariableStep step = reply.name ? PressOk(form) : PressCancel(form);
        form = step.state;
        return *step.answer;
    }

    std::vector<std::string> messages;
    std::vector<std::string> typesShown;

  private:
    Session& session_;
    std::deque<Reply> replies_;
};

// What the front end does with a button's outcome.
ButtonOutcome Press(Session& session, OptionsButton button) {
    return session.PressOptionsButton(button);
}

void Event(Session& session, OptionsStep (*rule)(OptionsFormState, bool), bool value) {
    session.optionsForm() = rule(session.optionsForm(), value).state;
}

TEST(Session, ABuildBeforeTheDialogExistsUsesTheStartValues) {
    Session session;
    EXPECT_FALSE(session.optionsFormLoaded());
    EXPECT_EQ(session.lastResult().outcome, BuildOutcome::Complete);
    EXPECT_EQ(session.lastResult().text, "");

    EXPECT_EQ(session.ReadOptions(), GenerationOptions{});
    EXPECT_TRUE(session.optionsFormLoaded());
    EXPECT_EQ(session.optionsForm(), StartState());

    ModelPrompts prompts(session, {});
    Generator plain;
    const std::string sql = "SELECT * FROM t WHERE a = 1111;";
    EXPECT_EQ(session.Build(sql, prompts).text, plain.BuildCode(sql, {}, prompts).text);
    EXPECT_EQ(session.lastResult().text, plain.BuildCode(sql, {}, prompts).text);
    ASSERT_EQ(session.lastVariables().size(), 1u);
}

TEST(Session, ABuildReadsTheLiveSettingsWithTheCommittedValues) {
    Session session;
    session.optionsForm() = Activate(session.optionsForm()).state;
    session.optionsForm() = ClickLibraryOption(session.optionsForm(), DataLibrary::ADO).state;
    session.optionsForm().optVBAccess = HostKind::VisualBasic;
    Event(session, ReleaseOpenRecordset, true);
    session.optionsForm() =
        ClickWrapperOption(session.optionsForm(), WrapperOption::Procedure).state;
    ASSERT_EQ(Press(session, OptionsButton::Apply).next, NextStep::BuildThenHide);
    EXPECT_EQ(session.committed(), (CommittedValues{"Temp_Procedure", "rs", "adOpenDynamic", ""}));

    // Changed after Apply and left with Cancel: the live settings count, the committed
    // values stay, whatever the boxes show.
    session.optionsForm() = ClickLibraryOption(session.optionsForm(), DataLibrary::DAO).state;
    session.optionsForm() =
        ClickWrapperOption(session.optionsForm(), WrapperOption::Function).state;
    ASSERT_EQ(Press(session, OptionsButton::Cancel).next, NextStep::Hide);
    const GenerationOptions read = session.ReadOptions();
    EXPECT_EQ(read.dataLibrary, DataLibrary::DAO);
    EXPECT_EQ(read.procedureKind, ProcedureKind::Function);
    EXPECT_EQ(read.procedureName, "Temp_Procedure");
    EXPECT_EQ(read.recordsetType, "adOpenDynamic");

    ModelPrompts prompts(session, {});
    const std::string built = session.Build("SELECT 1;", prompts).text;
    EXPECT_NE(built.find("Function Temp_Procedure\r\n"), std::string::npos) << built;
}

TEST(Session, EachWindowsApplyReadsTheOtherWindowsParameters) {
    const std::string needsStatement =
        "You must check Open Recordset or Execute if you use parameters";
    const std::string needsHost =
        "You must select MSAccess or Visual Basic if you choose ADO or DAO";
    // More Options: DAO parameters; then the options dialog's Apply with neither Open
    // Recordset nor Execute refuses, and nothing is cleared.
    {
        Session session;
        session.moreOptionsForm().cboParameters = ParameterStyle::DAO;
        session.optionsForm() = Activate(session.optionsForm()).state;
        session.optionsForm() = ClickLibraryOption(session.optionsForm(), DataLibrary::DAO).state;
        session.optionsForm().chkConnect = true;
        session.optionsForm().optVBAccess = HostKind::Access;
        const OptionsFormState before = session.optionsForm();
        const ButtonOutcome outcome = session.PressOptionsButton(OptionsButton::Apply);
        EXPECT_EQ(outcome.refusal, (Refusal{needsStatement, FocusTarget::Unchanged}));
        EXPECT_EQ(session.optionsForm(), before);
        EXPECT_EQ(session.BuildRefusal(), (Refusal{needsStatement, FocusTarget::Parameters}));
    }
    // Options: DAO, Connect Database, Execute, no host, never applied; More Options' Apply
    // with DAO parameters refuses, as the build would.
    {
        Session session;
        session.optionsForm() = Activate(session.optionsForm()).state;
        session.optionsForm() = ClickLibraryOption(session.optionsForm(), DataLibrary::DAO).state;
        session.optionsForm().chkConnect = true;
        Event(session, ReleaseExecute, true);
        session.moreOptionsForm().cboParameters = ParameterStyle::DAO;
        const MoreOptionsOutcome outcome = session.PressMoreOptionsButton(MoreOptionsButton::Apply);
        EXPECT_EQ(outcome.next, NextStep::Stay);
        EXPECT_EQ(outcome.refusal, (Refusal{needsHost, FocusTarget::Parameters}));
        session.optionsForm().optVBAccess = HostKind::Access;
        EXPECT_EQ(session.PressMoreOptionsButton(MoreOptionsButton::Apply).next,
                  NextStep::BuildThenHide);
    }
}

TEST(Session, ABuildIsRefusedForALiveNameVbaRejects) {
    Session session;
    EXPECT_EQ(session.BuildRefusal(), std::nullopt);
    // The SQL variable's box is live: no Apply ever checked it.
    session.optionsForm().txtString = "my sql";
    EXPECT_EQ(session.BuildRefusal(), (Refusal{*NameRefusal("my sql"), FocusTarget::SqlVariable}));
}

TEST(Session, TheCloseBoxBringsBackTheStartValuesButKeepsTheCommittedOnes) {
    Session session;
    session.optionsForm() =
        ClickWrapperOption(Activate(session.optionsForm()).state, WrapperOption::Function).state;
    Event(session, ClickInsertVariables, false);
    ASSERT_EQ(Press(session, OptionsButton::Apply).next, NextStep::BuildThenHide);
    ASSERT_EQ(Press(session, OptionsButton::Browse).next, NextStep::AskForDatabaseFile);
    session.committed() = DatabaseFileChosen(session.committed(), "/data/orders.mdb");

    session.CloseOptionsForm();
    EXPECT_FALSE(session.optionsFormLoaded());
    EXPECT_EQ(session.ReadOptions(),
              WithCommitted(GenerationOptions{}, {"Temp_Function", "", "", "/data/orders.mdb"}));
    EXPECT_EQ(session.optionsForm(), StartState());
}

TEST(Session, EachBuildAsksFromAFreshVariableDialog) {
    Session session;
    session.optionsForm().chkVarName = true;
    const std::string sql = "SELECT * FROM t WHERE a = 1111 AND b = 1111 AND c = 1111;";

    ModelPrompts first(session, {{TypeOptionIndex("Long"), "lngA"}, {kNoType, nullptr}});
    ASSERT_EQ(session.Build(sql, first).outcome, BuildOutcome::Complete);
    EXPECT_EQ(first.typesShown, (std::vector<std::string>{"String", "Long", "Long"}));
    ASSERT_EQ(session.lastVariables().size(), 3u);
    EXPECT_EQ(session.lastVariables()[0].variableName, "lngA");
    // The script ran out: the third dialog was cancelled too, with the type kept.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(session.lastVariables()[i].variableName, "Var");
        EXPECT_EQ(session.lastVariables()[i].typeName, "Long");
    }

    ModelPrompts second(session, {{kNoType, "a"}, {kNoType, "b"}, {kNoType, "c"}});
    ASSERT_EQ(session.Build(sql, second).outcome, BuildOutcome::Complete);
    EXPECT_EQ(second.typesShown, (std::vector<std::string>{"String", "String", "String"}));
    EXPECT_EQ(session.lastVariables().size(), 3u);
}

}  // namespace
}  // namespace corvane::model
