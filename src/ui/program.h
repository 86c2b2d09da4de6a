// The running program: owns the generator state for the whole run and every window,
// creating each on first use, and decides when the program ends.
#pragma once

#include <corvane/forms_model/session.h>
#include <corvane/generator.h>

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvane::ui {

class FrmSql;
class FrmOptions;
class FrmVar;
class FrmSplash;
class HelpViewer;
class MoreOptionsWindow;
class CodeToSqlWindow;

class Program : public QObject {
    Q_OBJECT
  public:
    Program();
    ~Program() override;

    Generator& generator() { return generator_; }

    // Shows the start-up screen; its timer opens the main window.
    void Start();

    // Each window is created on its first use and stays until it is unloaded. The
    // Loaded... forms return nullptr instead of creating the window.
    FrmSql* MainWindow();
    FrmOptions* OptionsDialog();
    FrmVar* VariableDialog();
    FrmSplash* Splash();
    FrmSql* LoadedMainWindow() const;
    FrmOptions* LoadedOptionsDialog() const;
    FrmVar* LoadedVariableDialog() const;
    FrmSplash* LoadedSplash() const;
    HelpViewer* LoadedHelpViewer() const;
    MoreOptionsWindow* LoadedMoreOptions() const;
    CodeToSqlWindow* LoadedCodeToSql() const;

    // The windows' rules and the state they keep for the run.
    model::Session& session() { return session_; }

    void ShowOptionsDialog();
    void ShowMoreOptions();
    void ShowCodeToSql();
    void ShowAbout();
    void ShowMainWindow();
    // Opens the help viewer at the contents page of `helpFile`.
    void ShowHelp(const QString& helpFile);

    // One build: the main window's input text and the options as they stand now; the
    // output box receives the result.
    void BuildCode();
    // The live settings of the options dialog (created hidden with its start values when
    // it does not exist) together with the committed values, and the More Options
    // window's settings; a name never committed is what the dialog shows.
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

    Generator generator_;
    model::Session session_;
    QPointer<FrmSql> main_;
    QPointer<FrmOptions> options_;
    QPointer<FrmVar> variables_;
    QPointer<FrmSplash> splash_;
    QPointer<HelpViewer> help_;
    QPointer<MoreOptionsWindow> moreOptions_;
    QPointer<CodeToSqlWindow> codeToSql_;
    bool ended_ = false;
};

}  // namespace corvane::ui
