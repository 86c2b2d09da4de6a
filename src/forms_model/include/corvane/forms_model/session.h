// The program's state for a whole run: the committed values, the options dialog while it
// exists, the variable dialog of the build under way, and the last build's result.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string_view>
#include <vector>

#include "committed.h"
#include "main_form.h"
#include "more_options_form.h"
#include "options_form.h"
#include "variable_form.h"

namespace corvane::model {

class Session {
  public:
    // `executor` runs the jobs of a long text's builds (Generator) and must outlive the
    // session; without one, builds run on the calling thread alone.
    explicit Session(Executor* executor = nullptr) : generator_(executor) {}
    // The last result is the generator's own; a copy would point into the original.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CommittedValues& committed() { return committed_; }
    const CommittedValues& committed() const { return committed_; }

    // The options dialog's state, created with the start state on first use.
    OptionsFormState& optionsForm();
    bool optionsFormLoaded() const { return options_.has_value(); }
    // The close box: the dialog is discarded; its next use starts from the start state.
    void CloseOptionsForm() { options_.reset(); }

    // The More Options window's state, created with its start state on first use; its
    // close box discards it like the options dialog's.
    MoreOptionsFormState& moreOptionsForm();
    // Its settings as a build reads them: the state, or the start state while there is
    // none (reading does not create it).
    MoreOptionsFormState moreOptionsSettings() const;
    bool moreOptionsFormLoaded() const { return moreOptions_.has_value(); }
    void CloseMoreOptionsForm() { moreOptions_.reset(); }

    // The main window's state; its toolbar's buttons (PressMainButton) are stored in it.
    MainFormState& mainForm() { return main_; }
    MainStep PressMainButton(MainButton button, bool outputEmpty, bool pointerOnButton);
    // Whether ending the program now asks QuitQuestionBox() first (AsksBeforeQuitting).
    bool AsksBeforeQuitting(bool sqlEmpty, bool outputEmpty) const {
        return model::AsksBeforeQuitting(main_, sqlEmpty, outputEmpty);
    }

    // The options dialog's buttons: the rule with the More Options window's settings (so
    // Apply weighs its parameters); the state and the committed values are stored.
    ButtonOutcome PressOptionsButton(OptionsButton button);
    // The More Options window's buttons, with the options dialog's settings; the state is
    // stored.
    MoreOptionsOutcome PressMoreOptionsButton(MoreOptionsButton button);
    // What a build with ReadOptions() would be refused for (BuildRefusal); a front end shows
    // it and builds nothing.
    std::optional<Refusal> BuildRefusal();

    // The variable dialog of the build under way; every build starts a fresh one.
    VariableFormState& variableForm() { return variables_; }

    // Every setting of a build: the live settings of the options dialog (created with
    // its start state if it does not exist) with the committed values, each empty name
    // filled in from what the dialog shows (BuildSettings), and the More Options
    // window's settings (its start state while it does not exist).
    GenerationOptions ReadOptions();

    // Starts a build of `sql` with ReadOptions(), in a fresh variable dialog; the caller
    // answers its questions (BuildSteps) and finishes it. `sql` must stay as it is until
    // then.
    BuildSteps StartBuild(std::string_view sql);
    // The same with options the caller made (the command line).
    BuildSteps StartBuild(std::string_view sql, const GenerationOptions& options);

    // One build of `sql` with ReadOptions(), asking `prompts` each question. The result
    // is kept until the next build.
    const BuildResult& Build(std::string_view sql, BuildPrompts& prompts);
    // One build with options the caller made.
    const BuildResult& Build(std::string_view sql, const GenerationOptions& options,
                             BuildPrompts& prompts);

    // The last build: its result (empty and Complete before the first) and its variables.
    const BuildResult& lastResult() const { return generator_.lastResult(); }
    const std::vector<VariableRow>& lastVariables() const { return lastResult().variables; }

  private:
    Generator generator_;
    CommittedValues committed_;
    MainFormState main_;
    std::optional<OptionsFormState> options_;
    std::optional<MoreOptionsFormState> moreOptions_;
    VariableFormState variables_;
};

}  // namespace corvane::model
