// Pointer feedback per window: which movements highlight a button, which reset it, and
// the suppression after Copy in the main window.
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

class HoverTest : public WindowTest {
  protected:
    // The buttons of a window share the base name "cmd" and differ by index; other tests spell
    // such a name out, as in cmd(1).
    static forms::GraphicalButton* ButtonOf(const QWidget* window, int index) {
        return Find<forms::GraphicalButton>(window, forms::ArrayName(QStringLiteral("cmd"), index));
    }
    // White is the highlighted state; the main window's buttons go back to QColor(0, 192, 192)
    // when reset.
    static bool IsWhite(const forms::GraphicalButton* button) {
        return button->backColor() == QColor(255, 255, 255);
    }
    static QLabel* Tip(const QWidget* window) {
        return Find<QLabel>(window, QStringLiteral("lblTip"));
    }
    // A point of `container` that no child covers.
    static void MoveOverFreeArea(QWidget* container) {
        // Tries points 3 pixels apart, row by row from (2, 2), and stops at the first free one. A
        // gap narrower than the step can be missed. childAt ignores hidden children, so their area
        // counts as free.
        for (int y = 2; y < container->height(); y += 3) {
            for (int x = 2; x < container->width(); x += 3) {
                if (!container->childAt(x, y)) {
                    MoveOver(container, QPoint(x, y));
                    return;
                }
            }
        }
        // This records a failure without leaving the test; the pointer has not moved, so checks
        // that follow may fail as well.
        ADD_FAILURE() << container->objectName().toStdString() << " has no free area";
    }
};

TEST_F(HoverTest, MainWindowButtonsLightUpOneAtATime) {
    MainWindow* main = ShowMain();
    QWidget* input = Find(main, QStringLiteral("txtSql"));
    MoveOver(ButtonOf(main, MainWindow::kBuild));
    EXPECT_TRUE(IsWhite(ButtonOf(main, MainWindow::kBuild)));
    EXPECT_EQ(QApplication::focusWidget(), input) << "the pointer never takes the focus";
    EXPECT_TRUE(Tip(main)->isVisible());
    // The tip is the button's tag with a space in front: the tag "Build formatted SQL code" is
    // shown as " Build formatted SQL code".
    EXPECT_EQ(Tip(main)->text(), QStringLiteral(" Build formatted SQL code"));

    // The pointer goes straight from one button to the other with no background in between, so
    // entering Options has to reset Build by itself.
    MoveOver(ButtonOf(main, MainWindow::kOptions));
    EXPECT_FALSE(IsWhite(ButtonOf(main, MainWindow::kBuild)));
    EXPECT_EQ(ButtonOf(main, MainWindow::kBuild)->backColor(), QColor(0, 192, 192));
    EXPECT_TRUE(IsWhite(ButtonOf(main, MainWindow::kOptions)));
    EXPECT_EQ(QApplication::focusWidget(), input);
    EXPECT_EQ(Tip(main)->text(), QStringLiteral(" Open options form"));
}

