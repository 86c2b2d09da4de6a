// The main window: its start state, the six toolbar actions, the menu and the status line.
#include <QAction>
#include <QClipboard>

#include "forms/lifecycle.h"
#include "help_viewer.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// Shows the main window for each test and looks up the controls that the tests use most. The tests
// act through clicks, keys and menu entries, then read the boxes, the focus, the clipboard, the
// recorded messages and the program's loaded windows.
class MainWindowTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
        txtSql_ = Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"));
        txtVBA_ = Find<QPlainTextEdit>(main_, QStringLiteral("txtVBA"));
        lblStatus_ = Find<QLabel>(main_, QStringLiteral("lblStatus"));
        // A known text on the clipboard lets a test tell a copy that wrote nothing from one that
        // did.
        QApplication::clipboard()->setText(QStringLiteral("held before"));
    }

    QWidget* Button(int index) {
        // The toolbar buttons form one control array, so a button is found by its index; the
        // MainWindow button constants serve as that index.
        return Find(main_, forms::ArrayName(QStringLiteral("cmd"), index));
    }
    QAction* MenuEntry(const char* name) { return Find<QAction>(main_, QString::fromLatin1(name)); }
    // Replaces the whole input and clicks Build. It checks nothing itself, so tests of failing
    // queries can use it too.
    void BuildWith(const QString& sql) {
        txtSql_->setPlainText(sql);
        Click(Button(MainWindow::kBuild));
    }

    // Plain pointers that this class never deletes. Once a test has ended the program, the main
    // window is no longer loaded, and such a test asks program() instead of these fields.
    MainWindow* main_ = nullptr;
    QPlainTextEdit* txtSql_ = nullptr;
    QPlainTextEdit* txtVBA_ = nullptr;
    QLabel* lblStatus_ = nullptr;
};

// What "SELECT a FROM t;" builds to with the start values of the options: a declaration, then one
// line per clause, with FROM starting the second. Each line ends in CR LF, the last one included,
// so text added at the end starts on a line of its own.
const std::string kStartValuesOutput =
    "    Dim sSQL As String\r\n"
    "    sSQL = \"SELECT a \"\r\n"
    "    sSQL = sSQL &\"  FROM t;\"\r\n";

TEST_F(MainWindowTest, StartsWithTheInputBoxFocusedAndTheStatusLineHidden) {
    EXPECT_EQ(main_->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(main_->centralWidget()->size(), QSize(614, 422));
    EXPECT_EQ(txtSql_->geometry(), QRect(6, 0, 468, 81));
    EXPECT_EQ(txtVBA_->geometry(), QRect(6, 84, 600, 305));
    EXPECT_EQ(QApplication::focusWidget(), txtSql_);
    EXPECT_FALSE(lblStatus_->isVisible());
    EXPECT_FALSE(Find<QLabel>(main_, QStringLiteral("lblTip"))->isVisible());
    EXPECT_TRUE(Button(MainWindow::kCopy)->isEnabled());
    EXPECT_EQ(txtSql_->toolTip(), QStringLiteral("Paste Access or SQL Server query here"));
    EXPECT_EQ(txtVBA_->toolTip(), QStringLiteral("Generates module code here"));
    // Both controls exist in the window and can be found by name, but must stay out of sight.
    EXPECT_FALSE(Find(main_, QStringLiteral("Command1"))->isVisible());
    EXPECT_FALSE(Find(main_, QStringLiteral("cmdViewSql"))->isVisible());
}

TEST_F(MainWindowTest, ToolbarButtonsCarryTheirTipsInTheirTags) {
    // The rows stand in the order of the button indexes, since the loop uses i for both. The
    // buttons are 41 by 38, which puts the second row at y = 38. The tag and the tooltip are
    // separate texts: two buttons have a tag but an empty tooltip.
    const struct {
        const char* tag;
        const char* tooltip;
        QPoint place;
    } expected[] = {
        {"Open options form", "", {0, 0}},
        {"Copy generated SQL code to clipboard", "Copy data from Build text box.", {40, 0}},
        {"Clear both text boxes", "", {81, 0}},
        {"Build formatted SQL code", "Build formatted SQL", {0, 38}},
        {"Help", "Help", {40, 38}},
        {"Close the Application", "Close the Application.", {82, 38}},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        auto* button = qobject_cast<forms::GraphicalButton*>(Button(i));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(forms::Tag(button), QString::fromLatin1(expected[i].tag));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(expected[i].tooltip));
        EXPECT_EQ(button->pos(), expected[i].place);
        EXPECT_EQ(button->size(), QSize(41, 38));
        EXPECT_EQ(button->backColor(), QColor(0, 192, 192));
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
    }
}

