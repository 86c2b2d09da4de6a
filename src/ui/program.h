// The running program: owns the session (the windows' state and rules) and every
// window for the whole run, creating each window on first use, and decides when the
// program ends.
#pragma once

#include <corvane/forms_model/forms_model.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include "qt_executor.h"

namespace corvane::ui {

class MainWindow;
class OptionsDialog;
class VariableDialog;
class SplashScreen;
class HelpViewer;
class MoreOptionsWindow;
class CodeToSqlWindow;

class Program : public QObject {
    Q_OBJECT
  public:
    Program();
    ~Program() override;

    model::Session& session() { return session_; }

    // Shows the start-up screen; its timer opens the main window.
    void Start();

    // Each window is created on its first use and stays until it is unloaded. The
    // Loaded... forms return nullptr instead of creating the window.
    MainWindow* mainWindow();
    OptionsDialog* optionsDialog();
    VariableDialog* variableDialog();
    SplashScreen* splashScreen();
    MainWindow* LoadedMainWindow() const;
    OptionsDialog* LoadedOptionsDialog() const;
    VariableDialog* LoadedVariableDialog() const;
    SplashScreen* LoadedSplash() const;
    HelpViewer* LoadedHelpViewer() const;
    MoreOptionsWindow* LoadedMoreOptions() const;
    CodeToSqlWindow* LoadedCodeToSql() const;

    void ShowOptionsDialog();
    void ShowMoreOptions();
    void ShowCodeToSql();
    void ShowAbout();
    void ShowMainWindow();
    // Opens the help viewer at the contents page of `helpFile`.
    void ShowHelp(const QString& helpFile);
    // Opens Corvane's own help file (beside the program, else where it is installed).
    void ShowCorvaneHelp();

    // One build: the main window's input text and the options as they stand now; the
    // output box receives the result. Settings a build refuses (model::BuildRefusal) show
    // the message, move the focus to the control it names where a window shows it, and
    // leave the output as it is: then false. The build's questions are asked in the
    // variable dialog, one at a time.
    bool BuildCode();
    // True while a build asks its questions.
    bool building() const { return building_; }
    // The settings of a build (model::Session::ReadOptions, the More Options window's
    // included); the options dialog is created hidden with its start values when it does
    // not exist.
    GenerationOptions ReadOptions();

    // Destroys `form`. When no window of the program is left, the program ends.
    void UnloadForm(QWidget* form);
    void UnloadVariableDialog();

    // Ends the program at once, discarding every window.
    void End();
    bool hasEnded() const { return ended_; }

  signals:
    void ended();

  private:
    bool AnyFormLoaded() const;
    // F1 in `window` opens the help.
    void WatchHelpKey(QWidget* window);
    // The focus of a refusal, in the options dialog or More Options when shown.
    void FocusShownControl(model::FocusTarget target);

    QtExecutor executor_;  // before the session, which builds on it
    model::Session session_{&executor_};
    QPointer<MainWindow> main_;
    QPointer<OptionsDialog> options_;
    QPointer<VariableDialog> variables_;
    QPointer<SplashScreen> splash_;
    QPointer<HelpViewer> help_;
    QPointer<MoreOptionsWindow> moreOptions_;
    QPointer<CodeToSqlWindow> codeToSql_;
    bool ended_ = false;
    bool building_ = false;
};

}  // namespace corvane::ui
