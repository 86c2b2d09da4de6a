// The variable dialog: one showing per placeholder, its name checks and messages, the
// type option that stays selected within a build, and every way of leaving it.
#include "forms/units.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

using Leave = VariableStep::Leave;

class VariableDialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
        OptionsDialog* options = OpenOptions();
        Click(Find(options, QStringLiteral("chkVarDim")));
        Click(Find(options, QStringLiteral("chkVarName")));
        Click(Find(options, QStringLiteral("cmd(1)")));  // Cancel: the settings stay live
    }

    // Builds `sql` from the main window, answering its variable dialogs with `steps`.
    void Build(const char* sql, std::vector<VariableStep> steps) {
        Find<QPlainTextEdit>(main_, "txtSql")->setPlainText(QString::fromLatin1(sql));
        AnswerVariableDialogs(std::move(steps));
        Click(Find(main_, QStringLiteral("cmd(3)")));
    }
    std::vector<std::string> Declarations() {
        std::vector<std::string> lines;
        for (const VariableRow& row : program().session().lastVariables()) {
            lines.push_back(row.variableName + " As " + row.typeName);
        }
        return lines;
    }

    MainWindow* main_ = nullptr;
};

constexpr const char* kTwoTexts =
    "SELECT Customers.CustomerID FROM Customers WHERE (((Customers.City)=\"aaaa\") AND "
    "((Customers.Region)=\"aaaa\"));";

TEST_F(VariableDialogTest, ShowsTheSnippetWithStringSelected) {
    Build(kTwoTexts, {{QStringLiteral("sCity"), -1, Leave::Ok,
                       [](VariableDialog* dialog) {
                           EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Variables"));
                           EXPECT_TRUE(dialog->isModal());
                           EXPECT_EQ(dialog->SelectedType(), QStringLiteral("String"));
                           EXPECT_EQ(Find<QGroupBox>(dialog, "Frame2")->title(),
                                     QStringLiteral("Text snippit containing variable field"));
                           EXPECT_EQ(forms::Tag(Find(dialog, "cmd(0)")),
                                     QStringLiteral("Accept variable information and return"));
                           EXPECT_EQ(forms::Tag(Find(dialog, "cmd(1)")),
                                     QStringLiteral("Return without variable information"));
                       }},
                      {QStringLiteral("sRegion")}});
    ASSERT_EQ(snippetsShown_.size(), 2u);
    // Thirty characters of the generated line, ending one before the placeholder.
    EXPECT_EQ(snippetsShown_[0], QStringLiteral(".... &\"  WHERE (((Customers.City)=\" ...."));
    EXPECT_EQ(snippetsShown_[1].toStdString(), program().session().variableForm().lblField);
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"sCity As String", "sRegion As String"}));
}

TEST_F(VariableDialogTest, TypeOptionsCarryTheirTypeNamesAsTags) {
    const char* tags[] = {"Variant",  "String", "Byte",   "Integer", "Long",
                          "Currency", "Single", "Double", "Boolean", "Date"};
    Build(kTwoTexts, {{QStringLiteral("a"), -1, Leave::Ok,
                       [&](VariableDialog* dialog) {
                           for (int i = 0; i < 10; ++i) {
                               auto* option = Find<QRadioButton>(
                                   dialog, forms::ArrayName(QStringLiteral("Option1"), i));
                               EXPECT_EQ(forms::Tag(option), QString::fromLatin1(tags[i])) << i;
                           }
                       }},
                      {QStringLiteral("b")}});
}

TEST_F(VariableDialogTest, OkRefusesAnEmptyOrSpacedName) {
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "You must enter a variable name.."},
        {" sCity", "No spaces allowed in variable name.."},
        {"sCity ", "No spaces allowed in variable name.."},
        {"s City", "No spaces allowed in variable name.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.typed + "'");
        messages_.clear();
        bool stillOpen = false;
        Build(kTwoTexts, {{QString::fromLatin1(c.typed)},
                          {QString(), -1, Leave::Ok,
                           [&](VariableDialog* dialog) {
                               stillOpen = dialog->isVisible();
                               EXPECT_EQ(dialog->focusWidget(), Find(dialog, "txtVar"));
                               Find<QLineEdit>(dialog, "txtVar")->clear();
                               QTest::keyClicks(Find(dialog, "txtVar"), QStringLiteral("sCity"));
                           }},
                          {QStringLiteral("sRegion")}});
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages_[0].title, QStringLiteral("Error"));
        EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(Declarations(),
                  (std::vector<std::string>{"sCity As String", "sRegion As String"}));
    }
}

