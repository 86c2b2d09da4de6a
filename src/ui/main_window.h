// frmSql, the main window: the SQL input box, the output box, the toolbar of six
// picture buttons (Options, Copy, Clear, Build, Help, Close) and a small menu bar.
#pragma once

#include <corvane/forms_model/forms_model.h>

#include <QLabel>
#include <QMainWindow>
#include <string>

#include "forms/controls.h"
#include "hover.h"

class QAction;

namespace corvane::ui {

class Program;

class MainWindow : public QMainWindow, public HoverWindow {
    Q_OBJECT
  public:
    enum Button { kOptions = 0, kCopy = 1, kClear = 2, kBuild = 3, kHelp = 4, kClose = 5 };

    explicit MainWindow(Program& program);

    const forms::ButtonArray& buttons() const override { return cmd_; }
    QLabel* tipLine() const override { return lblTip_; }

    // The input text as the box holds it, every line break written as CR LF, in UTF-8.
    QString sqlText() const;
    // Puts a build's result in the output box; Copy hands back exactly this text.
    void SetGeneratedText(const std::string& text);
    // What Copy puts on the clipboard: the generated text as built, or, once the user
    // has edited the box, its text with CR LF line breaks.
    QString OutputForClipboard() const;

    // Presses a toolbar button from code: the same click as the user's.
    void PressButton(Button button);
    bool hoverSuppressed() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateControls();
    void CreateToolbar();
    void CreateMenu();
    void WireHover();
    void AnchorControls();

    // The main window's state is the session's; Show draws it and stores it there.
    model::MainFormState& State();
    void Show(const model::MainFormState& state);
    void FocusOn(model::FocusTarget target);
    void OnToolbarClick(int index);
    void Copy();
    void Clear();
    void ShowHelp();
    void SaveModule();
    // Whether the program may end now: at once with nothing typed, else as the user answers.
    bool MayQuit();

    Program& program_;
    forms::MultiLineTextBox* txtSql_ = nullptr;
    forms::MultiLineTextBox* txtVBA_ = nullptr;
    QWidget* pcToolbar_ = nullptr;
    QLabel* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    QLabel* lblTip_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    forms::ButtonArray cmd_;
    std::string generatedText_;
    QString moduleFolder_;  // where Save as Module last wrote a file
};

}  // namespace corvane::ui
