#include "stress_run.h"

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>
#include <QToolTip>
#include <algorithm>
#include <cstdio>

#include "help_viewer.h"
#include "main_window.h"
#include "options_dialog.h"
#include "splash_screen.h"
#include "variable_dialog.h"

namespace corvane::ui::testing {

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Every key the run presses besides letters and digits. Ctrl+V is left out: it would
// paste whatever the clipboard holds, which the run does not choose.
const Key kKeys[] = {
    {Qt::Key_Return, Qt::NoModifier, "Enter"},
    {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    {Qt::Key_Escape, Qt::NoModifier, "Esc"},
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Space, Qt::NoModifier, "space"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
};

// The box's text with its line breaks as the user typed them: the document's own
// characters, block separators written as line feeds.
QString RawText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// Text inserted into a text box: every kind of line break becomes one line break.
QString AsInserted(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

QString WithCrLf(QString text) {
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Types `text` one key at a time; letters outside ASCII arrive as the keyboard sends
// them, with their own text.
void TypeKeys(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, static_cast<char>(c.unicode()));
        } else {
            const QChar upper = c.toUpper();
            const auto key =
                upper.unicode() < 0x100 ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, target, key, QString(c), Qt::NoModifier);
        }
    }
}

std::string Shortened(const QString& text) {
    constexpr int kShown = 60;
    QString shown = text.left(kShown);
    shown.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    shown.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    std::string result = '"' + shown.toStdString() + '"';
    if (text.size() > kShown) result += "... (" + std::to_string(text.size()) + " chars)";
    return result;
}

}  // namespace

void ActionLog::Add(std::string line) {
    static const QByteArray everyLine = qgetenv("CORVANE_STRESS_LOG");
    if (everyLine == "1") std::fprintf(stderr, "%s\n", line.c_str());
    lines_[next_] = std::move(line);
    next_ = (next_ + 1) % kLines;
    count_ = std::min(count_ + 1, kLines);
}

std::string ActionLog::Tail() const {
    std::string tail;
    for (std::size_t i = 0; i < count_; ++i) {
        tail += "  " + lines_[(next_ + kLines - count_ + i) % kLines] + '\n';
    }
    return tail;
}

void ActionLog::WriteTail(int fd) const {
    for (std::size_t i = 0; i < count_; ++i) {
        const std::string& line = lines_[(next_ + kLines - count_ + i) % kLines];
        [[maybe_unused]] ssize_t written = ::write(fd, "  ", 2);
        written = ::write(fd, line.data(), line.size());
        written = ::write(fd, "\n", 1);
    }
}

StressRun::StressRun(std::uint64_t seed, int actions, const QString& corpusFolder)
    : random_(seed), input_(random_, corpusFolder), budget_(actions) {
    forms::InterceptMessageBoxes([this](const forms::MessageBoxCall& call) {
        messages_.push_back(call);
        ++counts_.messages;
    });
    // A close path asked whether to drop the typed work is answered Yes: it ends the program.
    forms::InterceptQuestions([this](const forms::MessageBoxCall&) {
        ++counts_.messages;
        return true;
    });
    forms::InterceptFileDialogs([this](const forms::FileDialogCall&) { return input_.FileName(); });
    // Save as Module is cancelled: a stress run writes no files.
    forms::InterceptFileSaveDialogs([](const forms::FileDialogCall&) { return QString(); });
    // Modal dialogs run their own event loop inside the action that opened them; this
    // timer answers them from within that loop, one action per turn.
    modalDriver_.setInterval(0);
    connect(&modalDriver_, &QTimer::timeout, this, &StressRun::DriveModal);
}

StressRun::~StressRun() {
    modalDriver_.stop();
    program_.reset();
    QToolTip::hideText();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    forms::InterceptMessageBoxes(nullptr);
    forms::InterceptQuestions(nullptr);
    forms::InterceptFileDialogs(nullptr);
    forms::InterceptFileSaveDialogs(nullptr);
}

