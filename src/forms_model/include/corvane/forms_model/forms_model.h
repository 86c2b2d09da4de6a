// The windows' rules without a window: the options, More Options, variable and Code to
// SQL windows, Save as Module, their checks and the program's session, as plain values
// and functions over them. The Qt desktop, the command-line tool and the browser page
// all drive these; none of them holds a rule of its own.
//
// How a front end uses it:
//  - Keep one Session for the program's run. session.optionsForm() is the options
//    dialog's state (created at the start state on first use); show it, and rebuild
//    the controls from it after every event.
//  - Turn user events into the model's events and store what they return:
//        OptionsStep step = ClickLibraryOption(session.optionsForm(), DataLibrary::ADO);
//        session.optionsForm() = step.state;  // then show it and move the focus to
//                                             // step.focus (ObjectName gives the control)
//    Which gesture is which event stays in the view: a check box rule runs on mouse
//    release (Release...), not on a keyboard toggle, which only stores the new value;
//    Leave... is the focus leaving a box; Click... runs for mouse and keyboard alike.
//  - Buttons: session.PressOptionsButton(button) runs PressButton with the More Options
//    window's parameters, stores the new state and committed values, and returns them
//    with an optional Refusal (show its message in the "Error" box, then focus
//    Refusal::focus) and the NextStep: BuildThenHide (build with the SQL text, show the
//    result, hide the dialog), Hide, or AskForDatabaseFile (show a file-open dialog with
//    DatabaseFileFilter, then store DatabaseFileChosen(committed, path)).
//  - The close box of the options dialog is session.CloseOptionsForm().
//  - A build: first session.BuildRefusal() (names VBA rejects, parameters that cannot
//    work: show it and build nothing), then session.StartBuild(sql), which reads
//    session.ReadOptions() (BuildSettings: the live settings, the committed values, empty
//    names filled in from what the dialog shows; then the More Options window's
//    settings); answer each question of its NextVariable, then Finish it and show the
//    result's message, if any, in the "Error" box.
//  - Variable dialog, for each question: ShowVariableForm(session.variableForm(),
//    snippet) (ShowVariableFormSuggesting with a suggestion); store the typed name in
//    txtVar; on OK / Enter PressOk(state, question.declared), on Cancel or the close box
//    PressCancel; a step with an answer ends the question, one with a refusal shows it.
//  - More Options: session.moreOptionsForm() like the options dialog (its close box is
//    session.CloseMoreOptionsForm()); its buttons are session.PressMoreOptionsButton,
//    which weighs the options dialog's settings. Browse's filter is
//    DatabaseFileFilter(session.ReadOptions().provider).
//  - Save as Module: PlanModuleSave(output text, session.ReadOptions()), then the
//    file-save dialog with kModuleFileFilter and the plan's suggested name.
//  - Code to SQL: CodeToSqlFormState, PressConvert.
//  - The command line and the page's scripting call check the settings with
//    BuildRefusal and the answers with AnswersRefusal; the command line reports
//    DataOptionProblems as warnings. The texts live only here and in the generator's
//    vba_names.h.
//
// Everything is plain data (no threads, no exceptions, no callbacks), so the values can
// be copied, compared in tests and serialised for a page script.
#pragma once

#include "checks.h"
#include "code_to_sql_form.h"
#include "committed.h"
#include "controls.h"
#include "invalid_text.h"
#include "main_form.h"
#include "module_save.h"
#include "more_options_form.h"
#include "options_form.h"
#include "session.h"
#include "setting_words.h"
#include "variable_form.h"
