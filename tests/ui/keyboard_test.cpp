// The windows as a keyboard user drives them: Tab through multi-line boxes, access keys
// that act before the next key, Enter on a focused button, keys pressed while the
// pointer rests on a button, and Clear taken back with Ctrl+Z.
#include <QAction>

#include "forms/units.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

using KeyboardTest = MainWindowKeysTest;

// One line with no line break, so toPlainText() and selectedText() can both be compared with it
// directly; selectedText() would hold U+2029 in place of a break.
const QString kQuery = QStringLiteral("SELECT a FROM t;");

TEST_F(KeyboardTest, TabAndShiftTabLeaveBothBoxesAndCtrlTabTypesATab) {
    Type(kQuery);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Button(MainWindow::kClose)) << "next in the tab order";
    // Qt reports Shift+Tab as Key_Backtab, so the way back is sent as that key together with the
    // Shift modifier.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), txtSql_);
    EXPECT_EQ(txtSql_->textCursor().selectedText(), kQuery) << "tabbing in selects the query";
    // The next Tab moves on instead of typing over the selected query.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
    EXPECT_EQ(txtSql_->toPlainText(), kQuery);
    EXPECT_TRUE(txtVBA_->toPlainText().isEmpty());

    for (QPlainTextEdit* box : {txtSql_, txtVBA_}) {
        SCOPED_TRACE(box->objectName().toStdString());
        Click(box->viewport());
        // Ctrl+End drops any selection and puts the caret last. Without it the tab could replace
        // selected text or land in the middle, and `before` plus one tab would not match. The
        // input box holds the query here, while the output box is still empty and must end up with
        // a lone tab.
        Press(Qt::Key_End, Qt::ControlModifier);
        const QString before = box->toPlainText();
        Press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->toPlainText(), before + QLatin1Char('\t'));
    }
}

TEST_F(KeyboardTest, AccessKeysOfTheOptionsDialogActBeforeTheNextKey) {
    const struct {
        Qt::Key key;
        const char* typed;
        const char* label;
    } cases[] = {{Qt::Key_P, "LoadOrders", "Procedure Name"},
                 {Qt::Key_F, "GetOrders", "Function Name"}};
    OptionsDialog* options = OpenOptions();
    ASSERT_TRUE(QTest::qWaitForWindowActive(options));
    // One box serves both names and the label above it tells which is meant. The second round
    // expects exactly "GetOrders", so the "LoadOrders" typed in the first round must be gone
    // rather than added to.
    auto* name = Find<QLineEdit>(options, QStringLiteral("txtProcFunction"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // No pause: the wrapper rule has put the focus in the name box before the typing.
        Press(c.key, Qt::AltModifier);
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(name->text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(Find<QLabel>(options, QStringLiteral("lblProcFunction"))->text(),
                  QString::fromLatin1(c.label));
    }
    // A check box's access key toggles it at once, as Space would.
    auto* errors = Find<QCheckBox>(options, QStringLiteral("chkErr"));
    Press(Qt::Key_R, Qt::AltModifier);
    // Alt+R has to turn the box on and Space has to turn it off again, which holds only if it
    // starts unchecked and the access key toggles it exactly once.
    EXPECT_TRUE(errors->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), errors);
    Press(Qt::Key_Space);
    EXPECT_FALSE(errors->isChecked());
}

TEST_F(KeyboardTest, EnterPressesTheFocusedToolbarButton) {
    const struct {
        int tabs;  // from the input box, in the tab order txtVBA, EXIT, Build, Options, Clear
        MainWindow::Button reached;
        bool outputBuilt;
        bool queryKept;
    } cases[] = {{3, MainWindow::kBuild, true, true}, {5, MainWindow::kClear, false, false}};
    // The rows share one window, so their order matters: Build fills the output box first, and
    // that leaves the Clear row something to empty. With 3 tabs the focus passes txtVBA and EXIT
    // and stops on Build; with 5 it goes on past Options to Clear.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tabs);
        txtSql_->setFocus(Qt::OtherFocusReason);
        // The Build row leaves its query in the box. Selecting it makes the typing replace it;
        // otherwise the second round would hold the query twice.
        txtSql_->selectAll();
        Type(kQuery);
        for (int i = 0; i < c.tabs; ++i) Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Button(c.reached));
        Press(Qt::Key_Return);
        EXPECT_EQ(!txtVBA_->toPlainText().isEmpty(), c.outputBuilt);
        EXPECT_EQ(txtSql_->toPlainText() == kQuery, c.queryKept);
    }
}