void StressRun::Run() {
    StartProgram();
    modalDriver_.start();
    while (counts_.actions < budget_ && failure_.empty()) {
        TopLevelAction();
        if (program_->hasEnded()) {
            FinishProgram();
            if (failure_.empty()) StartProgram();
        }
    }
    if (failure_.empty() && counts_.variableDialogs == 0) OpenAVariableDialog();
    modalDriver_.stop();
    EndProgram();
}

// The run is over, or goes on in a fresh program: ending this one is the test's own doing.
void StressRun::EndProgram() {
    disconnect(program_.get(), nullptr, this, nullptr);
    if (!program_->hasEnded()) program_->End();
    FinishProgram();
}

// Some seeds never happen on a build that asks for a name, so a run that saw no
// variable dialog builds once in a fresh program that does, as a user sets it up: the
// options dialog from the menu, Choose Variable Name, Apply, a query with a
// placeholder pasted, Build.
void StressRun::OpenAVariableDialog() {
    EndProgram();
    if (!failure_.empty()) return;
    StartProgram(true);
    MainWindow* main = program_->LoadedMainWindow();
    if (!main) return;
    auto* options = main->findChild<QAction*>(QStringLiteral("Options"));
    Act("menu entry Options, to ask for a name", [options](Context&) { options->trigger(); });
    OptionsDialog* dialog = program_->LoadedOptionsDialog();
    if (!dialog || !dialog->isVisible()) return Fail("Options showed no options dialog");
    auto* chooseNames = dialog->findChild<QCheckBox*>(QStringLiteral("chkVarName"));
    if (!chooseNames->isChecked()) {
        Act("click chkVarName",
            [chooseNames](Context&) { QTest::mouseClick(chooseNames, Qt::LeftButton); });
    }
    QWidget* apply = dialog->findChild<QWidget*>(QStringLiteral("cmd(0)"));
    Act("click cmd(0) of frmOptions",
        [apply](Context&) { QTest::mouseClick(apply, Qt::LeftButton); });
    auto* box = main->findChild<QPlainTextEdit*>(QStringLiteral("txtSql"));
    const QString sql = QStringLiteral("SELECT * FROM t WHERE a=\"aaaa\";");
    Act("paste " + Shortened(sql) + " into txtSql", [&](Context& context) {
        context.sqlTyping = true;
        context.hasExpectedSql = true;
        context.expectedSql = sql;
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        box->selectAll();
        box->insertPlainText(sql);
    });
    QWidget* build = main->buttons()[MainWindow::kBuild];
    Act("click cmd(3)", [build](Context&) { QTest::mouseClick(build, Qt::LeftButton); });
    if (counts_.variableDialogs == 0)
        Fail("a build that asks for a name opened no variable dialog");
}

void StressRun::StartProgram(bool atMainWindow) {
    program_ = std::make_unique<Program>();
    ++counts_.programs;
    connect(program_.get(), &Program::ended, this, [this] {
        if (context_) {
            context_->ended = true;
        } else {
            Fail("the program ended outside any user action");
        }
    });
    if (!atMainWindow && input_.Chance(20)) {
        log_.Add("start a program at its start-up screen");
        program_->Start();
        if (!QTest::qWaitForWindowExposed(program_->LoadedSplash())) Fail("no start-up screen");
    } else {
        log_.Add("start a program at its main window");
        program_->ShowMainWindow();
        if (!QTest::qWaitForWindowExposed(program_->LoadedMainWindow())) Fail("no main window");
    }
    WatchNewWindows();
}

void StressRun::FinishProgram() {
    if (program_->LoadedMainWindow() || program_->LoadedOptionsDialog() ||
        program_->LoadedVariableDialog() || program_->LoadedSplash() ||
        program_->LoadedHelpViewer()) {
        Fail("a window is still loaded after the program ended");
    }
    program_.reset();
    QToolTip::hideText();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel")) continue;
        Fail("a window outlived its program: " + Describe(window));
    }
}