TEST_F(MainWindowTest, BuildBeforeTheOptionsWereOpenedUsesTheStartValues) {
    // The test means something only if no dialog is loaded yet; otherwise the build could read
    // options from one already there.
    ASSERT_EQ(program().LoadedOptionsDialog(), nullptr);
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    EXPECT_EQ(OutputText(), kStartValuesOutput);
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
    // Reading the options created the dialog, hidden.
    ASSERT_NE(program().LoadedOptionsDialog(), nullptr);
    EXPECT_FALSE(program().LoadedOptionsDialog()->isVisible());
    EXPECT_TRUE(messages_.empty());
}

TEST_F(MainWindowTest, BuildHandsTheInputOverWithCrLfLineBreaks) {
    struct NoPrompts : BuildPrompts {
        void ShowError(const std::string&) override {}
        VariableAnswer AskVariable(const std::string&) override { return {}; }
    } prompts;
    // The expected text comes from a generator called directly with default options and CR LF line
    // ends, so the test does not have to spell out the generated code.
    Generator direct;
    const std::string expected =
        direct.BuildCode("SELECT a\r\nFROM t WHERE b='x\r\ny';", GenerationOptions(), prompts).text;
    // Guards the test itself: if LF and CR LF gave the same code, the last comparison would pass
    // even when the window handed over bare LF.
    ASSERT_NE(
        expected,
        direct.BuildCode("SELECT a\nFROM t WHERE b='x\ny';", GenerationOptions(), prompts).text)
        << "line ends must make a difference for this input";
    // The input goes in with bare LF, one break between clauses and one inside the quoted value.
    // Only a window that turns both into CR LF gets the expected code.
    BuildWith(QStringLiteral("SELECT a\nFROM t WHERE b='x\ny';"));
    EXPECT_EQ(OutputText(), expected);
}

TEST_F(MainWindowTest, BuildReadsNonBreakingSpacesAndLineSeparatorsAsPasted) {
    // Text copied from web pages and word processors carries both; the box shows them
    // but its plain text turns them into a space and a line break. The line separator,
    // which the VBA editor cannot hold in a literal, is joined on as a ChrW piece.
    const QString pasted = QStringLiteral("SELECT a FROM t WHERE b='x\u00a0y\u2028z';");
    // The text enters the box in two ways, first inserted at the caret and then set as a whole by
    // BuildWith, and the special characters must survive both. In the output, 8232 is the decimal
    // form of U+2028, while the non-breaking space stays inside the literal.
    txtSql_->insertPlainText(pasted);
    EXPECT_EQ(main_->sqlText(), pasted);
    BuildWith(pasted);
    EXPECT_NE(OutputText().find("x\u00a0y\" & ChrW(8232) & \"z"), std::string::npos)
        << OutputText();
}

TEST_F(MainWindowTest, FailedBuildShowsOneErrorAndKeepsThePartialText) {
    // The double quote is opened and never closed, which makes the build fail after the SELECT
    // clause has been written.
    BuildWith(QStringLiteral("SELECT a FROM t WHERE b=\"open;"));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, QStringLiteral("Error"));
    EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(messages_[0].text.isEmpty());
    const std::string partial = OutputText();
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // "starts with". The rest of the partial text is left open.
    EXPECT_EQ(partial.rfind("    Dim sSQL As String\r\n    sSQL = \"SELECT a \"\r\n", 0), 0u)
        << partial;
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
    EXPECT_EQ(txtSql_->toPlainText(), QStringLiteral("SELECT a FROM t WHERE b=\"open;"));
}

TEST_F(MainWindowTest, CopyPutsTheGeneratedTextOnTheClipboardExactly) {
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    // Build leaves the focus in the output box. Moving it away first makes the later focus check
    // show that Copy itself brings it back.
    txtSql_->setFocus();
    Click(Button(MainWindow::kCopy));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kStartValuesOutput);
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
    // Only the lengths are compared, because selectedText() has U+2029 where toPlainText() has a
    // line feed. Equal lengths mean that the whole text is selected.
    EXPECT_EQ(txtVBA_->textCursor().selectedText().size(), txtVBA_->toPlainText().size());
    EXPECT_TRUE(lblStatus_->isVisible());
    EXPECT_EQ(lblStatus_->text(), QStringLiteral("IN CLIPBOARD"));
    EXPECT_TRUE(main_->hoverSuppressed());
}

