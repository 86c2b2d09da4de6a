#include <corvane/forms_model/session.h>

namespace corvane::model {

OptionsFormState& Session::optionsForm() {
    if (!options_) options_ = StartState();
    return *options_;
}

MoreOptionsFormState& Session::moreOptionsForm() {
    if (!moreOptions_) moreOptions_ = MoreOptionsStartState();
    return *moreOptions_;
}

MoreOptionsFormState Session::moreOptionsSettings() const {
    return moreOptions_ ? *moreOptions_ : MoreOptionsStartState();
}

GenerationOptions Session::ReadOptions() {
    return WithMoreOptions(BuildSettings(optionsForm(), committed_), moreOptionsSettings());
}

MainStep Session::PressMainButton(MainButton button, bool outputEmpty, bool pointerOnButton) {
    MainStep step = model::PressMainButton(main_, button, outputEmpty, pointerOnButton);
    main_ = step.state;
    return step;
}

ButtonOutcome Session::PressOptionsButton(OptionsButton button) {
    const GenerationOptions others = ReadOptions();
    ButtonOutcome outcome = PressButton(optionsForm(), committed_, button, others.parameters,
                                        others.codePage, others.provider);
    optionsForm() = outcome.state;
    committed_ = outcome.committed;
    return outcome;
}

MoreOptionsOutcome Session::PressMoreOptionsButton(MoreOptionsButton button) {
    const GenerationOptions others = ReadOptions();
    MoreOptionsOutcome outcome = model::PressMoreOptionsButton(moreOptionsForm(), others, button);
    moreOptionsForm() = outcome.state;
    return outcome;
}

std::optional<Refusal> Session::BuildRefusal() { return model::BuildRefusal(ReadOptions()); }

BuildSteps Session::StartBuild(std::string_view sql) { return StartBuild(sql, ReadOptions()); }

BuildSteps Session::StartBuild(std::string_view sql, const GenerationOptions& options) {
    // Each build asks its variables in a fresh dialog, starting at "String".
    variables_ = VariableFormState{};
    return generator_.Start(sql, options);
}

const BuildResult& Session::Build(std::string_view sql, BuildPrompts& prompts) {
    return Build(sql, ReadOptions(), prompts);
}

const BuildResult& Session::Build(std::string_view sql, const GenerationOptions& options,
                                  BuildPrompts& prompts) {
    variables_ = VariableFormState{};
    return generator_.BuildCode(sql, options, prompts);
}

}  // namespace corvane::model