void StressRun::WatchNewWindows() {
    MainWindow* main = program_->LoadedMainWindow();
    if (!main || main == watchedMain_) return;
    watchedMain_ = main;
    const forms::ButtonArray& buttons = main->buttons();
    connect(buttons[MainWindow::kClear], &QPushButton::clicked, this, [this] {
        if (context_) context_->clearPressed = true;
    });
    connect(buttons[MainWindow::kBuild], &QPushButton::clicked, this, [this] { ++counts_.builds; });
}

void StressRun::Act(const std::string& description, const std::function<void(Context&)>& action) {
    ++counts_.actions;
    log_.Add("#" + std::to_string(counts_.actions) + " " + description);
    WatchNewWindows();
    Context context;
    context.sqlBefore = CurrentSql();
    Context* outer = context_;
    context_ = &context;
    action(context);
    QCoreApplication::processEvents();
    context_ = outer;
    if (!program_->hasEnded()) WatchNewWindows();
    Check(context);
}

void StressRun::Check(const Context& context) {
    for (; messagesSeen_ < messages_.size(); ++messagesSeen_) {
        const forms::MessageBoxCall& call = messages_[messagesSeen_];
        if (call.title != QStringLiteral("Error") || call.icon != QMessageBox::Critical) {
            Fail("a message box titled " + Shortened(call.title) + ": " + Shortened(call.text));
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (qobject_cast<QMessageBox*>(window) || qobject_cast<QFileDialog*>(window) ||
            (qobject_cast<QDialog*>(window) && !qobject_cast<VariableDialog*>(window))) {
            Fail("a dialog the program does not own appeared: " + Describe(window));
        }
    }
    if (context.ended && !context.mayEnd) Fail("the program ended by no close path of its own");
    if (context.mustEnd && !context.ended) Fail("a close path left the program running");
    if (context.ended || program_->hasEnded()) return;

    const QString now = CurrentSql();
    if (context.hasExpectedSql && now != context.expectedSql) {
        Fail("the SQL box holds " + Shortened(now) + " instead of the typed " +
             Shortened(context.expectedSql));
    } else if (now != context.sqlBefore && !context.sqlTyping &&
               !(context.clearPressed && now.isEmpty())) {
        Fail("the SQL box changed from " + Shortened(context.sqlBefore) + " to " + Shortened(now) +
             " without typing or Clear");
    }
    if (context.clearPressed && !now.isEmpty()) Fail("Clear left text in the SQL box");

    const MainWindow* main = program_->LoadedMainWindow();
    const SplashScreen* splash = program_->LoadedSplash();
    if (!(main && main->isVisible()) && !(splash && splash->isVisible())) {
        Fail("the running program shows neither its main window nor its start-up screen");
    }
}

void StressRun::Fail(const std::string& what) {
    if (failure_.empty()) failure_ = what;
}

void StressRun::TopLevelAction() {
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        PopupAction(popup);
        return;
    }
    std::vector<QWidget*> windows;
    for (QWidget* window : std::initializer_list<QWidget*>{
             program_->LoadedMainWindow(), program_->LoadedOptionsDialog(),
             program_->LoadedSplash(), program_->LoadedHelpViewer()}) {
        if (window && window->isVisible()) windows.push_back(window);
    }
    if (windows.empty()) {
        Fail("no window left to act on while the program runs");
        return;
    }
    WindowAction(
        windows[static_cast<std::size_t>(input_.Uniform(0, static_cast<int>(windows.size()) - 1))]);
}

void StressRun::WindowAction(QWidget* window) {
    auto* main = qobject_cast<MainWindow*>(window);
    const bool startUpScreen = qobject_cast<SplashScreen*>(window) && !program_->LoadedMainWindow();
    const int roll = input_.Uniform(0, 99);
    if (roll < 40) {
        ClickSomewhere(window);
    } else if (roll < 62) {
        PressKey(window);
    } else if (roll < 74) {
        MoveSomewhere(window);
    } else if (roll < 85 && main) {
        PasteOrTypeSql(main);
    } else if (roll < 90 && main) {
        UseMenu(main);
    } else if (roll < 93) {
        CloseBox(window);
    } else if (roll < 97 && startUpScreen) {
        WaitForStartUpTimer();
    } else if (roll < 97) {
        const int ms = input_.Uniform(0, 20);
        Act("wait " + std::to_string(ms) + " ms", [ms](Context&) { QTest::qWait(ms); });
    } else {
        ClickSomewhere(window);
    }
}