TEST_F(MainWindowTest, CopyAfterEditingTheOutputCopiesTheEditedTextWithCrLf) {
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    txtVBA_->moveCursor(QTextCursor::End);
    // The generated text ends with a line break, so the typed words form a new last line. Copy has
    // to take what the box holds now, not the text of the last build.
    QTest::keyClicks(txtVBA_, QStringLiteral("End Sub"));
    Click(Button(MainWindow::kCopy));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), kStartValuesOutput + "End Sub");
}

TEST_F(MainWindowTest, CopyOfAnEmptyOutputBoxReportsNothingAndKeepsTheClipboard) {
    Click(Button(MainWindow::kCopy));
    // This is the text SetUp put there; an empty output box must not overwrite it. The focus still
    // moves to the output box, as after a real copy.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("held before"));
    EXPECT_FALSE(lblStatus_->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), txtVBA_);
}

TEST_F(MainWindowTest, StatusLineIsHiddenByOptionsClearAndBuildOnly) {
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    // The menu entry and the toolbar button both open the options, yet only the button hides the
    // status line, so each has its own row.
    const struct {
        const char* what;
        std::function<void()> act;
        bool stillShown;
    } cases[] = {
        {"Help button", [this] { Click(Button(MainWindow::kHelp)); }, true},
        {"Options menu entry", [this] { MenuEntry("Options")->trigger(); }, true},
        {"Options button", [this] { Click(Button(MainWindow::kOptions)); }, false},
        {"Build button", [this] { Click(Button(MainWindow::kBuild)); }, false},
        {"Clear button", [this] { Click(Button(MainWindow::kClear)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copy reports nothing when the output box is empty. After a row that empties it, the text
        // is built again so that the next Copy can show the status line.
        if (txtVBA_->toPlainText().isEmpty()) BuildWith(QStringLiteral("SELECT a FROM t;"));
        Click(Button(MainWindow::kCopy));
        // Without this, a row that expects the line to be hidden would pass even if Copy had never
        // shown it.
        ASSERT_TRUE(lblStatus_->isVisible());
        c.act();
        EXPECT_EQ(lblStatus_->isVisible(), c.stillShown);
    }
}

TEST_F(MainWindowTest, ClearEmptiesBothBoxesAndFocusesTheInput) {
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    ASSERT_FALSE(txtVBA_->toPlainText().isEmpty());
    Click(Button(MainWindow::kClear));
    EXPECT_TRUE(txtSql_->toPlainText().isEmpty());
    EXPECT_TRUE(txtVBA_->toPlainText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), txtSql_);
    // Focus entering the input box selects its text, but an empty box has nothing to select.
    EXPECT_FALSE(txtSql_->textCursor().hasSelection());
    EXPECT_TRUE(OutputText().empty());
}

TEST_F(MainWindowTest, FocusIntoTheInputSelectsAllOfItButNotIntoTheOutput) {
    txtSql_->setPlainText(QStringLiteral("SELECT a\nFROM t;"));
    BuildWith(txtSql_->toPlainText());
    QTextCursor caret = txtVBA_->textCursor();
    // A bare caret inside the text, with no selection, so any selection seen later in this box
    // must come from the focus.
    caret.setPosition(3);
    txtVBA_->setTextCursor(caret);
    // Tab from the output box goes round to the input box.
    txtSql_->clearFocus();
    txtVBA_->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(txtVBA_->textCursor().hasSelection());
    txtSql_->setFocus(Qt::TabFocusReason);
    // selectedText() gives the line break as U+2029, so this string stands for both lines of the
    // query.
    EXPECT_EQ(txtSql_->textCursor().selectedText(), QStringLiteral("SELECT a\u2029FROM t;"));
}

TEST_F(MainWindowTest, HelpOpensTheHelpFileAtItsContents) {
    Click(Button(MainWindow::kHelp));
    HelpViewer* viewer = program().LoadedHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->shownText().contains(QStringLiteral("Contents")))
        << viewer->shownText().toStdString();
    EXPECT_TRUE(viewer->shownText().contains(QStringLiteral("PQ")));
    // The help quotes the windows' texts from their control tables.
    EXPECT_FALSE(viewer->shownText().contains(QStringLiteral("{{")));
    EXPECT_TRUE(viewer->shownText().contains(QStringLiteral("Error Checking")));
}

TEST_F(MainWindowTest, MissingHelpFileIsReportedByTheViewerAlone) {
    forms::OverrideExecutableFolder(QStringLiteral("/nonexistent-corvane-folder"));
    MenuEntry("mnuIndex")->trigger();
    // Called before the checks: a failing ASSERT leaves the test at once, and the folder that does
    // not exist would then stay set for later tests in the same process.
    forms::OverrideExecutableFolder(QString());
    HelpViewer* viewer = program().LoadedHelpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->shownText().contains(QStringLiteral("could not be opened")));
    // The viewer shows the failure in its own text; no message box may appear as well.
    EXPECT_TRUE(messages_.empty());
    EXPECT_TRUE(main_->isVisible());
    EXPECT_FALSE(program().hasEnded());
}