TEST_F(KeyboardTest, TheAboutBoxClosesWithEnterOnItsButtonOrWithEsc) {
    // Return is the main key and Enter the one on the number pad; Qt gives them separate codes, so
    // both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        SCOPED_TRACE(key);
        Find<QAction>(main_, QStringLiteral("mnuAbout"))->trigger();
        // Fetched anew in each round, because the key pressed in the round before has unloaded the
        // previous box and its pointer must not be used again.
        SplashScreen* about = program().LoadedSplash();
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(about));
        Press(key);
        EXPECT_EQ(program().LoadedSplash(), nullptr);
        EXPECT_FALSE(program().hasEnded());
    }
}

TEST_F(KeyboardTest, ASpaceTypedWhileThePointerRestsOnAButtonGoesIntoTheQuery) {
    // Each of these buttons would leave a trace if the space pressed it: Clear would empty the
    // query, Close would end the program and Build would fill the output box.
    for (MainWindow::Button resting :
         {MainWindow::kClear, MainWindow::kClose, MainWindow::kBuild}) {
        SCOPED_TRACE(resting);
        txtSql_->setFocus(Qt::OtherFocusReason);
        txtSql_->selectAll();
        Type(QStringLiteral("SELECT a"));
        MoveOver(Button(resting));
        // The highlight proves that the button has noticed the pointer. Without this check the
        // test could pass with no button hovered at all.
        ASSERT_TRUE(qobject_cast<forms::GraphicalButton*>(Button(resting))->backColor() ==
                    forms::kButtonHighlight);
        // The second half starts with a space, the key that presses a focused button. "SELECT a"
        // and " FROM t;" join to kQuery only if the focus stayed in the input box.
        Type(QStringLiteral(" FROM t;"));
        EXPECT_EQ(txtSql_->toPlainText(), kQuery);
        EXPECT_TRUE(txtVBA_->toPlainText().isEmpty()) << "nothing was built";
        EXPECT_FALSE(program().hasEnded());
    }
}

TEST_F(KeyboardTest, CtrlZInEitherBoxAfterClearBringsItsTextBack) {
    // Each round starts by replacing the query and building afresh, so what the first round leaves
    // behind does not reach the second.
    for (QPlainTextEdit* box : {txtSql_, txtVBA_}) {
        SCOPED_TRACE(box->objectName().toStdString());
        txtSql_->setFocus(Qt::OtherFocusReason);
        txtSql_->selectAll();
        Type(kQuery);
        Click(Button(MainWindow::kBuild));
        const std::string built = OutputText();
        ASSERT_FALSE(built.empty());
        // The user's own line in the output box is part of what must come back.
        Click(txtVBA_->viewport());
        Press(Qt::Key_End, Qt::ControlModifier);
        Type(QStringLiteral("' mine"));
        const QString output = txtVBA_->toPlainText();
        Click(Button(MainWindow::kClear));
        ASSERT_EQ(QApplication::focusWidget(), txtSql_);
        EXPECT_TRUE(txtSql_->toPlainText().isEmpty());
        EXPECT_TRUE(txtVBA_->toPlainText().isEmpty());
        // Clear has left the focus in the input box, so only the output box needs a click before
        // Ctrl+Z can reach it.
        if (box != txtSql_) Click(box->viewport());
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), box == txtSql_ ? kQuery : output);
        EXPECT_TRUE((box == txtSql_ ? txtVBA_ : txtSql_)->toPlainText().isEmpty())
            << "each box takes back its own Clear";
        if (box == txtVBA_) {
            // The line typed at the end of the box has to come back along with the generated code,
            // so the text is the built code followed by "' mine".
            EXPECT_EQ(OutputText(), built + "' mine") << "Copy takes the text brought back";
        } else {
            Click(Button(MainWindow::kBuild));
            EXPECT_EQ(OutputText(), built) << "the query builds again";
        }
    }
}

}  // namespace
}  // namespace corvane::ui::testing
