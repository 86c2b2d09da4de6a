// The options dialog's buttons: the name check all three share, then Apply (the hook for
// VBA's own name rules, commit, data checks), Cancel and Browse.
#include <corvane/forms_model/options_form.h>

namespace corvane::model {

namespace {

bool Named(const OptionsFormState& state) {
    return state.option1 == WrapperOption::Procedure || state.option1 == WrapperOption::Function;
}

// VBA NAME CHECK: the names Apply writes into the code, each refused with the focus on
// its box. Empty boxes are skipped: an empty prefix means "sSQL", and an empty recordset
// name is not committed.
std::optional<Refusal> ApplyNameRefusal(const OptionsFormState& state) {
    if (Named(state)) {
        if (auto refusal = VbaNameRefusal(state.txtProcFunction.text, FocusTarget::ProcedureName)) {
            return refusal;
        }
    }
    if (!state.txtString.empty()) {
        if (auto refusal = VbaNameRefusal(state.txtString, FocusTarget::SqlVariable)) {
            return refusal;
        }
    }
    if (state.chkOpenRecordset && !state.txtRecSetName.text.empty()) {
        return VbaNameRefusal(state.txtRecSetName.text, FocusTarget::RecordsetName);
    }
    return std::nullopt;
}

ButtonOutcome Refused(OptionsFormState state, CommittedValues committed, Refusal refusal) {
    return {std::move(state), std::move(committed), std::move(refusal), NextStep::Stay};
}

ButtonOutcome Apply(OptionsFormState state, CommittedValues committed, ParameterStyle parameters) {
    if (auto refusal = ApplyNameRefusal(state)) {
        return Refused(std::move(state), std::move(committed), std::move(*refusal));
    }
    committed = Commit(state, std::move(committed));
    // A refused data check keeps what was just committed.
    DataValidation checked = ValidateDataOptions(std::move(state), parameters);
    if (checked.refusal) {
        return Refused(std::move(checked.state), std::move(committed), std::move(*checked.refusal));
    }
    return {std::move(checked.state), std::move(committed), std::nullopt, NextStep::BuildThenHide};
}

ButtonOutcome Browse(OptionsFormState state, CommittedValues committed) {
    state.chkConnect = true;
    committed.databasePath.clear();
    return {std::move(state), std::move(committed), std::nullopt, NextStep::AskForDatabaseFile};
}

}  // namespace

ButtonOutcome PressButton(OptionsFormState state, CommittedValues committed, OptionsButton button,
                          ParameterStyle parameters) {
    if (Named(state)) {
        if (auto refusal = ProcedureNameRefusal(state.txtProcFunction.text)) {
            return Refused(std::move(state), std::move(committed), std::move(*refusal));
        }
    }
    switch (button) {
        case OptionsButton::Apply:
            return Apply(std::move(state), std::move(committed), parameters);
        case OptionsButton::Browse:
            return Browse(std::move(state), std::move(committed));
        case OptionsButton::Cancel:
            break;
    }
    return {std::move(state), std::move(committed), std::nullopt, NextStep::Hide};
}

CommittedValues DatabaseFileChosen(CommittedValues committed, std::string path) {
    committed.databasePath = std::move(path);
    return committed;
}

CommittedValues Commit(const OptionsFormState& state, CommittedValues committed) {
    if (!state.txtProcFunction.text.empty()) committed.procedureName = state.txtProcFunction.text;
    if (!state.txtRecSetName.text.empty()) committed.recordsetName = state.txtRecSetName.text;
    const ListBoxState& list = state.listRecSetType;
    if (list.selected >= 0 && list.selected < static_cast<int>(list.entries.size())) {
        committed.recordsetType = list.entries[static_cast<std::size_t>(list.selected)];
    }
    return committed;
}

DataValidation ValidateDataOptions(OptionsFormState state, ParameterStyle parameters) {
    GenerationOptions settings = LiveSettings(state);
    settings.parameters = parameters;
    if (std::vector<std::string> problems = DataOptionProblems(settings); !problems.empty()) {
        return {std::move(state), Refusal{std::move(problems.front()), FocusTarget::Unchanged}};
    }
    if (!state.chkOpenRecordset && !state.chkExecute) {
        state.optDatabase = DataLibrary::None;
        state.optVBAccess = HostKind::None;
        state.chkConnect = false;
    }
    return {std::move(state), std::nullopt};
}

}  // namespace corvane::model
