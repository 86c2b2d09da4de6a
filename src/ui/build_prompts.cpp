#include "build_prompts.h"

#include <QApplication>

#include "control_rows.h"
#include "forms/dialogs.h"
#include "program.h"
#include "variable_dialog.h"

namespace corvane::ui {

void WindowPrompts::ShowError(const std::string& message) {
    ShowErrorMessage(QApplication::activeWindow(), QString::fromStdString(message));
}

VariableAnswer WindowPrompts::AskVariable(const std::string& snippet) {
    return program_.variableDialog()->Ask(QString::fromStdString(snippet));
}

VariableAnswer WindowPrompts::AskNewVariable(const std::string& snippet,
                                             const DeclaredNames& declared) {
    return program_.variableDialog()->Ask(QString::fromStdString(snippet), &declared);
}

}  // namespace corvane::ui
