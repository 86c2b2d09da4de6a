#include "module_saver.h"

#include <corvane/forms_model/module_save.h>

#include <QSaveFile>

#include "forms/dialogs.h"

namespace corvane::ui {

namespace {

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes the whole file or leaves whatever was there untouched: QSaveFile writes beside
// it and renames only once every byte is on disk.
QString WriteWhole(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !file.commit()) {
        return file.errorString();
    }
    return QString();
}

}  // namespace

void SaveAsModule(QWidget* parent, const QString& code, const GenerationOptions& options) {
    const model::ModuleSavePlan plan = model::PlanModuleSave(code.toStdString(), options);
    if (plan.refusal) {
        forms::ShowErrorMessage(parent, QString::fromStdString(*plan.refusal));
        return;
    }
    const QString typed = forms::ShowFileSaveDialog(parent, FromView(model::kModuleFileFilter),
                                                    QString::fromStdString(plan.suggestedName));
    if (typed.isEmpty()) return;
    const QString path = QString::fromStdString(model::WithModuleExtension(typed.toStdString()));
    if (const QString failure = WriteWhole(path, plan.bytes); !failure.isEmpty()) {
        forms::ShowErrorMessage(parent, QString::fromStdString(model::ModuleWriteFailedMessage(
                                            path.toStdString(), failure.toStdString())));
    }
}

}  // namespace corvane::ui
