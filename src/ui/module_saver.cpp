#include "module_saver.h"

#include <corvane/forms_model/module_save.h>

#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#ifndef _WIN32
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "control_rows.h"
#include "forms/dialogs.h"

namespace corvane::ui {

namespace {

// A failed write always says why, even when Qt has no words for it.
QString FailureOf(const QFileDevice& file) {
    const QString reason = file.errorString();
    return reason.isEmpty() ? QStringLiteral("the file could not be written whole") : reason;
}

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the whole file or leaves whatever was there untouched: QSaveFile writes beside
// it and renames only once every byte is on disk. Its own buffer is not used: Qt 6.4's
// commit() takes a failed flush of that buffer (a full disk) for success and puts the
// short file in place of the old one, so every write's result is checked here, and
// the bytes are synced before the rename.
QString WriteWhole(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
    const char* next = bytes.data();
    for (qint64 left = static_cast<qint64>(bytes.size()); left > 0;) {
        const qint64 written = file.write(next, left);
        if (written <= 0) return FailureOf(file);
        next += written;
        left -= written;
    }
#ifndef _WIN32
    if (::fsync(file.handle()) != 0) return QString::fromLocal8Bit(std::strerror(errno));
#endif
    if (!file.commit()) return FailureOf(file);
    return QString();
}

// Where the file-save dialog opens: the folder last saved to, else the user's documents
// (never the working folder, which for a program started from a menu is anywhere).
QString ModuleFolder(const QString& lastFolder) {
    if (!lastFolder.isEmpty()) return lastFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

void SaveAsModule(QWidget* parent, const QString& code, const GenerationOptions& options,
                  QString& lastFolder) {
    const model::ModuleSavePlan plan = model::PlanModuleSave(code.toStdString(), options);
    if (plan.refusal) {
        ShowErrorMessage(parent, QString::fromStdString(*plan.refusal));
        return;
    }
    const QString typed = forms::ShowFileSaveDialog(parent, FromView(model::kModuleFileFilter),
                                                    QString::fromStdString(plan.suggestedName),
                                                    ModuleFolder(lastFolder));
    if (typed.isEmpty()) return;
    const QString path = QString::fromStdString(model::WithModuleExtension(typed.toStdString()));
    if (const QString failure = WriteWhole(path, plan.bytes); !failure.isEmpty()) {
        ShowErrorMessage(parent, QString::fromStdString(model::ModuleWriteFailedMessage(
                                     path.toStdString(), failure.toStdString())));
        return;
    }
    lastFolder = QFileInfo(path).absolutePath();
    forms::ShowInfoMessage(parent, FromTable(model::Control("frmSql", "frmSql").caption),
                           QString::fromStdString(model::ModuleSavedMessage(path.toStdString())));
}

}  // namespace corvane::ui
