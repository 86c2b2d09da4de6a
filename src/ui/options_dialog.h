// frmOptions, the options dialog: a view over the session's options form. It shows the
// model's state, turns the user's gestures into the model's events (which gesture is
// which event is decided here) and shows what they return. Its three buttons (Apply,
// Cancel, Browse) run the model's checks before the dialog is left.
#pragma once

#include <corvane/forms_model/forms_model.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QWidget>
#include <array>

#include "forms/controls.h"
#include "hover.h"

namespace corvane::ui {

class Program;

class OptionsDialog : public QWidget, public HoverWindow {
    Q_OBJECT
  public:
    enum Button { kApply = 0, kCancel = 1, kBrowse = 2 };

    explicit OptionsDialog(Program& program);
    ~OptionsDialog() override;

    const forms::ButtonArray& buttons() const override { return cmd_; }
    QLabel* tipLine() const override { return lblTip_; }

    // Sets every control from `state`, with their signals blocked: the dialog shows the
    // model's state (the session's options form) and passes its gestures to the model.
    void Show(const model::OptionsFormState& state);

    // A press of cmd(index): the buttons' checks, then what the model says comes next.
    void ButtonRule(int index);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateButtons();
    void CreateWrapperGroup();
    void CreatePrefixGroup();
    void CreateVariablesGroup();
    void CreateDataAccessGroup();
    void CreateRecordsetGroup(QWidget* dataAccess);
    void WireRules();
    void WireHover();

    model::OptionsFormState& State();
    // Stores the controls' plain values in the state (no rule runs).
    void StoreControls();
    // Stores the state an event left, shows it and moves the focus as it says.
    void Run(const model::OptionsStep& step);
    void FocusOn(model::FocusTarget target);

    Program& program_;
    forms::ButtonArray cmd_;
    std::array<QGroupBox*, 11> frame_{};             // Frame1 to Frame10 by their numbers
    std::array<QRadioButton*, 3> wrapperOptions_{};  // Option1(0) to Option1(2)
    forms::CheckBox* chkErr_ = nullptr;
    forms::CheckBox* chkVBCRLF_ = nullptr;
    QLabel* lblProcFunction_ = nullptr;
    forms::TextBox* txtProcFunction_ = nullptr;
    forms::TextBox* txtString_ = nullptr;
    forms::CheckBox* chkVarInsert_ = nullptr;
    forms::CheckBox* chkVarDim_ = nullptr;
    forms::CheckBox* chkVarName_ = nullptr;
    std::array<QRadioButton*, 2> optDatabase_{};
    std::array<QRadioButton*, 2> optVBAccess_{};
    forms::CheckBox* chkConnect_ = nullptr;
    forms::CheckBox* chkOpenRecordset_ = nullptr;
    QListWidget* listRecSetType_ = nullptr;
    forms::TextBox* txtRecSetName_ = nullptr;
    forms::CheckBox* chkLoop_ = nullptr;
    forms::CheckBox* chkAddNew_ = nullptr;
    forms::CheckBox* chkEdit_ = nullptr;
    forms::CheckBox* chkExecute_ = nullptr;
    forms::CheckBox* chkConcat_ = nullptr;
    QLabel* lblTip_ = nullptr;
    bool closed_ = false;  // the close box was used: the state is gone
};

}  // namespace corvane::ui