QWidget* StressRun::RandomControl(QWidget* window) {
    std::vector<QWidget*> controls{window};
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isVisible() && child->isEnabled() && child->window() == window &&
            !child->visibleRegion().isEmpty()) {
            controls.push_back(child);
        }
    }
    return controls[static_cast<std::size_t>(
        input_.Uniform(0, static_cast<int>(controls.size()) - 1))];
}

QPoint StressRun::RandomPointIn(QWidget* control) {
    QRect area = control->visibleRegion().boundingRect();
    if (area.isEmpty()) area = control->rect();
    return {input_.Uniform(area.left(), area.right()), input_.Uniform(area.top(), area.bottom())};
}

QWidget* StressRun::FavouredControl(QWidget* window) {
    const char* name = nullptr;
    if (qobject_cast<OptionsDialog*>(window)) {
        auto* chooseNames = window->findChild<QCheckBox*>(QStringLiteral("chkVarName"));
        static const char* const kNames[] = {"chkVarDim", "chkVarInsert", "cmd(0)", "cmd(1)"};
        name = chooseNames && !chooseNames->isChecked() && input_.Chance(70)
                   ? "chkVarName"
                   : kNames[input_.Uniform(0, 3)];
    } else if (qobject_cast<MainWindow*>(window)) {
        name = input_.Chance(60) ? "cmd(3)" : "cmd(0)";
    }
    if (!name) return nullptr;
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(name));
    return control && control->isVisible() && control->isEnabled() ? control : nullptr;
}

void StressRun::ClickSomewhere(QWidget* window) {
    QWidget* control = nullptr;
    QPoint at;
    QWidget* hit = nullptr;
    for (int attempt = 0; attempt < 4; ++attempt) {
        control = RandomControl(window);
        // The controls that lead to builds and variable dialogs are favoured, or a run
        // would see few of them.
        if (input_.Chance(25)) {
            if (QWidget* favoured = FavouredControl(window)) control = favoured;
        }
        at = RandomPointIn(control);
        hit = window->childAt(control->mapTo(window, at));
        if (!hit) hit = window;
        // Close ends the program, and a run that ends it too often sees little else.
        if (!IsMainClose(hit) || input_.Chance(25)) break;
    }
    const bool closes = IsMainClose(hit);
    Act("click " + Describe(hit), [&](Context& context) {
        context.mayEnd = context.mustEnd = closes;
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    });
}

void StressRun::PressKey(QWidget* window) {
    QWidget* target = window->focusWidget();
    if (!target || !target->isVisible()) target = window;
    const int roll = input_.Uniform(0, 99);
    Key key{Qt::Key_unknown, Qt::NoModifier, ""};
    char letter = 0;
    if (roll < 45) {
        key = kKeys[input_.Uniform(0, static_cast<int>(std::size(kKeys)) - 1)];
    } else {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        letter = kLetters[input_.Uniform(0, static_cast<int>(sizeof kLetters) - 2)];
        // Access keys: Alt with a letter of a caption.
        if (roll < 75) key.modifiers = Qt::AltModifier;
    }
    std::string name = letter ? (key.modifiers ? "Alt+" : "") + std::string(1, letter) : key.name;
    auto* main = program_->LoadedMainWindow();
    const bool intoSql = main && (target == main->findChild<QWidget*>(QStringLiteral("txtSql")));
    const bool onClose = IsMainClose(target);
    Act("key " + name + " on " + Describe(target), [&](Context& context) {
        context.sqlTyping = intoSql;
        context.mayEnd = onClose;
        context.mustEnd = onClose && key.key == Qt::Key_Space;
        window->activateWindow();
        if (letter) {
            QTest::keyClick(target, letter, key.modifiers);
        } else {
            QTest::keyClick(target, key.key, key.modifiers);
        }
    });
}

