#include "window_test.h"

#include <QCursor>
#include <QScreen>
#include <QTimer>

namespace corvane::ui::testing {
namespace {

// Notes whether a pointer move reached `control` or one of its children.
class MoveWatch : public QObject {
  public:
    explicit MoveWatch(const QWidget* control) : control_(control) {
        qApp->installEventFilter(this);
    }
    bool arrived() const { return arrived_; }

  protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            auto* widget = qobject_cast<QWidget*>(receiver);
            if (widget && (widget == control_ || control_->isAncestorOf(widget))) arrived_ = true;
        }
        return false;
    }

  private:
    const QWidget* control_;
    bool arrived_ = false;
};

}  // namespace

void WindowTest::SetUp() {
    messages_.clear();
    forms::InterceptMessageBoxes(
        [this](const forms::MessageBoxCall& call) { messages_.push_back(call); });
    forms::InterceptQuestions([this](const forms::MessageBoxCall& call) {
        questions_.push_back(call);
        return questionAnswer_;
    });
    forms::InterceptFileDialogs([this](const forms::FileDialogCall&) {
        ++fileDialogs_;
        return nextFileName_;
    });
    forms::InterceptFileSaveDialogs([this](const forms::FileDialogCall& call) {
        saveDialogs_.push_back(call);
        return nextSaveName_;
    });
    ParkPointer();
    program_ = std::make_unique<Program>();
    answerContext_ = std::make_unique<QObject>();
}

void WindowTest::ParkPointer() {
    // The pointer stays where the last test left it, inside where the next test's window
    // opens, which would have that window see the pointer before the test moves it. Every
    // test starts with the pointer in a corner of the screen, away from the centred windows.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint corner = screen.bottomRight() - QPoint(1, 1);
    if (QCursor::pos() != corner) QCursor::setPos(corner);
    QCoreApplication::processEvents();
}

void WindowTest::TearDown() {
    answerContext_.reset();
    program_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList stray;
    for (QWidget* window : QApplication::topLevelWidgets()) stray << window->objectName();
    EXPECT_TRUE(stray.isEmpty()) << "windows left behind: " << stray.join(", ").toStdString();
    forms::InterceptMessageBoxes(nullptr);
    forms::InterceptQuestions(nullptr);
    forms::InterceptFileDialogs(nullptr);
    forms::InterceptFileSaveDialogs(nullptr);
    EXPECT_EQ(variableStepsLeft_, 0u) << "variable dialogs expected but never shown";
}

MainWindow* WindowTest::ShowMain() {
    program_->ShowMainWindow();
    MainWindow* window = program_->LoadedMainWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
}

OptionsDialog* WindowTest::OpenOptions() {
    MainWindow* main = program_->LoadedMainWindow();
    if (!main) main = ShowMain();
    Click(Find(main, QStringLiteral("cmd(0)")));
    OptionsDialog* options = program_->LoadedOptionsDialog();
    EXPECT_TRUE(options && options->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(options));
    return options;
}

void WindowTest::Click(QWidget* control, QPoint at) {
    if (at.isNull()) at = control->rect().center();
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowTest::MoveOver(QWidget* control, QPoint at) {
    if (at.isNull()) at = control->rect().center();
    // The pointer reaches its point from a neighbouring one, as a hand moves it. Qt's
    // Windows platform drops a move to the point of the last move it saw (it takes such a
    // move for the one Windows sends when a window opens under a resting pointer), so a
    // jump straight to where an earlier window had the pointer would send nothing.
    QTest::mouseMove(control, NeighbourOf(control, at));
    MoveWatch watch(control);
    QTest::mouseMove(control, at);
    // Under Wine the move comes back later, through the X server and Wine's own server.
    // A move that never arrives shows in the test's own checks of what hovering did.
    static_cast<void>(QTest::qWaitFor([&watch] { return watch.arrived(); }, 2000));
}

QPoint WindowTest::NeighbourOf(const QWidget* control, QPoint at) {
    for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
        const QPoint next = at + step;
        if (control->rect().contains(next) && control->childAt(next) == control->childAt(at))
            return next;
    }
    return at;
}

