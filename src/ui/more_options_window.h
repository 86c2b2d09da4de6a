// "More Options", the modeless window of the settings beyond the options dialog:
// parameters, locale-safe literals, the provider, the code page and the module name. A
// view over the model's MoreOptionsFormState: every change is stored there at once, so
// every build reads the settings as the controls show them.
#pragma once

#include <corvane/forms_model/more_options_form.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

#include "forms/controls.h"
#include "hover.h"

namespace corvane::ui {

class Program;

class MoreOptionsWindow : public QWidget, public HoverWindow {
    Q_OBJECT
  public:
    enum Button { kApply = 0, kCancel = 1 };

    explicit MoreOptionsWindow(Program& program);

    const forms::ButtonArray& buttons() const override { return cmd_; }
    QLabel* tipLine() const override { return lblTip_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void CreateButtons();
    void CreateControls();
    void WireChanges();
    void WireHover();
    // Maximised or resized, the fields widen and the buttons follow the right edge.
    void AnchorControls();
    // Sets every control from the model's state.
    void Show(const model::MoreOptionsFormState& state);
    model::MoreOptionsFormState& State();
    void PressButton(int index);

    Program& program_;
    forms::ButtonArray cmd_;
    QComboBox* cboParameters_ = nullptr;
    forms::CheckBox* chkLocaleSafe_ = nullptr;
    QComboBox* cboProvider_ = nullptr;
    QComboBox* cboCodePage_ = nullptr;
    forms::TextBox* txtModuleName_ = nullptr;
    QComboBox* cboWildcards_ = nullptr;
    forms::CheckBox* chkReferences_ = nullptr;
    QLabel* lblTip_ = nullptr;
};

}  // namespace corvane::ui
