// Nothing typed is lost to one stray key or gesture: quitting with work asks first,
// focus coming back from outside keeps the caret, Clear is taken back in both boxes,
// Code to SQL keeps its text, and Alt with a letter of no access key types nothing.
#include <QAbstractButton>
#include <QMessageBox>
#include <QWindow>

#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// The ways of ending the program from the main window.
enum class Quit { ExitClick, ExitByKeyboard, CloseBox };

class KeepingWorkTest : public WindowTest {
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

    MainWindow* main_ = nullptr;
    QPlainTextEdit* txtSql_ = nullptr;
    QPlainTextEdit* txtVBA_ = nullptr;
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

}  // namespace
}  // namespace corvane::ui::testing
