// "Code to SQL": paste VBA code that builds a SQL string into the upper box, press
// Convert, and read the SQL in the lower box, or in the status line what could not be
// read, with its line and column (the cursor is put there). Rewrite puts the code with
// its values as parameters, as the options say, in the lower box. A view over the
// model's CodeToSqlFormState.
#pragma once

#include <corvane/forms_model/code_to_sql_form.h>

#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "forms/controls.h"
#include "hover.h"

namespace corvane::ui {

class Program;

class CodeToSqlWindow : public QWidget, public HoverWindow {
    Q_OBJECT
  public:
    enum Button { kConvert = 0, kClose = 1, kRewrite = 2 };

    explicit CodeToSqlWindow(Program& program);

    const forms::ButtonArray& buttons() const override { return cmd_; }
    QLabel* tipLine() const override { return lblTip_; }

    // Whether a press of Convert or Rewrite has yet to show all its result.
    bool isReading() const;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    using Rule = std::function<model::CodeToSqlFormState(const model::CodeToSqlFormState&)>;

    void CreateButtons();
    void CreateBoxes();
    // Maximised or resized, the boxes grow and the buttons and lines follow the edges.
    void AnchorControls();
    void Convert();
    void Rewrite();
    // Reads the code box with `rule`, off the window's thread when the code is long.
    void Press(Rule rule);
    void ShowState();
    void PutCursorAt(int line, int column);

    Program& program_;
    model::CodeToSqlFormState state_ = model::CodeToSqlStartState();
    std::uint64_t presses_ = 0;
    std::uint64_t shownPress_ = 0;
    forms::ButtonArray cmd_;
    forms::MultiLineTextBox* txtCode_ = nullptr;
    forms::MultiLineTextBox* txtSqlOut_ = nullptr;
    QLabel* lblStatus_ = nullptr;
    QLabel* lblTip_ = nullptr;
};

}  // namespace corvane::ui