TEST_F(HoverTest, MainWindowResetsOverTheBackgroundAndBothBoxesOnly) {
    MainWindow* main = ShowMain();
    const struct {
        const char* over;
        bool resets;
    } cases[] = {{"txtSql", true},
                 {"txtVBA", true},
                 {"client", true},
                 {"Picture1", false},
                 {"lblStatus", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        // Each round lights the Help button anew, and the ASSERT proves it; otherwise a button
        // left dark by the round before would pass as reset.
        MoveOver(ButtonOf(main, MainWindow::kHelp));
        ASSERT_TRUE(IsWhite(ButtonOf(main, MainWindow::kHelp)));
        QWidget* target = Find(main, QString::fromLatin1(c.over));
        // A QPlainTextEdit receives the mouse through its viewport, so the movement has to go
        // there.
        if (auto* box = qobject_cast<QPlainTextEdit*>(target)) target = box->viewport();
        // The client area is largely a container for other controls, so a point has to be found
        // that belongs to the area itself.
        if (std::string(c.over) == "client") {
            MoveOverFreeArea(target);
        } else {
            // lblStatus starts hidden and has to be shown before the pointer can rest on it; for a
            // target already visible this changes nothing.
            target->show();
            MoveOver(target);
        }
        EXPECT_EQ(IsWhite(ButtonOf(main, MainWindow::kHelp)), !c.resets);
        EXPECT_EQ(Tip(main)->isVisible(), !c.resets);
        EXPECT_EQ(Tip(main)->text(), QStringLiteral(" Help")) << "the caption stays";
    }
}

TEST_F(HoverTest, AfterCopyTheToolbarIgnoresThePointerUntilTheNextClick) {
    MainWindow* main = ShowMain();
    // Copy needs generated text: with an empty output box it reports nothing, so a query is built
    // first.
    Find<QPlainTextEdit>(main, "txtSql")->setPlainText(QStringLiteral("SELECT a FROM t;"));
    Click(ButtonOf(main, MainWindow::kBuild));
    Click(ButtonOf(main, MainWindow::kCopy));
    QWidget* txtVBA = Find(main, QStringLiteral("txtVBA"));
    ASSERT_EQ(QApplication::focusWidget(), txtVBA);
    // The Copy button was white from the pointer resting on it; moving over the
    // background still resets it.
    MoveOver(Find<QPlainTextEdit>(main, "txtSql")->viewport());
    EXPECT_FALSE(IsWhite(ButtonOf(main, MainWindow::kCopy)));
    // Kept to show that a suppressed button does not even change the text of the hidden tip.
    const QString tipBefore = Tip(main)->text();
    for (int i : {MainWindow::kBuild, MainWindow::kHelp, MainWindow::kClose}) {
        MoveOver(ButtonOf(main, i));
        EXPECT_FALSE(IsWhite(ButtonOf(main, i))) << i;
        EXPECT_EQ(QApplication::focusWidget(), txtVBA) << i;
        EXPECT_FALSE(Tip(main)->isVisible()) << i;
        EXPECT_EQ(Tip(main)->text(), tipBefore);
    }
    // Any suppression left from Copy ends with this click, so the movement to Build highlights it
    // again.
    Click(ButtonOf(main, MainWindow::kClear));
    MoveOver(ButtonOf(main, MainWindow::kBuild));
    EXPECT_TRUE(IsWhite(ButtonOf(main, MainWindow::kBuild)));
}

TEST_F(HoverTest, OptionsDialogResetsOverItsFreeAreaAndTheOuterFramesOnly) {
    OptionsDialog* dialog = OpenOptions();
    // Frame1, Frame3 and Frame8 reset the buttons, as does the dialog's own background; Frame9,
    // Frame10 and the controls leave them as they are.
    const struct {
        const char* over;
        bool resets;
    } cases[] = {{"frmOptions", true}, {"Frame1", true},          {"Frame3", true},
                 {"Frame8", true},     {"Frame9", false},         {"Frame10", false},
                 {"chkErr", false},    {"listRecSetType", false}, {"txtString", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        MoveOver(ButtonOf(dialog, OptionsDialog::kApply));
        ASSERT_TRUE(IsWhite(ButtonOf(dialog, OptionsDialog::kApply)));
        QWidget* target = std::string(c.over) == "frmOptions"
                              ? dialog
                              : Find(dialog, QString::fromLatin1(c.over));
        // Group boxes and the dialog hold other controls, so a free point is searched for; a
        // single control can be pointed at directly.
        if (qobject_cast<QGroupBox*>(target) || target == dialog) {
            MoveOverFreeArea(target);
        } else {
            MoveOver(target);
        }
        EXPECT_EQ(IsWhite(ButtonOf(dialog, OptionsDialog::kApply)), !c.resets);
        EXPECT_EQ(Tip(dialog)->isVisible(), !c.resets);
    }
}

TEST_F(HoverTest, InsertVariablesShowsItsTagAndLeavesTheButtonsAlone) {
    OptionsDialog* dialog = OpenOptions();
    MoveOver(ButtonOf(dialog, OptionsDialog::kBrowse));
    // The check box puts its own text in the shared tip label but does not reset Browse, so for a
    // while the tip and the white button belong to different controls.
    MoveOver(Find(dialog, QStringLiteral("chkVarInsert")));
    EXPECT_TRUE(IsWhite(ButtonOf(dialog, OptionsDialog::kBrowse)));
    EXPECT_TRUE(Tip(dialog)->isVisible());
    EXPECT_EQ(Tip(dialog)->text(),
              QStringLiteral(" QBE Criteria: \"aaaa\" for text, \"1111\" for numeric, "
                             "\"11/11/11\" for date,\"yyyy\" for boolean"));
    MoveOver(Find(dialog, QStringLiteral("chkVarDim")));
    EXPECT_TRUE(Tip(dialog)->isVisible()) << "another check box leaves the tip shown";
    MoveOverFreeArea(Find(dialog, QStringLiteral("Frame8")));
    EXPECT_FALSE(Tip(dialog)->isVisible());
}

TEST_F(HoverTest, HoverLeavesTheFocusAndSelectionInTheNameBox) {
    OptionsDialog* dialog = OpenOptions();
    // Choosing this option moves the focus to the name box with its default name selected.
    // Hovering must keep both, or the typing below would go elsewhere or be added to the old name.
    Click(Find(dialog, QStringLiteral("Option1(1)")));
    auto* name = Find<QLineEdit>(dialog, QStringLiteral("txtProcFunction"));
    ASSERT_EQ(QApplication::focusWidget(), name);
    MoveOver(ButtonOf(dialog, OptionsDialog::kCancel));
    EXPECT_TRUE(IsWhite(ButtonOf(dialog, OptionsDialog::kCancel)));
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("LoadOrders"));
    EXPECT_EQ(name->text(), QStringLiteral("LoadOrders")) << "typing replaced the default name";
}

TEST_F(HoverTest, VariableDialogHighlightsItsButtonsAndResetsOverTheBackground) {
    MainWindow* main = ShowMain();
    OptionsDialog* options = OpenOptions();
    // Build asks for variable names only with this option on, so it is set and the dialog left
    // through cmd(1) before the query is built.
    Click(Find(options, QStringLiteral("chkVarName")));
    Click(Find(options, QStringLiteral("cmd(1)")));
    Find<QPlainTextEdit>(main, "txtSql")
        ->setPlainText(
            QStringLiteral("SELECT Orders.OrderID FROM Orders WHERE ((Orders.Qty)=1111);"));
    // The answers are prepared before Build is clicked, because the variable dialog opens while
    // that click is still being handled. The checks inside run on the open dialog, which is then
    // left with OK.
    AnswerVariableDialogs(
        {{QStringLiteral("lQty"), -1, VariableStep::Leave::Ok, [](VariableDialog* dialog) {
              MoveOver(ButtonOf(dialog, VariableDialog::kCancel));
              EXPECT_TRUE(IsWhite(ButtonOf(dialog, VariableDialog::kCancel)));
              EXPECT_EQ(Tip(dialog)->text(),
                        QStringLiteral(" Return without variable information"));
              // The text box does not count as background: Cancel stays white until the pointer
              // reaches a free point of the dialog.
              MoveOver(Find(dialog, QStringLiteral("txtVar")));
              EXPECT_TRUE(IsWhite(ButtonOf(dialog, VariableDialog::kCancel)));
              MoveOverFreeArea(dialog);
              EXPECT_FALSE(IsWhite(ButtonOf(dialog, VariableDialog::kCancel)));
              EXPECT_FALSE(Tip(dialog)->isVisible());
              MoveOver(ButtonOf(dialog, VariableDialog::kOk));
          }}});
    Click(ButtonOf(main, MainWindow::kBuild));
    // The criterion 1111 has been replaced by the variable lQty joined into the string, which
    // shows that the dialog was accepted after all the hovering.
    EXPECT_NE(OutputText().find("& lQty &"), std::string::npos) << OutputText();
}

TEST_F(HoverTest, SelectActiveTextSelectsEveryLineAndLeavesAnEmptyBoxAlone) {
    MainWindow* main = ShowMain();
    auto* txtSql = Find<QPlainTextEdit>(main, "txtSql");
    txtSql->setFocus();
    SelectActiveText(main);
    EXPECT_FALSE(txtSql->textCursor().hasSelection());
    EXPECT_EQ(txtSql->textCursor().position(), 0);
    txtSql->setPlainText(QStringLiteral("one\ntwo\nthree"));
    SelectActiveText(main);
    // selectedText separates lines with U+2029 instead of a newline, so the expected text does
    // too.
    EXPECT_EQ(txtSql->textCursor().selectedText(), QStringLiteral("one\u2029two\u2029three"));
}

}  // namespace
}  // namespace corvane::ui::testing
