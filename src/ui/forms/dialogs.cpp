#include "forms/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QStringList>

#include "forms/lifecycle.h"

namespace corvane::forms {

namespace {

std::function<void(const MessageBoxCall&)>& MessageInterceptor() {
    static std::function<void(const MessageBoxCall&)> handler;
    return handler;
}

std::function<bool(const MessageBoxCall&)>& QuestionInterceptor() {
    static std::function<bool(const MessageBoxCall&)> handler;
    return handler;
}

std::function<QString(const FileDialogCall&)>& FileInterceptor() {
    static std::function<QString(const FileDialogCall&)> handler;
    return handler;
}

std::function<QString(const FileDialogCall&)>& SaveInterceptor() {
    static std::function<QString(const FileDialogCall&)> handler;
    return handler;
}

// "Database Files (*.mdb;*.accdb)|*.mdb;*.accdb" lists description and pattern pairs,
// the patterns apart by semicolons. Qt wants one entry per pair, the patterns in
// parentheses after the description and apart by blanks: Qt takes "*.mdb;*.accdb" for a
// single pattern, which no file matches.
QString QtFilter(const QString& classicFilter) {
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        if (const qsizetype open = description.lastIndexOf(QLatin1Char('('));
            open > 0 && description.endsWith(QLatin1Char(')'))) {
            description.truncate(open);
        }
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << description.trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

namespace {

// Every message box of one icon and an OK button, answered by a test while intercepted.
void ShowMessage(QWidget* parent, const MessageBoxCall& call) {
    if (MessageInterceptor()) {
        MessageInterceptor()(call);
        return;
    }
    const QPointer<QWidget> focused = QApplication::focusWidget();
    QMessageBox box(call.icon, call.title, call.text, QMessageBox::Ok, parent);
    box.exec();
    ReturnFocusTo(focused);
}

}  // namespace

void ShowStopMessage(QWidget* parent, const QString& title, const QString& text) {
    ShowMessage(parent, {title, text, QMessageBox::Critical});
}

void ShowInfoMessage(QWidget* parent, const QString& title, const QString& text) {
    ShowMessage(parent, {title, text, QMessageBox::Information});
}

void InterceptMessageBoxes(std::function<void(const MessageBoxCall&)> handler) {
    MessageInterceptor() = std::move(handler);
}

bool AskYesNo(QWidget* parent, const QString& title, const QString& text) {
    const MessageBoxCall call{title, text, QMessageBox::Question};
    if (QuestionInterceptor()) return QuestionInterceptor()(call);
    QMessageBox box(call.icon, call.title, call.text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    const QPointer<QWidget> focused = QApplication::focusWidget();
    const bool yes = box.exec() == QMessageBox::Yes;
    ReturnFocusTo(focused);
    return yes;
}

void InterceptQuestions(std::function<bool(const MessageBoxCall&)> handler) {
    QuestionInterceptor() = std::move(handler);
}

// Qt's file dialogs return "/" on every system; the path goes into generated code and
// messages, where a Windows user reads and VBA expects "\". A test's answer is converted
// the same way.
QString ShowFileOpenDialog(QWidget* parent, const QString& filter) {
    const FileDialogCall call{QtFilter(filter), QString(), QString()};
    if (FileInterceptor()) return QDir::toNativeSeparators(FileInterceptor()(call));
    return QDir::toNativeSeparators(
        QFileDialog::getOpenFileName(parent, QString(), QString(), call.filter));
}

void InterceptFileDialogs(std::function<QString(const FileDialogCall&)> handler) {
    FileInterceptor() = std::move(handler);
}

QString ShowFileSaveDialog(QWidget* parent, const QString& filter, const QString& suggestedName,
                           const QString& folder) {
    const FileDialogCall call{QtFilter(filter), suggestedName, folder};
    if (SaveInterceptor()) return QDir::toNativeSeparators(SaveInterceptor()(call));
    return QDir::toNativeSeparators(QFileDialog::getSaveFileName(
        parent, QString(), QDir(folder).filePath(suggestedName), call.filter));
}

void InterceptFileSaveDialogs(std::function<QString(const FileDialogCall&)> handler) {
    SaveInterceptor() = std::move(handler);
}

}  // namespace corvane::forms