void StressRun::MoveSomewhere(QWidget* window) {
    QWidget* control = RandomControl(window);
    const QPoint at = RandomPointIn(control);
    Act("move over " + Describe(control), [&](Context&) { QTest::mouseMove(control, at); });
}

void StressRun::PasteOrTypeSql(MainWindow* main) {
    auto* box = main->findChild<QPlainTextEdit*>(QStringLiteral("txtSql"));
    const bool paste = input_.Chance(60);
    const QString text = paste ? input_.PastedSql() : input_.TypedText();
    const bool clickFirst = main->focusWidget() != box || input_.Chance(30);
    const bool replaceAll = input_.Chance(40);
    const QPoint at = RandomPointIn(box->viewport());
    Act(std::string(replaceAll ? "select all, then " : "") + (paste ? "paste " : "type ") +
            Shortened(text) + " into txtSql",
        [&](Context& context) {
            if (clickFirst) QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            if (replaceAll) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            const QTextCursor cursor = box->textCursor();
            const QString before = RawText(box);
            context.sqlTyping = true;
            context.hasExpectedSql = true;
            context.expectedSql = WithCrLf(before.left(cursor.selectionStart()) + AsInserted(text) +
                                           before.mid(cursor.selectionEnd()));
            if (paste) {
                box->insertPlainText(text);
            } else {
                TypeKeys(box, text);
            }
        });
}

void StressRun::UseMenu(MainWindow* main) {
    static const char* const kEntries[] = {"Options", "mnuIndex", "mnuAbout"};
    if (input_.Chance(50)) {
        const char* entry = kEntries[input_.Uniform(0, 2)];
        auto* action = main->findChild<QAction*>(QString::fromLatin1(entry));
        Act(std::string("menu entry ") + entry, [action](Context&) { action->trigger(); });
        return;
    }
    QMenuBar* bar = main->menuBar();
    const QList<QAction*> entries = bar->actions();
    QAction* entry = entries[input_.Uniform(0, static_cast<int>(entries.size()) - 1)];
    const QPoint at = bar->actionGeometry(entry).center();
    Act("click menu bar " + entry->text().toStdString(),
        [&](Context&) { QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at); });
}

void StressRun::PopupAction(QMenu* popup) {
    std::vector<QAction*> entries;
    for (QAction* entry : popup->actions()) {
        if (entry->isVisible() && entry->isEnabled() && !entry->isSeparator())
            entries.push_back(entry);
    }
    const int roll = input_.Uniform(0, 99);
    if (roll < 50 && !entries.empty()) {
        QAction* entry = entries[static_cast<std::size_t>(
            input_.Uniform(0, static_cast<int>(entries.size()) - 1))];
        const QPoint at = popup->actionGeometry(entry).center();
        Act("click menu entry " + entry->text().toStdString(),
            [&](Context&) { QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, at); });
    } else if (roll < 80) {
        Act("key Esc on the open menu", [&](Context&) { QTest::keyClick(popup, Qt::Key_Escape); });
    } else {
        Act("close the open menu", [&](Context&) { popup->close(); });
    }
}

void StressRun::CloseBox(QWidget* window) {
    const bool isMain = qobject_cast<MainWindow*>(window) != nullptr;
    // As with the Close button, the close boxes that end the program or forget the
    // options are used sparingly, or a run would see little else.
    const bool costly = isMain || qobject_cast<OptionsDialog*>(window);
    if (costly && !input_.Chance(30)) {
        MoveSomewhere(window);
        return;
    }
    const bool ends =
        isMain || (qobject_cast<SplashScreen*>(window) && !program_->LoadedMainWindow());
    Act("close box of " + Describe(window), [&](Context& context) {
        context.mayEnd = context.mustEnd = ends;
        window->close();
    });
}