void WindowTest::ClickListRow(QListWidget* list, int row) {
    const QRect place = list->visualItemRect(list->item(row));
    Click(list->viewport(), place.center());
}

void WindowTest::AnswerVariableDialogs(std::vector<VariableStep> steps) {
    variableStepsLeft_ = steps.size();
    auto shared = std::make_shared<std::vector<VariableStep>>(std::move(steps));
    QTimer::singleShot(0, answerContext_.get(),
                       [this, shared] { AnswerOneVariableDialog(shared, 0, 0); });
}

void WindowTest::AnswerOneVariableDialog(std::shared_ptr<std::vector<VariableStep>> steps,
                                         std::size_t next, int attempts) {
    auto* dialog = qobject_cast<VariableDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) {
        // The build has not reached the next dialog yet; a build that never does leaves
        // the remaining steps counted, and TearDown reports them.
        if (attempts < 200) {
            QTimer::singleShot(0, answerContext_.get(),
                               [=, this] { AnswerOneVariableDialog(steps, next, attempts + 1); });
        }
        return;
    }
    const VariableStep& step = (*steps)[next];
    snippetsShown_.push_back(Find<QLabel>(dialog, QStringLiteral("lblField"))->text());
    OptionsDialog* options = program_->LoadedOptionsDialog();
    optionsVisibleAtVariableDialog_.push_back(options && options->isVisible());
    if (step.typeOption >= 0) {
        Click(Find(dialog, forms::ArrayName(QStringLiteral("Option1"), step.typeOption)));
    }
    QTest::keyClicks(Find(dialog, QStringLiteral("txtVar")), step.name);
    if (step.inspect) step.inspect(dialog);
    --variableStepsLeft_;
    if (next + 1 == steps->size()) WatchForUnansweredDialogs();
    if (next + 1 < steps->size()) {
        QTimer::singleShot(0, answerContext_.get(),
                           [=, this] { AnswerOneVariableDialog(steps, next + 1, 0); });
    }
    switch (step.leave) {
        case VariableStep::Leave::Ok:
            Click(Find(dialog, QStringLiteral("cmd(0)")));
            break;
        case VariableStep::Leave::Cancel:
            Click(Find(dialog, QStringLiteral("cmd(1)")));
            break;
        case VariableStep::Leave::CloseBox:
            dialog->close();
            break;
        case VariableStep::Leave::Enter:
            QTest::keyClick(Find(dialog, QStringLiteral("txtVar")), Qt::Key_Return);
            break;
        case VariableStep::Leave::InInspect:
            break;
    }
}

void WindowTest::AnswerNextQuestionBox(std::function<void(QMessageBox*)> answer) {
    QTimer::singleShot(0, answerContext_.get(),
                       [this, answer] { AnswerQuestionBoxWhenShown(answer, 0); });
}

void WindowTest::AnswerQuestionBoxWhenShown(std::function<void(QMessageBox*)> answer,
                                            int attempts) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        if (attempts < 200) {
            QTimer::singleShot(10, answerContext_.get(), [this, answer, attempts] {
                AnswerQuestionBoxWhenShown(answer, attempts + 1);
            });
        }
        return;
    }
    answer(box);
}

void WindowTest::WatchForUnansweredDialogs() {
    // A dialog that no step answers would wait forever; end it as the close box would.
    QTimer::singleShot(2000, answerContext_.get(), [this] {
        if (auto* dialog = qobject_cast<VariableDialog*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a variable dialog was shown that no step answers";
            dialog->reject();
            WatchForUnansweredDialogs();
        }
    });
}

std::string WindowTest::Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text.append(line).append("\r\n");
    return text;
}

std::string WindowTest::OutputText() {
    return program_->mainWindow()->OutputForClipboard().toStdString();
}

}  // namespace corvane::ui::testing
