// Nothing typed is lost to one stray key or gesture: quitting with work asks first,
// focus coming back from outside keeps the caret, Clear is taken back in both boxes,
// Code to SQL keeps its text, and Alt with a letter of no access key types nothing.
#include <QAbstractButton>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

#include "code_to_sql_window.h"
#include "help_viewer.h"
#include "more_options_window.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// The ways of ending the program from the main window.
enum class Quit { ExitClick, ExitByKeyboard, CloseBox };

class KeepingWorkTest : public MainWindowKeysTest {
  protected:
    void QuitBy(Quit how) {
        QWidget* exitButton = Button(MainWindow::kClose);
        switch (how) {
            case Quit::ExitClick:
                Click(exitButton);
                return;
            case Quit::ExitByKeyboard:
                Click(txtVBA_->viewport());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), exitButton);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                return;
            case Quit::CloseBox:
                main_->windowHandle()->close();
                return;
        }
    }
};

const QString kQuery = QStringLiteral("SELECT a FROM t;");

const struct {
    const char* what;
    Quit how;
} kQuitPaths[] = {
    {"EXIT clicked", Quit::ExitClick},
    {"Tab from the output box to EXIT, Enter", Quit::ExitByKeyboard},
    {"the close box (the window system's close, as Alt+F4)", Quit::CloseBox},
};

TEST_F(KeepingWorkTest, QuittingWithNothingTypedEndsAtOnceAndWithWorkAsksFirst) {
    const struct {
        const char* what;
        const char* query;     // typed into the SQL box
        const char* typedOut;  // typed into the output box after a build
        bool answer;           // Yes
        bool asks;
        bool ends;
    } cases[] = {
        {"nothing typed", "", "", false, false, true},
        {"a query, No", "SELECT a FROM t;", "", false, true, false},
        {"a query, Yes", "SELECT a FROM t;", "", true, true, true},
        {"an edited output, the query gone, No", "", "' mine", false, true, false},
    };
    for (const auto& path : kQuitPaths) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(path.what) + ", " + c.what);
            txtVBA_->clear();
            txtVBA_->document()->setModified(false);
            program().session().mainForm() = model::MainStartState();
            txtSql_->setPlainText(QString::fromLatin1(c.query));
            if (*c.typedOut != '\0') {
                Click(txtVBA_->viewport());
                Type(QString::fromLatin1(c.typedOut));
            }
            questions_.clear();
            questionAnswer_ = c.answer;
            QuitBy(path.how);
            ASSERT_EQ(questions_.size(), c.asks ? 1u : 0u);
            if (c.asks) {
                EXPECT_EQ(questions_[0].title, QStringLiteral("Corvane"));
                EXPECT_EQ(questions_[0].text,
                          QStringLiteral("Discard the query and the generated code and quit?"));
                EXPECT_EQ(questions_[0].icon, QMessageBox::Question);
            }
            EXPECT_EQ(program().hasEnded(), c.ends);
            if (program().hasEnded()) {
                // The program ended: the next case starts again with a fresh one.
                TearDown();
                SetUp();
                continue;
            }
            EXPECT_TRUE(main_->isVisible());
            EXPECT_EQ(txtSql_->toPlainText(), QString::fromLatin1(c.query));
            EXPECT_EQ(txtVBA_->toPlainText(), QString::fromLatin1(c.typedOut));
        }
    }
}

TEST_F(KeepingWorkTest, TheQuitQuestionKeepsTheWorkOnEnterAndEscAndQuitsOnYes) {
    forms::InterceptQuestions(nullptr);  // the real question box, answered by keys
    Type(kQuery);
    Press(Qt::Key_Tab);
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Button(MainWindow::kClose));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        bool shown = false;
        AnswerNextQuestionBox([&](QMessageBox* box) {
            shown = true;
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Corvane"));
            EXPECT_EQ(box->text(),
                      QStringLiteral("Discard the query and the generated code and quit?"));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            QTest::keyClick(box, key);
        });
        Press(Qt::Key_Return);  // on EXIT
        EXPECT_TRUE(shown);
        EXPECT_FALSE(program().hasEnded());
        EXPECT_EQ(txtSql_->toPlainText(), kQuery);
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return QApplication::focusWidget() == Button(MainWindow::kClose);
        })) << "the focus is back where it was";
    }
    AnswerNextQuestionBox([](QMessageBox* box) { Click(box->button(QMessageBox::Yes)); });
    Press(Qt::Key_Return);
    EXPECT_TRUE(program().hasEnded());
}

