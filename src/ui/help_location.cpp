#include "help_location.h"

#include <QDir>
#include <QFileInfo>

namespace corvane::ui {

QString HelpFileFor(const QString& executableFolder) {
    const QDir folder(executableFolder);
    const QString beside = folder.filePath(QStringLiteral(CORVANE_HELP_FILE_NAME));
    if (QFileInfo::exists(beside)) return beside;
    // The installation's data folder as seen from its bin folder (set by the build).
    const QString installed = QDir::cleanPath(folder.filePath(
        QStringLiteral(CORVANE_HELP_FOLDER_FROM_BINDIR "/" CORVANE_HELP_FILE_NAME)));
    if (QFileInfo::exists(installed)) return installed;
    return beside;
}

}  // namespace corvane::ui
