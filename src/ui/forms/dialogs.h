// The program's message box and file dialogs. Every window goes through these functions,
// so tests can answer them and read what was shown.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace corvane::forms {

struct MessageBoxCall {
    QString title;
    QString text;
    QMessageBox::Icon icon;
};

// Shows `text` with `title`, the critical icon and one OK button, modally.
void ShowStopMessage(QWidget* parent, const QString& title, const QString& text);

// Shows `text` with `title`, the information icon and one OK button, modally.
void ShowInfoMessage(QWidget* parent, const QString& title, const QString& text);

// While set, messages go to `handler` instead of the screen. Pass nullptr to restore.
void InterceptMessageBoxes(std::function<void(const MessageBoxCall&)> handler);

// Asks `text` with `title`, the question icon and Yes / No buttons, modally; No is the
// default, so Enter and Esc both keep what the question would discard. True for Yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);

// While set, `handler` answers the questions of AskYesNo. Pass nullptr to restore.
void InterceptQuestions(std::function<bool(const MessageBoxCall&)> handler);

// The file-open dialog: `filter` in the classic "Description|pattern" form, the file
// name starting empty. Returns the chosen full path with the system's own separators
// ("\" on Windows), or empty when the user cancelled.
QString ShowFileOpenDialog(QWidget* parent, const QString& filter);

struct FileDialogCall {
    QString filter;         // as Qt reads it: "Database Files (*.mdb)"
    QString suggestedName;  // the file-save dialog's starting name; empty for file-open
    QString folder;         // the folder the file-save dialog opens in; empty for file-open
};

// While set, `handler` answers the file-open dialog (its path is converted to the
// system's separators as the dialog's would be). Pass nullptr to restore.
void InterceptFileDialogs(std::function<QString(const FileDialogCall&)> handler);

// The file-save dialog: `filter` as for the file-open dialog, open in `folder` with the
// file name starting as `suggestedName`; an existing file is confirmed before it is
// replaced. Returns the chosen full path with the system's own separators, or empty when
// the user cancelled.
QString ShowFileSaveDialog(QWidget* parent, const QString& filter, const QString& suggestedName,
                           const QString& folder);

// While set, `handler` answers the file-save dialog. Pass nullptr to restore.
void InterceptFileSaveDialogs(std::function<QString(const FileDialogCall&)> handler);

}  // namespace corvane::forms
