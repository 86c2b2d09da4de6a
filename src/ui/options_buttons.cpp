// The options dialog's buttons: the model runs the checks and decides what comes next
// (build and hide, hide, or pick the database); the view shows a refusal and does it.
#include <QString>

#include "control_rows.h"
#include "forms/dialogs.h"
#include "main_window.h"
#include "options_dialog.h"
#include "program.h"

namespace corvane::ui {

void OptionsDialog::ButtonRule(int index) {
    model::Session& session = program_.session();
    const model::ButtonOutcome outcome =
        session.PressOptionsButton(static_cast<model::OptionsButton>(index));
    Show(outcome.state);
    if (outcome.refusal) {
        ShowErrorMessage(this, QString::fromStdString(outcome.refusal->message));
        FocusOn(outcome.refusal->focus);
        return;
    }
    switch (outcome.next) {
        case model::NextStep::BuildThenHide:
            program_.mainWindow()->PressButton(MainWindow::kBuild);
            hide();
            break;
        case model::NextStep::Hide:
            hide();
            break;
        case model::NextStep::AskForDatabaseFile: {
            // Browse offers the files the More Options window's provider opens.
            const QString filter =
                QString::fromUtf8(model::DatabaseFileFilter(session.ReadOptions().provider));
            const std::string path = forms::ShowFileOpenDialog(this, filter).toStdString();
            session.committed() = model::DatabaseFileChosen(session.committed(), path);
            break;
        }
        case model::NextStep::Stay:
            break;
    }
}

}  // namespace corvane::ui
