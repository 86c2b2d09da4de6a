// Save as Module: the module file is made from the output box's text first, so that a
// refusal shows before any file dialog; then the file-save dialog asks where, and the
// bytes are written whole or not at all, and the user is told where they went.
#pragma once

#include <corvane/generator.h>

#include <QString>

class QWidget;

namespace corvane::ui {

// `code` is the output box's text; `options` the settings a build would read now.
// `lastFolder` is where the last module of this run went (empty before the first): the
// dialog opens there, else in the user's documents folder; a save updates it.
void SaveAsModule(QWidget* parent, const QString& code, const GenerationOptions& options,
                  QString& lastFolder);

}  // namespace corvane::ui