TEST_F(MainWindowTest, OptionsButtonAndMenuShowTheDialogModeless) {
    Click(Button(MainWindow::kOptions));
    OptionsDialog* options = program().LoadedOptionsDialog();
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isVisible());
    EXPECT_FALSE(options->isModal());
    // This button hides the dialog without unloading it. The menu entry then has to show the same
    // object again, which the pointer comparison at the end checks.
    Click(Find(options, QStringLiteral("cmd(1)")));
    ASSERT_FALSE(options->isVisible());
    MenuEntry("Options")->trigger();
    EXPECT_TRUE(options->isVisible());
    EXPECT_EQ(program().LoadedOptionsDialog(), options);
}

TEST_F(MainWindowTest, CloseButtonEndsTheProgramWithEveryWindow) {
    // The options dialog and the about box are opened first, so that ending the program has more
    // than the main window to unload.
    Click(Button(MainWindow::kOptions));
    MenuEntry("mnuAbout")->trigger();
    ASSERT_NE(program().LoadedSplash(), nullptr);
    Click(Button(MainWindow::kClose));
    EXPECT_TRUE(program().hasEnded());
    EXPECT_EQ(program().LoadedMainWindow(), nullptr);
    EXPECT_EQ(program().LoadedOptionsDialog(), nullptr);
    EXPECT_EQ(program().LoadedSplash(), nullptr);
    // Objects handed to deleteLater() wait for a deferred delete event. The test runs no event
    // loop of its own here, so it asks for those events to be delivered now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

TEST_F(MainWindowTest, SystemCloseCommandEndsTheProgramLikeClose) {
    // With the dialog loaded beforehand, the null check at the end shows that closing the main
    // window unloaded it too.
    MenuEntry("Options")->trigger();
    main_->close();
    EXPECT_TRUE(program().hasEnded());
    EXPECT_EQ(program().LoadedOptionsDialog(), nullptr);
}

TEST_F(MainWindowTest, ALargeOutputArrivingInStepsIsCopiedWholeAndKeepsWhatTheUserTyped) {
    QString sql = QStringLiteral("SELECT t.a FROM t WHERE t.a=0");
    // Adds 19,999 conditions to the first, each on its own line, which makes the generated code
    // longer than 600,000 characters.
    for (int i = 1; i < 20000; ++i) sql += QStringLiteral("\nOR t.a=%1").arg(i);
    BuildWith(sql);
    const std::string built = OutputText();
    // The field has the Qt base type; isReceivingText() belongs to the program's own box class.
    auto* output = qobject_cast<forms::MultiLineTextBox*>(txtVBA_);
    ASSERT_NE(output, nullptr);
    ASSERT_GT(built.size(), 600'000u);

    // Build again and copy, with keys pressed before the window has had the time to
    // show the whole text: from the output box, Tab twice reaches Build and five times
    // Copy.
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focused widget is looked up at each press, so a key that follows a Tab goes to the
        // widget that Tab has reached.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    // The first build must have arrived in full. Otherwise the check after the second build could
    // be seeing steps left over from the first.
    QTRY_VERIFY_WITH_TIMEOUT(!output->isReceivingText(), 10000);
    ASSERT_EQ(QApplication::focusWidget(), txtVBA_);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Return);
    ASSERT_TRUE(output->isReceivingText()) << "large enough to arrive in steps";
    // Build has put the focus back in the output box, so the count starts there again. These
    // presses do not wait for the text to finish arriving, and Copy runs while the box is still
    // being filled.
    for (int i = 0; i < 5; ++i) press(Qt::Key_Tab);
    press(Qt::Key_Return);
    // Compared as truth values: a failure message would print megabytes.
    EXPECT_TRUE(QApplication::clipboard()->text().toStdString() == built);
    ASSERT_EQ(QApplication::focusWidget(), txtVBA_);
    // Copy leaves the whole output selected, and a typed key would replace it. Ctrl+Home drops the
    // selection and puts the caret before the first character.
    press(Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(txtVBA_, QStringLiteral("'"));
    // Steps still to come must go in at the end of the text and not at the caret, or the typed
    // quote would not stay in front of the complete code.
    QTRY_VERIFY_WITH_TIMEOUT(!output->isReceivingText(), 10000);
    EXPECT_TRUE(OutputText() == "'" + built) << "the typed quote and the whole text";
}

}  // namespace
}  // namespace corvane::ui::testing
