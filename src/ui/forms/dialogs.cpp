#include "forms/dialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace corvane::forms {

namespace {

std::function<void(const MessageBoxCall&)>& MessageInterceptor() {
    static std::function<void(const MessageBoxCall&)> handler;
    return handler;
}

std::function<QString(const FileDialogCall&)>& FileInterceptor() {
    static std::function<QString(const FileDialogCall&)> handler;
    return handler;
}

// "Database Files (*.mdb)|*.mdb" lists description and pattern pairs; Qt wants only the
// descriptions, each naming its patterns in parentheses.
QString QtFilter(const QString& classicFilter) {
    const QStringList parts = classicFilter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i < parts.size(); i += 2) entries << parts[i];
    return entries.join(QStringLiteral(";;"));
}

}  // namespace

void ShowErrorMessage(QWidget* parent, const QString& text) {
    const MessageBoxCall call{QStringLiteral("Error"), text, QMessageBox::Critical};
    if (MessageInterceptor()) {
        MessageInterceptor()(call);
        return;
    }
    QMessageBox box(call.icon, call.title, call.text, QMessageBox::Ok, parent);
    box.exec();
}

void InterceptMessageBoxes(std::function<void(const MessageBoxCall&)> handler) {
    MessageInterceptor() = std::move(handler);
}

QString ShowFileOpenDialog(QWidget* parent, const QString& filter) {
    const FileDialogCall call{QtFilter(filter)};
    if (FileInterceptor()) return FileInterceptor()(call);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), call.filter);
}

void InterceptFileDialogs(std::function<QString(const FileDialogCall&)> handler) {
    FileInterceptor() = std::move(handler);
}

}  // namespace corvane::forms