TEST_F(KeepingWorkTest, FocusComingBackFromOutsideKeepsTheCaretWhereTheUserLeftIt) {
    QWidget other;
    other.setObjectName(QStringLiteral("anotherProgram"));
    other.resize(200, 100);
    const struct {
        const char* what;
        std::function<void()> leaveAndComeBack;
    } cases[] = {
        {"another window activated and this one again (Alt+Tab, a title-bar click)",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             other.hide();
             main_->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
         }},
        {"the File menu opened by its access key and closed with Esc",
         [&] {
             Press(Qt::Key_F, Qt::AltModifier);
             auto* file = Find<QMenu>(main_, QStringLiteral("mnuFile"));
             ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
             QTest::keyClick(file, Qt::Key_Escape);
             if (QApplication::focusWidget() != txtSql_) Press(Qt::Key_Escape);  // the bar
         }},
        {"a click into the box at the caret's place",
         [&] {
             Click(Button(MainWindow::kBuild));
             const QRect caret = txtSql_->cursorRect();
             Click(txtSql_->viewport(), caret.center());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        txtSql_->setPlainText(kQuery);
        txtVBA_->setFocus(Qt::MouseFocusReason);
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(txtSql_->textCursor().hasSelection()) << "Tab into the box selects it";
        Press(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 6; ++i) Press(Qt::Key_Right);
        c.leaveAndComeBack();
        ASSERT_EQ(QApplication::focusWidget(), txtSql_);
        EXPECT_FALSE(txtSql_->textCursor().hasSelection());
        Type(QStringLiteral("*,"));
        EXPECT_EQ(txtSql_->toPlainText(), QStringLiteral("SELECT*, a FROM t;"));
    }
}

TEST_F(KeepingWorkTest, AltWithALetterOfNoAccessKeyTypesNothing) {
    program().ShowCodeToSql();
    MoreOptionsWindow* more = [this] {
        program().ShowMoreOptions();
        return program().LoadedMoreOptions();
    }();
    const std::vector<QWidget*> boxes = {
        txtSql_, txtVBA_, Find(program().LoadedCodeToSql(), QStringLiteral("txtCode")),
        Find(more, QStringLiteral("txtModuleName"))};
    for (QWidget* box : boxes) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
        box->setFocus(Qt::MouseFocusReason);
        Type(QStringLiteral("ab"));
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_J}) QTest::keyClick(box, key, Qt::AltModifier);
        Type(QStringLiteral("c"));
        const QString text = qobject_cast<QLineEdit*>(box)
                                 ? qobject_cast<QLineEdit*>(box)->text()
                                 : qobject_cast<QPlainTextEdit*>(box)->toPlainText();
        EXPECT_EQ(text, QStringLiteral("abc"));
    }
}