TEST_F(VariableDialogTest, OkRefusesNamesVbaWouldRejectOrThatAreTaken) {
    const struct {
        const char* typed;
        int typeOption;  // clicked before OK; -1 leaves String
        const char* message;
    } cases[] = {
        {"Date", -1, "Date is a word that VBA reserves. Please choose another name."},
        {"1st", -1,
         "1st does not begin with a letter. A name in VBA begins with a letter and holds only "
         "letters, digits and _. Please choose another name."},
        {"my.var", -1,
         "my.var holds \".\". A name in VBA begins with a letter and holds only letters, digits "
         "and _. Please choose another name."},
        {"ssql", -1, "ssql is already the name of the SQL string. Please choose another name."},
        {"sCity", 9, "sCity is already the name of a String variable. Please choose another name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        messages_.clear();
        bool stillOpen = false;
        Build(kTwoTexts, {{QStringLiteral("sCity")},
                          {QString::fromLatin1(c.typed), c.typeOption},
                          {QString(), -1, Leave::Ok, [&](VariableDialog* dialog) {
                               stillOpen = dialog->isVisible();
                               EXPECT_EQ(dialog->focusWidget(), Find(dialog, "txtVar"));
                               Click(Find(dialog, "Option1(1)"));
                               Find<QLineEdit>(dialog, "txtVar")->clear();
                               QTest::keyClicks(Find(dialog, "txtVar"), QStringLiteral("sRegion"));
                           }}});
        EXPECT_TRUE(stillOpen);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(messages_[0].title, QStringLiteral("Error"));
        EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
        EXPECT_EQ(Declarations(),
                  (std::vector<std::string>{"sCity As String", "sRegion As String"}));
    }
    // The same name for a second variable of the same type is the same variable.
    messages_.clear();
    Build(kTwoTexts, {{QStringLiteral("sPlace")}, {QStringLiteral("SPLACE")}});
    EXPECT_TRUE(messages_.empty());
}

TEST_F(VariableDialogTest, TheChosenTypeStaysSelectedWithinOneBuildOnly) {
    Build(kTwoTexts, {{QStringLiteral("vCity"), 0}, {QStringLiteral("vRegion")}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"vCity As Variant", "vRegion As Variant"}));
    Build(kTwoTexts, {{QStringLiteral("sCity")}, {QStringLiteral("sRegion")}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"sCity As String", "sRegion As String"}));
}

TEST_F(VariableDialogTest, CancelNamesTheVariableVarAndKeepsTheType) {
    Build(kTwoTexts,
          {{QStringLiteral("typedThenLost"), 9, Leave::Cancel}, {QString(), -1, Leave::Cancel}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"Var As Date", "Var As Date"}));
    EXPECT_NE(OutputText().find("(Customers.Region)=\" & \"'\" & Var & \"'\""), std::string::npos)
        << OutputText();
}

TEST_F(VariableDialogTest, CloseBoxActsAsCancel) {
    Build(kTwoTexts, {{QStringLiteral("typed"), 4, Leave::CloseBox}, {QStringLiteral("lRegion")}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"Var As Long", "lRegion As Long"}));
    EXPECT_TRUE(messages_.empty());
}

TEST_F(VariableDialogTest, EnterActsAsOkAndEscapeDoesNotCancel) {
    Build(kTwoTexts, {{QStringLiteral("sCity"), -1, Leave::Enter,
                       [](VariableDialog* dialog) {
                           QTest::keyClick(Find(dialog, "txtVar"), Qt::Key_Escape);
                           EXPECT_TRUE(dialog->isVisible());
                       }},
                      {QStringLiteral("sRegion"), -1, Leave::Enter}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"sCity As String", "sRegion As String"}));
}

TEST_F(VariableDialogTest, ClickingATypeGivesTheNameBoxTheFocusBack) {
    Build(kTwoTexts, {{QStringLiteral("x"), 6, Leave::Ok,
                       [](VariableDialog* dialog) {
                           Click(Find(dialog, "Option1(7)"));
                           EXPECT_EQ(dialog->focusWidget(), Find(dialog, "txtVar"));
                       }},
                      {QStringLiteral("y")}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"x As Double", "y As Double"}));
}

TEST_F(VariableDialogTest, ANumberGivenTheTypeStringStillGetsNoApostrophes) {
    Build("SELECT Orders.OrderID FROM Orders WHERE ((Orders.Qty)=1111);",
          {{QStringLiteral("sQty"), 1}});
    EXPECT_NE(OutputText().find("(Orders.Qty)=\" & sQty & \");\""), std::string::npos)
        << OutputText();
}

TEST_F(VariableDialogTest, TypeAccessKeysActBeforeTheNextKey) {
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    Build(kTwoTexts,
          {{QString(), -1, Leave::InInspect,
            [&](VariableDialog* dialog) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                // The name box has the focus again before the first letter arrives.
                press(Qt::Key_V, Qt::AltModifier);
                QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("dtOrder"));
                EXPECT_EQ(Find<QLineEdit>(dialog, "txtVar")->text(), QStringLiteral("dtOrder"));
                press(Qt::Key_Return);
            }},
           {QStringLiteral("lRegion"), -1, Leave::InInspect, [&](VariableDialog* dialog) {
                ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
                press(Qt::Key_I, Qt::AltModifier);
                press(Qt::Key_Return);  // at once: the type is already chosen
            }}});
    EXPECT_EQ(Declarations(),
              (std::vector<std::string>{"dtOrder As Variant", "lRegion As Integer"}));
}