void StressRun::WaitForStartUpTimer() {
    Act("wait for the start-up timer", [this](Context&) {
        QTest::qWait(SplashScreen::kStartDelayMs + 50);
        if (!program_->LoadedMainWindow() || program_->LoadedSplash()) {
            Fail("the start-up screen did not give way to the main window");
        }
    });
}

void StressRun::DriveModal() {
    if (driving_) return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    driving_ = true;
    if (auto* dialog = qobject_cast<VariableDialog*>(modal)) {
        QPointer<VariableDialog> guard(dialog);
        if (modalStepsLeft_ < 0) {
            ++counts_.variableDialogs;
            const bool more = failure_.empty() && counts_.actions < budget_;
            modalStepsLeft_ = more ? input_.Uniform(0, 6) : 0;
        }
        if (modalStepsLeft_ > 0) {
            --modalStepsLeft_;
            VariableDialogAction(dialog);
        } else {
            LeaveVariableDialog(dialog);
        }
        if (!guard || !guard->isVisible()) modalStepsLeft_ = -1;
    } else {
        Fail("a modal window the program does not own: " + Describe(modal));
        if (auto* other = qobject_cast<QDialog*>(modal)) {
            other->reject();
        } else {
            modal->close();
        }
    }
    driving_ = false;
}

void StressRun::VariableDialogAction(VariableDialog* dialog) {
    const int roll = input_.Uniform(0, 99);
    if (roll < 35) {
        ClickSomewhere(dialog);
    } else if (roll < 60) {
        PressKey(dialog);
    } else if (roll < 72) {
        MoveSomewhere(dialog);
    } else if (roll < 92) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtVar"));
        const QString typed = input_.Name();
        Act("type " + Shortened(typed) + " into txtVar", [&](Context&) { TypeKeys(name, typed); });
    } else {
        CloseBox(dialog);
    }
}

void StressRun::LeaveVariableDialog(VariableDialog* dialog) {
    QPointer<VariableDialog> guard(dialog);
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("txtVar"));
    QWidget* ok = dialog->findChild<QWidget*>(QStringLiteral("cmd(0)"));
    QWidget* cancel = dialog->findChild<QWidget*>(QStringLiteral("cmd(1)"));
    const QString valid = QStringLiteral("v%1").arg(input_.Uniform(0, 999));
    switch (input_.Uniform(0, 3)) {
        case 0:
            Act("name " + valid.toStdString() + ", then OK", [&](Context&) {
                QTest::mouseClick(name, Qt::LeftButton);
                name->selectAll();
                TypeKeys(name, valid);
                QTest::mouseClick(ok, Qt::LeftButton);
            });
            break;
        case 1:
            Act("name " + valid.toStdString() + ", then Enter", [&](Context&) {
                QTest::mouseClick(name, Qt::LeftButton);
                name->selectAll();
                TypeKeys(name, valid);
                QTest::keyClick(name, Qt::Key_Return);
            });
            break;
        case 2:
            Act("click Cancel of frmVar",
                [&](Context&) { QTest::mouseClick(cancel, Qt::LeftButton); });
            break;
        default:
            CloseBox(dialog);
            break;
    }
    if (guard && guard->isVisible()) {
        Fail("the variable dialog stayed open after a way out of it");
        guard->reject();
    }
}

QString StressRun::CurrentSql() const {
    const MainWindow* main = program_ ? program_->LoadedMainWindow() : nullptr;
    return main ? main->sqlText() : QString();
}

bool StressRun::IsMainClose(const QWidget* control) const {
    const MainWindow* main = program_->LoadedMainWindow();
    return main && control == main->buttons()[MainWindow::kClose];
}

std::string StressRun::Describe(const QWidget* control) const {
    std::string path;
    for (const QWidget* part = control; part; part = part->parentWidget()) {
        const QString name = part->objectName();
        const std::string piece =
            name.isEmpty() ? std::string(part->metaObject()->className()) : name.toStdString();
        path = path.empty() ? piece : piece + "/" + path;
        if (part->isWindow()) break;
    }
    return path;
}

}  // namespace corvane::ui::testing
