// The options dialog's buttons: the name check all three share, then Apply (the names
// VBA would reject or the procedure would declare twice, commit, data checks), Cancel
// and Browse.
#include <corvane/forms_model/options_form.h>

namespace corvane::model {

namespace {

// True when the dialog's name box is in use; with any other option there is no procedure name to
// check.
bool Named(const OptionsFormState& state) {
    return state.option1 == WrapperOption::Procedure || state.option1 == WrapperOption::Function;
}

// The names the build after this Apply would write must be names VBA takes, each once;
// a refusal puts the focus on the box of the name refused.
std::optional<Refusal> ApplyNameRefusal(const OptionsFormState& state,
                                        const CommittedValues& committed, CodePage codePage) {
    // Commits into a copy to see what the build would use. The caller's committed values stay
    // untouched, so a refusal here has nothing to undo.
    GenerationOptions options = WithCommitted(LiveSettings(state), Commit(state, committed));
    // LiveSettings leaves the code page at its default, because the choice belongs to the More
    // Options window.
    options.codePage = codePage;
    return ApplyNamesRefusal(WithNamesFilledIn(std::move(options)));
}

ButtonOutcome Refused(OptionsFormState state, CommittedValues committed, Refusal refusal) {
    return {std::move(state), std::move(committed), std::move(refusal), NextStep::Stay};
}

// Checks the names, commits them, then checks the database path and the data options. The order
// decides what a refusal keeps: a refused name leaves the committed values as they were, while a
// refusal after the commit returns the new ones.
ButtonOutcome Apply(OptionsFormState state, CommittedValues committed, ParameterStyle parameters,
                    CodePage codePage, Provider provider) {
    if (auto refusal = ApplyNameRefusal(state, committed, codePage)) {
        return Refused(std::move(state), std::move(committed), std::move(*refusal));
    }
    committed = Commit(state, std::move(committed));
    if (auto problem = DatabasePathProblem(committed.databasePath)) {
        return Refused(std::move(state), std::move(committed),
                       Refusal{std::move(*problem), FocusTarget::Unchanged});
    }
    // A refused data check keeps what was just committed.
    DataValidation checked =
        ValidateDataOptions(std::move(state), parameters, provider, committed.databasePath);
    if (checked.refusal) {
        return Refused(std::move(checked.state), std::move(committed), std::move(*checked.refusal));
    }
    // The state returned is the one ValidateDataOptions gave back, in which the data access
    // choices may have been reset.
    return {std::move(checked.state), std::move(committed), std::nullopt, NextStep::BuildThenHide};
}

// Ticks the connect box and forgets the old path before a file is asked for. The path stays empty
// until DatabaseFileChosen stores one.
ButtonOutcome Browse(OptionsFormState state, CommittedValues committed) {
    state.chkConnect = true;
    committed.databasePath.clear();
    return {std::move(state), std::move(committed), std::nullopt, NextStep::AskForDatabaseFile};
}

}  // namespace

// The name check comes before the switch, so with Procedure or Function selected a refused name
// keeps the dialog open even for Cancel and Browse.
ButtonOutcome PressButton(OptionsFormState state, CommittedValues committed, OptionsButton button,
                          ParameterStyle parameters, CodePage codePage, Provider provider) {
    if (Named(state)) {
        if (auto refusal = ProcedureNameRefusal(state.txtProcFunction.text)) {
            return Refused(std::move(state), std::move(committed), std::move(*refusal));
        }
    }
    switch (button) {
        case OptionsButton::Apply:
            return Apply(std::move(state), std::move(committed), parameters, codePage, provider);
        case OptionsButton::Browse:
            return Browse(std::move(state), std::move(committed));
        case OptionsButton::Cancel:
            break;
    }
    // Cancel hands back the committed values unchanged.
    return {std::move(state), std::move(committed), std::nullopt, NextStep::Hide};
}

CommittedValues DatabaseFileChosen(CommittedValues committed, std::string path) {
    committed.databasePath = std::move(path);
    return committed;
}

// An empty box or a list without a selection keeps the earlier committed value. With "rsA"
// committed and the recordset box emptied because Open Recordset was cleared, the name stays
// "rsA".
CommittedValues Commit(const OptionsFormState& state, CommittedValues committed) {
    const NameDefaults shown = ShownNames(state);
    if (!shown.procedure.empty()) committed.procedureName = shown.procedure;
    if (!shown.recordset.empty()) committed.recordsetName = shown.recordset;
    if (!shown.cursor.empty()) committed.recordsetType = shown.cursor;
    return committed;
}

DataValidation ValidateDataOptions(OptionsFormState state, ParameterStyle parameters,
                                   Provider provider, std::string_view databasePath) {
    // The live settings lack what the other window and the commit supply, so those three are added
    // before the check.
    GenerationOptions settings = LiveSettings(state);
    settings.parameters = parameters;
    settings.provider = provider;
    settings.databasePath = databasePath;
    // Only the first problem is reported; the next one shows up at the next Apply.
    if (std::vector<std::string> problems = DataOptionProblems(settings); !problems.empty()) {
        return {std::move(state), Refusal{std::move(problems.front()), FocusTarget::Unchanged}};
    }
    // With neither a recordset nor Execute wanted, the library, host and connect choices are
    // reset. This comes after the check, so a refused state still shows what the user chose.
    if (!state.chkOpenRecordset && !state.chkExecute) {
        state.optDatabase = DataLibrary::None;
        state.optVBAccess = HostKind::None;
        state.chkConnect = false;
    }
    return {std::move(state), std::nullopt};
}

}  // namespace corvane::model