TEST_F(VariableDialogTest, TheTypeGroupIsOneTabStopOnTheSelectedType) {
    Build(kTwoTexts, {{QStringLiteral("x"), 4, Leave::Ok,
                       [](VariableDialog* dialog) {
                           QWidget* name = Find(dialog, "txtVar");
                           ASSERT_EQ(QApplication::focusWidget(), name);
                           QTest::keyClick(name, Qt::Key_Tab);
                           ASSERT_EQ(QApplication::focusWidget(), Find(dialog, "cmd(1)"));
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                           EXPECT_EQ(QApplication::focusWidget(), Find(dialog, "Option1(4)"));
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                           QWidget* after = QApplication::focusWidget();
                           EXPECT_EQ(after, Find(dialog, "cmd(0)")) << "out of the group";
                           QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
                           EXPECT_EQ(QApplication::focusWidget(), Find(dialog, "Option1(4)"));
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                                           Qt::ShiftModifier);
                           EXPECT_EQ(QApplication::focusWidget(), Find(dialog, "cmd(1)"));
                           // Both ways round, the keys never leave the modal dialog.
                           for (int i = 0; i < 6; ++i) {
                               QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                               ASSERT_EQ(QApplication::focusWidget()->window(), dialog);
                           }
                           EXPECT_EQ(QApplication::focusWidget(), Find(dialog, "cmd(0)"));
                           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                           EXPECT_EQ(QApplication::focusWidget(), name) << "Tab goes round";
                           QTest::keyClick(name, Qt::Key_Backtab, Qt::ShiftModifier);
                           EXPECT_EQ(QApplication::focusWidget(), Find(dialog, "cmd(0)"))
                               << "Shift+Tab goes round";
                       }},
                      {QStringLiteral("y")}});
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"x As Long", "y As Long"}));
}

TEST_F(VariableDialogTest, TheWholeDialogSpeaksOneFont) {
    Build(kTwoTexts, {{QStringLiteral("x"), -1, Leave::Ok,
                       [](VariableDialog* dialog) {
                           const QFont expected = forms::ArialFont(9);
                           for (const char* name : {"Frame1", "Frame2", "Label2", "lblField",
                                                    "txtVar", "Option1(0)", "Option1(9)"}) {
                               SCOPED_TRACE(name);
                               const QFont font = Find(dialog, name)->font();
                               EXPECT_EQ(font.families(), expected.families());
                               EXPECT_DOUBLE_EQ(font.pointSizeF(), expected.pointSizeF());
                           }
                       }},
                      {QStringLiteral("y")}});
}

TEST_F(VariableDialogTest, EachShowingStartsWithoutAHighlightOrTip) {
    Build(kTwoTexts, {{QStringLiteral("x"), -1, Leave::Ok,
                       [](VariableDialog* dialog) {
                           MoveOver(Find(dialog, "cmd(1)"));
                           ASSERT_TRUE(Find<QLabel>(dialog, "lblTip")->isVisible());
                       }},
                      {QStringLiteral("y"), -1, Leave::Ok, [](VariableDialog* dialog) {
                           EXPECT_FALSE(Find<QLabel>(dialog, "lblTip")->isVisible());
                           for (const char* name : {"cmd(0)", "cmd(1)"}) {
                               EXPECT_EQ(Find<forms::GraphicalButton>(dialog, name)->backColor(),
                                         forms::kButtonFace)
                                   << name;
                           }
                       }}});
}

TEST_F(VariableDialogTest, ADoubleClickOnBuildAsksEachQuestionOnce) {
    Find<QPlainTextEdit>(main_, "txtSql")->setPlainText(QString::fromLatin1(kTwoTexts));
    QWidget* build = Find(main_, QStringLiteral("cmd(3)"));
    const QPoint onBuild = build->mapTo(main_, build->rect().center());
    // Through the window system, as a hand double-clicks: the first click's build shows
    // its dialog, and the second click arrives while it is shown.
    const auto secondClick = [&](VariableDialog*) {
        QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, Qt::NoModifier, onBuild);
    };
    AnswerVariableDialogs(
        {{QStringLiteral("sCity"), -1, Leave::Ok, secondClick}, {QStringLiteral("sRegion")}});
    QTest::mouseClick(main_->windowHandle(), Qt::LeftButton, Qt::NoModifier, onBuild);
    QTest::qWait(50);
    EXPECT_EQ(snippetsShown_.size(), 2u);
    EXPECT_EQ(Declarations(), (std::vector<std::string>{"sCity As String", "sRegion As String"}));
    EXPECT_NE(OutputText().find("sCity"), std::string::npos);
}

TEST_F(VariableDialogTest, EachBuildStartsWithAFreshDialog) {
    Build(kTwoTexts, {{QStringLiteral("a")}, {QStringLiteral("b")}});
    VariableDialog* first = program().LoadedVariableDialog();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isVisible()) << "hidden between builds";
    Build("SELECT a FROM t;", {});
    EXPECT_EQ(program().LoadedVariableDialog(), nullptr) << "unloaded by the next build";
}

}  // namespace
}  // namespace corvane::ui::testing