TEST_F(KeepingWorkTest, ClosingCodeToSqlKeepsItsTextForTheNextOpening) {
    const QString code = QStringLiteral("sSQL = \"SELECT a FROM t;\"\n");
    const struct {
        const char* what;
        std::function<void(CodeToSqlWindow*)> close;
    } cases[] = {
        {"its close box", [](CodeToSqlWindow* window) { window->close(); }},
        {"Esc", [](CodeToSqlWindow* window) { QTest::keyClick(window, Qt::Key_Escape); }},
        {"its Close button",
         [](CodeToSqlWindow* window) { Click(Find(window, QStringLiteral("cmd(1)"))); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        program().ShowCodeToSql();
        CodeToSqlWindow* window = program().LoadedCodeToSql();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* box = Find<QPlainTextEdit>(window, QStringLiteral("txtCode"));
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QApplication::clipboard()->setText(code);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        Click(Find(window, QStringLiteral("cmd(0)")));
        c.close(window);
        ASSERT_FALSE(window->isVisible());
        program().ShowCodeToSql();
        window = program().LoadedCodeToSql();
        EXPECT_EQ(Find<QPlainTextEdit>(window, QStringLiteral("txtCode"))->toPlainText(), code);
        EXPECT_EQ(Find<QPlainTextEdit>(window, QStringLiteral("txtSqlOut"))->toPlainText(),
                  QStringLiteral("SELECT a FROM t;"));
        window->close();
    }
}

TEST_F(KeepingWorkTest, EscCancelsOrClosesEachWindowAndTheFocusGoesBackToItsOpener) {
    const struct {
        const char* what;
        std::function<QWidget*()> open;  // returns the opener
        std::function<QWidget*()> window;
    } cases[] = {
        {"the options dialog from its toolbar button",
         [this] {
             Click(Button(MainWindow::kOptions));
             return Button(MainWindow::kOptions);
         },
         [this]() -> QWidget* { return program().LoadedOptionsDialog(); }},
        {"More Options from the Options menu by keyboard",
         [this] {
             Press(Qt::Key_O, Qt::AltModifier);
             auto* menu = Find<QMenu>(main_, QStringLiteral("mnuOptions"));
             EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
             QTest::keyClick(menu, Qt::Key_M);
             return static_cast<QWidget*>(txtSql_);
         },
         [this]() -> QWidget* { return program().LoadedMoreOptions(); }},
        {"Code to SQL from the File menu",
         [this] {
             Find<QAction>(main_, QStringLiteral("mnuCodeToSql"))->trigger();
             return static_cast<QWidget*>(txtSql_);
         },
         [this]() -> QWidget* { return program().LoadedCodeToSql(); }},
        {"the help from its toolbar button",
         [this] {
             Click(Button(MainWindow::kHelp));
             return Button(MainWindow::kHelp);
         },
         [this]() -> QWidget* { return program().LoadedHelpViewer(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        txtSql_->setPlainText(kQuery);
        Click(txtSql_->viewport());
        QWidget* opener = c.open();
        QWidget* window = c.window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(c.window(), window) << "hidden, kept for the next opening";
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == opener; }))
            << "the focus is on "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                            : QStringLiteral("nothing"))
                   .toStdString();
        EXPECT_FALSE(txtSql_->textCursor().hasSelection());
        EXPECT_EQ(txtSql_->toPlainText(), kQuery);
        EXPECT_FALSE(program().hasEnded());
    }
}

TEST_F(KeepingWorkTest, F1OpensTheHelpFromEveryWindow) {
    const struct {
        const char* what;
        std::function<QWidget*(Program&)> show;
    } cases[] = {
        {"the main window", [](Program& p) -> QWidget* { return p.LoadedMainWindow(); }},
        {"the options dialog",
         [](Program& p) -> QWidget* {
             p.ShowOptionsDialog();
             return p.LoadedOptionsDialog();
         }},
        {"More Options",
         [](Program& p) -> QWidget* {
             p.ShowMoreOptions();
             return p.LoadedMoreOptions();
         }},
        {"Code to SQL",
         [](Program& p) -> QWidget* {
             p.ShowCodeToSql();
             return p.LoadedCodeToSql();
         }},
        {"the About box",
         [](Program& p) -> QWidget* {
             p.ShowAbout();
             return p.LoadedSplash();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.show(program());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(focused, Qt::Key_F1);
        HelpViewer* help = program().LoadedHelpViewer();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_TRUE(help->shownText().contains(QStringLiteral("Contents")));
        help->close();
    }
}

}  // namespace
}  // namespace corvane::ui::testing
