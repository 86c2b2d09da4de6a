// frmVar, the variable dialog: names one substituted variable and picks its type. A
// build shows it modally once for every placeholder it asks about. It is a view over the
// session's variable form: the model checks OK and decides the answer.
#pragma once

#include <corvane/forms_model/forms_model.h>

#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <array>

#include "forms/controls.h"
#include "hover.h"

namespace corvane::ui {

class VariableDialog : public QDialog, public HoverWindow {
    Q_OBJECT
  public:
    enum Button { kOk = 0, kCancel = 1 };

    explicit VariableDialog(model::Session& session);

    const forms::ButtonArray& buttons() const override { return cmd_; }
    QLabel* tipLine() const override { return lblTip_; }

    // Shows the dialog modally with `snippet` and returns once OK or Cancel hid it: the
    // model's answer (the chosen name, "Var" on Cancel, and the selected type). OK
    // refuses a name VBA would reject or that `declared` (when given) holds as something
    // else. With `suggested` (a reference's variable) the name box opens with its name,
    // selected, and its type option chosen.
    VariableAnswer Ask(const QString& snippet, const DeclaredNames* declared = nullptr,
                       const VariableAnswer* suggested = nullptr);

    // The tag of the type option that is selected.
    QString SelectedType() const;

    // Closing through the window frame acts as Cancel, so a build never receives an
    // empty name.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateControls();
    void CreateTypeOptions(QWidget* frame);
    model::VariableFormState& State() { return session_.variableForm(); }
    void Show(const model::VariableFormState& state);
    // Stores the state a step left, shows it and its refusal; true when it answered.
    bool Run(model::VariableStep step);
    void Ok();
    void Cancel();

    forms::ButtonArray cmd_;
    forms::TextBox* txtVar_ = nullptr;
    QLabel* lblField_ = nullptr;
    QLabel* lblTip_ = nullptr;
    std::array<QRadioButton*, 10> typeOptions_{};  // Option1(0) to Option1(9)
    model::Session& session_;
    VariableAnswer answer_;
    const DeclaredNames* declared_ = nullptr;  // while the dialog is shown
};

}  // namespace corvane::ui
