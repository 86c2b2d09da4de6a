// frmOptions, the options dialog: holds the live settings of a build in its controls
// and keeps them consistent with its interlocks. Its three buttons (Apply, Cancel,
// Browse) check the choices before the dialog is left.
#pragma once

#include <corvane/generator.h>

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

class FrmOptions : public QWidget, public HoverWindow {
    Q_OBJECT
  public:
    enum Button { kApply = 0, kCancel = 1, kBrowse = 2 };

    explicit FrmOptions(Program& program);

    const forms::ButtonArray& buttons() const override { return cmd_; }
    QLabel* tipLine() const override { return lblTip_; }

    // The settings as the controls show them now; the committed fields stay empty.
    GenerationOptions LiveSettings() const;
    // What the name boxes and the cursor-type list show now (no database path): what a
    // build takes where a committed value is still empty.
    CommittedValues ShownNames() const;

    // The named rules of the dialog.
    void ActivationRule();
    void WrapperRule(int index);
    void RefreshRecordsetOptions();
    void ExecuteRule();
    void UpdatableCursorRule(const QCheckBox* leaving);
    void ReadOnlyCursorRule();
    void InsertVariablesRule();
    void ButtonRule(int index);
    bool ValidateDataOptions();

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

    bool NameCheckPasses();
    bool VbaNamesPass();
    // `committed` as Apply leaves it: each name box that is not empty, the selected entry.
    CommittedValues CommittedByApply(CommittedValues committed) const;
    void Commit();
    void Browse();

    Program& program_;
    forms::ButtonArray cmd_;
    std::array<QGroupBox*, 11> frame_{};  // Frame1 to Frame10 by their numbers
    std::array<QRadioButton*, 3> option1_{};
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
};

}  // namespace corvane::ui
