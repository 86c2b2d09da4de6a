#include "program.h"

#include <QApplication>

#include "code_to_sql_window.h"
#include "control_rows.h"
#include "forms/dialogs.h"
#include "forms/lifecycle.h"
#include "forms/window_keys.h"
#include "help_location.h"
#include "help_viewer.h"
#include "main_window.h"
#include "more_options_window.h"
#include "options_dialog.h"
#include "splash_screen.h"
#include "variable_dialog.h"

namespace corvane::ui {

namespace {

template <class Form>
Form* IfLoaded(const QPointer<Form>& form) {
    return forms::IsLoaded(form.data()) ? form.data() : nullptr;
}

}  // namespace

Program::Program() = default;

Program::~Program() {
    // Windows still loaded at the end go with the program.
    delete main_.data();
    delete options_.data();
    delete variables_.data();
    delete splash_.data();
    delete help_.data();
    delete moreOptions_.data();
    delete codeToSql_.data();
}

void Program::Start() { forms::ShowModeless(splashScreen()); }

MainWindow* Program::mainWindow() {
    if (!IfLoaded(main_)) {
        main_ = new MainWindow(*this);
        WatchHelpKey(main_);
    }
    return main_;
}

OptionsDialog* Program::optionsDialog() {
    if (!IfLoaded(options_)) {
        options_ = new OptionsDialog(*this);
        WatchHelpKey(options_);
    }
    return options_;
}

VariableDialog* Program::variableDialog() {
    if (!IfLoaded(variables_)) variables_ = new VariableDialog(session_);
    return variables_;
}

SplashScreen* Program::splashScreen() {
    if (!IfLoaded(splash_)) {
        splash_ = new SplashScreen(*this);
        WatchHelpKey(splash_);
    }
    return splash_;
}

MainWindow* Program::LoadedMainWindow() const { return IfLoaded(main_); }
OptionsDialog* Program::LoadedOptionsDialog() const { return IfLoaded(options_); }
VariableDialog* Program::LoadedVariableDialog() const { return IfLoaded(variables_); }
SplashScreen* Program::LoadedSplash() const { return IfLoaded(splash_); }
HelpViewer* Program::LoadedHelpViewer() const { return IfLoaded(help_); }
MoreOptionsWindow* Program::LoadedMoreOptions() const { return IfLoaded(moreOptions_); }
CodeToSqlWindow* Program::LoadedCodeToSql() const { return IfLoaded(codeToSql_); }

void Program::ShowOptionsDialog() { forms::ShowModeless(optionsDialog()); }

void Program::ShowMoreOptions() {
    if (!IfLoaded(moreOptions_)) {
        moreOptions_ = new MoreOptionsWindow(*this);
        WatchHelpKey(moreOptions_);
    }
    forms::ShowModeless(moreOptions_);
}

void Program::ShowCodeToSql() {
    if (!IfLoaded(codeToSql_)) {
        codeToSql_ = new CodeToSqlWindow(*this);
        WatchHelpKey(codeToSql_);
    }
    forms::ShowModeless(codeToSql_);
}

void Program::ShowMainWindow() { forms::ShowModeless(mainWindow()); }

void Program::ShowAbout() {
    SplashScreen* about = splashScreen();
    about->StopTimer();
    forms::ShowModeless(about);
    about->ShowCloseButton();
}

void Program::ShowHelp(const QString& helpFile) {
    if (!IfLoaded(help_)) help_ = new HelpViewer();
    help_->OpenContents(helpFile);
    forms::ShowModeless(help_);
}

void Program::ShowCorvaneHelp() { ShowHelp(HelpFileFor(forms::ExecutableFolder())); }

void Program::WatchHelpKey(QWidget* window) {
    forms::OnWindowKey(window, QKeySequence(Qt::Key_F1), [this] { ShowCorvaneHelp(); });
}

GenerationOptions Program::ReadOptions() {
    optionsDialog();
    return session_.ReadOptions();
}

bool Program::BuildCode() {
    MainWindow* window = mainWindow();
    const std::string sql = window->sqlText().toStdString();
    const GenerationOptions options = ReadOptions();
    if (const std::optional<model::Refusal> refusal = session_.BuildRefusal()) {
        ShowErrorMessage(window, QString::fromStdString(refusal->message));
        FocusShownControl(refusal->focus);
        return false;
    }
    // The variable dialog is modal, so no second build starts while one asks.
    building_ = true;
    const struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{building_};
    BuildSteps build = session_.StartBuild(sql, options);
    while (const VariableQuestion* question = build.NextVariable()) {
        if (ended_) return false;  // the program ended while the dialog was shown
        const VariableAnswer* suggested = question->suggested ? &*question->suggested : nullptr;
        build.Answer(variableDialog()->Ask(QString::fromStdString(question->snippet),
                                           question->declared, suggested));
    }
    if (ended_) return false;
    const BuildResult& result = build.Finish();
    if (!result.message.empty()) {
        ShowErrorMessage(QApplication::activeWindow(), QString::fromStdString(result.message));
    }
    window->SetGeneratedText(result.text);
    return true;
}

void Program::FocusShownControl(model::FocusTarget target) {
    const QString name = QString::fromLatin1(model::ObjectName(target));
    if (name.isEmpty()) return;
    for (QWidget* form : {static_cast<QWidget*>(IfLoaded(options_)),
                          static_cast<QWidget*>(IfLoaded(moreOptions_))}) {
        if (form == nullptr || !form->isVisible()) continue;
        if (auto* control = form->findChild<QWidget*>(name)) {
            form->activateWindow();
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Program::UnloadForm(QWidget* form) {
    // The options dialog's state goes with it: its next use starts afresh.
    if (form && form == options_.data()) session_.CloseOptionsForm();
    forms::Unload(form);
    if (!ended_ && !AnyFormLoaded()) End();
}

void Program::UnloadVariableDialog() { forms::Unload(variables_.data()); }

bool Program::AnyFormLoaded() const {
    return LoadedMainWindow() || LoadedOptionsDialog() || LoadedVariableDialog() || LoadedSplash();
}

void Program::End() {
    if (ended_) return;
    ended_ = true;
    forms::Unload(help_.data());
    forms::Unload(moreOptions_.data());
    forms::Unload(codeToSql_.data());
    forms::Unload(variables_.data());
    forms::Unload(options_.data());
    forms::Unload(splash_.data());
    forms::Unload(main_.data());
    emit ended();
}

}  // namespace corvane::ui
