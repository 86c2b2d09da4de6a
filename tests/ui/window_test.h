// The fixture of every window test: a fresh program per test, message boxes and the
// file-open dialog answered by the test, and a check that no window outlives the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/dialogs.h"
#include "main_window.h"
#include "options_dialog.h"
#include "program.h"
#include "splash_screen.h"
#include "variable_dialog.h"

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace corvane::ui::testing {

// The control called `name` inside `window`; a missing control fails the test with its
// name rather than a crash.
template <class T = QWidget>
T* Find(const QWidget* window, const QString& name) {
    if (!window) throw std::runtime_error("no window to look for " + name.toStdString() + " in");
    T* control = window->findChild<T*>(name);
    if (!control) {
        throw std::runtime_error(window->objectName().toStdString() + " has no " +
                                 name.toStdString());
    }
    return control;
}

// What the test does in one showing of the variable dialog.
struct VariableStep {
    // InInspect: the inspection's own keys leave the dialog.
    enum class Leave { Ok, Cancel, CloseBox, Enter, InInspect };

    VariableStep(QString typed = QString(), int type = -1, Leave how = Leave::Ok,
                 std::function<void(VariableDialog*)> check = nullptr)
        : name(std::move(typed)), typeOption(type), leave(how), inspect(std::move(check)) {}

    QString name;    // typed into the name box
    int typeOption;  // clicked first when not -1
    Leave leave;
    // Runs on the shown dialog after the typing, before the dialog is left.
    std::function<void(VariableDialog*)> inspect;
};

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    Program& program() { return *program_; }
    // The main window, shown as the start-up timer shows it.
    MainWindow* ShowMain();
    // The options dialog shown from the main window's Options button.
    OptionsDialog* OpenOptions();

    // Mouse input through the window system: the pointer moves there first.
    static void Click(QWidget* control, QPoint at = QPoint());
    static void MoveOver(QWidget* control, QPoint at = QPoint());
    static void ClickListRow(QListWidget* list, int row);

    // Answers the next showings of the variable dialog, one step each, and records what
    // was visible at each showing.
    void AnswerVariableDialogs(std::vector<VariableStep> steps);

    static std::string Lines(std::initializer_list<const char*> lines);
    std::string OutputText();  // what the output box holds, line ends as built

    // Answers the next question box on the screen (the real QMessageBox, for tests that
    // stop intercepting questions) once it is shown: `answer` gets it and presses keys.
    void AnswerNextQuestionBox(std::function<void(QMessageBox*)> answer);

    std::vector<forms::MessageBoxCall> messages_;
    std::vector<forms::MessageBoxCall> questions_;  // every question, answered as below
    bool questionAnswer_ = true;                    // Yes
    QString nextFileName_;
    int fileDialogs_ = 0;
    QString nextSaveName_;  // the file-save dialog's answer; empty cancels
    std::vector<forms::FileDialogCall> saveDialogs_;
    std::vector<QString> snippetsShown_;
    std::vector<bool> optionsVisibleAtVariableDialog_;
    std::size_t variableStepsLeft_ = 0;

  private:
    static void ParkPointer();
    // A point next to `at` over the same control, for approaching `at`.
    static QPoint NeighbourOf(const QWidget* control, QPoint at);
    void WatchForUnansweredDialogs();
    void AnswerQuestionBoxWhenShown(std::function<void(QMessageBox*)> answer, int attempts);
    void AnswerOneVariableDialog(std::shared_ptr<std::vector<VariableStep>> steps, std::size_t next,
                                 int attempts);
    std::unique_ptr<Program> program_;
    // Owns the queued dialog answers: a test that ends cancels whatever it left queued.
    std::unique_ptr<QObject> answerContext_;
};

// The main window shown and active, driven from the keyboard: keys go where the keyboard
// sends them, to the control holding the focus.
class MainWindowKeysTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
        txtSql_ = Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"));
        txtVBA_ = Find<QPlainTextEdit>(main_, QStringLiteral("txtVBA"));
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    QWidget* Button(int index) {
        return Find(main_, forms::ArrayName(QStringLiteral("cmd"), index));
    }

    MainWindow* main_ = nullptr;
    QPlainTextEdit* txtSql_ = nullptr;
    QPlainTextEdit* txtVBA_ = nullptr;
};

}  // namespace corvane::ui::testing
