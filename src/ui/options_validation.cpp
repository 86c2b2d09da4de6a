// The options dialog's buttons: the name check that all three share, then Apply
// (commit, data checks, build, hide), Cancel (hide) and Browse (pick the database).
#include <corvane/forms_model/checks.h>
#include <corvane/forms_model/more_options_form.h>
#include <corvane/vba_names.h>

#include <QString>

#include "forms/dialogs.h"
#include "main_window.h"
#include "options_dialog.h"
#include "program.h"

namespace corvane::ui {

namespace {

void ShowError(QWidget* parent, const char* message) {
    forms::ShowErrorMessage(parent, QString::fromLatin1(message));
}

}  // namespace

void FrmOptions::ButtonRule(int index) {
    if (!NameCheckPasses()) return;
    switch (index) {
        case kApply:
            if (!VbaNamesPass()) return;
            Commit();
            if (!ValidateDataOptions()) return;
            program_.MainWindow()->PressButton(FrmSql::kBuild);
            hide();
            break;
        case kCancel:
            hide();
            break;
        case kBrowse:
            Browse();
            break;
        default:
            break;
    }
}

bool FrmOptions::NameCheckPasses() {
    if (!option1_[1]->isChecked() && !option1_[2]->isChecked()) return true;
    const QString name = txtProcFunction_->text();
    if (name.isEmpty()) {
        ShowError(this, "You must enter a Procedure / Function Name");
    } else if (HasSpace(name.toStdString())) {
        ShowError(this, "No spaces allowed in procedure / function name..");
    } else {
        return true;
    }
    txtProcFunction_->setFocus(Qt::OtherFocusReason);
    return false;
}

CommittedValues FrmOptions::CommittedByApply(CommittedValues committed) const {
    const CommittedValues shown = ShownNames();
    if (!shown.procedureName.empty()) committed.procedureName = shown.procedureName;
    if (!shown.recordsetName.empty()) committed.recordsetName = shown.recordsetName;
    if (!shown.recordsetType.empty()) committed.recordsetType = shown.recordsetType;
    return committed;
}

void FrmOptions::Commit() {
    CommittedValues& committed = program_.generator().committed;
    committed = CommittedByApply(committed);
}

// The names the build after this Apply would write must be names VBA takes, each once.
bool FrmOptions::VbaNamesPass() {
    const CommittedValues after = CommittedByApply(program_.generator().committed);
    GenerationOptions options = LiveSettings();
    options.procedureName = after.procedureName;
    options.recordsetName = after.recordsetName;
    options.recordsetType = after.recordsetType;
    const auto refusal = OptionNamesRefusal(WithNamesFilledIn(options));
    if (!refusal) return true;
    forms::ShowErrorMessage(this, QString::fromStdString(refusal->message));
    forms::TextBox* box = refusal->name == OptionName::Procedure     ? txtProcFunction_
                          : refusal->name == OptionName::SqlVariable ? txtString_
                                                                     : txtRecSetName_;
    box->setFocus(Qt::OtherFocusReason);
    return false;
}

bool FrmOptions::ValidateDataOptions() {
    const bool library = optDatabase_[0]->isChecked() || optDatabase_[1]->isChecked();
    const bool host = optVBAccess_[0]->isChecked() || optVBAccess_[1]->isChecked();
    if (chkOpenRecordset_->isChecked() && !library) {
        ShowError(this, "You must select DAO or ADO if you are opening a recordset");
        return false;
    }
    if (library && !host) {
        ShowError(this, "You must select MSAccess or Visual Basic if you choose ADO or DAO");
        return false;
    }
    // Parameters of the More Options window that these settings cannot take.
    GenerationOptions settings = LiveSettings();
    settings.parameters = program_.session().moreOptionsSettings().cboParameters;
    if (const auto problems = model::ParameterProblems(settings); !problems.empty()) {
        forms::ShowErrorMessage(this, QString::fromStdString(problems.front()));
        return false;
    }
    if (!chkOpenRecordset_->isChecked() && !chkExecute_->isChecked()) {
        for (QRadioButton* option :
             {optDatabase_[0], optDatabase_[1], optVBAccess_[0], optVBAccess_[1]}) {
            option->setAutoExclusive(false);
            option->setChecked(false);
            option->setAutoExclusive(true);
        }
        chkConnect_->setChecked(false);
    }
    return true;
}

void FrmOptions::Browse() {
    chkConnect_->setChecked(true);
    std::string& path = program_.generator().committed.databasePath;
    path.clear();
    // The files the chosen provider opens: .accdb as well with ACE.
    const std::string_view filter =
        model::DatabaseFileFilter(program_.session().moreOptionsSettings().cboProvider);
    path = forms::ShowFileOpenDialog(
               this, QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())))
               .toStdString();
}

}  // namespace corvane::ui
