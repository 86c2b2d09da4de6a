// The options dialog: its start state, the keyboard rule and every interlock, with the
// difference between rules on a real mouse release and rules on any click.
#include <utility>
#include <vector>

#include "window_test.h"

namespace corvane::ui::testing {
namespace {

class OptionsDialogTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        dialog_ = OpenOptions();
    }

    template <class T = QWidget>
    T* Control(const char* name) {
        return Find<T>(dialog_, QString::fromLatin1(name));
    }
    QCheckBox* Check(const char* name) { return Control<QCheckBox>(name); }
    QRadioButton* Option(const char* name) { return Control<QRadioButton>(name); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>(name); }
    QListWidget* List() { return Control<QListWidget>("listRecSetType"); }
    QStringList Entries() {
        QStringList entries;
        for (int i = 0; i < List()->count(); ++i) entries << List()->item(i)->text();
        return entries;
    }
    QString Selected() {
        const QListWidgetItem* item = List()->currentItem();
        return item && item->isSelected() ? item->text() : QString();
    }

    OptionsDialog* dialog_ = nullptr;
};

const QStringList kAdoTypes = {"adOpenDynamic", "adOpenUnspecified", "adOpenKeyset",
                               "adOpenForwardOnly", "adOpenStatic"};
const QStringList kDaoTypes = {"dbOpenDynaset", "dbOpenSnapShot", "dbOpenForwardOnly",
                               "dbOpenTable"};

TEST_F(OptionsDialogTest, FirstShowingSelectsExcludeAndGreysTheNameBox) {
    EXPECT_EQ(dialog_->windowTitle(), QStringLiteral("Corvane"));
    EXPECT_EQ(dialog_->size(), QSize(471, 441));
    EXPECT_TRUE(Option("Option1(0)")->isChecked());
    EXPECT_FALSE(Box("txtProcFunction")->isEnabled());
    EXPECT_TRUE(Box("txtProcFunction")->text().isEmpty());
    EXPECT_EQ(Box("txtProcFunction")->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_EQ(Control<QLabel>("lblProcFunction")->text(),
              QStringLiteral("Procedure / Function Name"));
    for (const char* name :
         {"OptDatabase(0)", "OptDatabase(1)", "OptVBAccess(0)", "OptVBAccess(1)"}) {
        EXPECT_FALSE(Option(name)->isChecked()) << name;
    }
    EXPECT_EQ(List()->count(), 0);
    EXPECT_FALSE(Box("txtRecSetName")->isEnabled());
    EXPECT_TRUE(Check("chkVarInsert")->isChecked());
    EXPECT_EQ(Box("txtString")->text(), QStringLiteral("sSQL"));
    EXPECT_FALSE(Check("chkConcat")->isVisible());
    EXPECT_FALSE(Control<QLabel>("lblTip")->isVisible());
    // The settings the dialog shows are exactly the start values of a build.
    GenerationOptions expected;
    EXPECT_EQ(model::LiveSettings(program().session().optionsForm()), expected);
}

TEST_F(OptionsDialogTest, ControlsCarryTheirCaptionsAndTips) {
    const struct {
        const char* name;
        const char* caption;
        const char* tooltip;
    } controls[] = {
        {"Option1(0)", "E&xclude Procedure or Function", "Create No Procedure or Function"},
        {"Option1(1)", "&Procedure", "Creates a Procedure - application ready"},
        {"Option1(2)", "&Function", "Creates a function - application ready"},
        {"chkErr", "E&rror Checking", "Adds error checking code"},
        {"chkVBCRLF", "Control Line Feed (v&bCrLf)", ""},
        {"chkVarInsert", "&Insert Variables", "Inserts variables for criteria"},
        {"chkVarDim", "Dimen&sion Variables",
         "Generates dimension statements in Procedure / Function"},
        {"chkVarName", "C&hoose Variable Name", "Allows user entry of variable names"},
        {"OptDatabase(0)", "&ADO", "Generates code for ActiveX Data Objects"},
        {"OptDatabase(1)", "&DAO", "Generates code for Data Access Objects"},
        {"OptVBAccess(0)", "&Visual Basic", "Generates code for Visual Basic modules"},
        {"OptVBAccess(1)", "&MS Access", "Generates code for MS Access modules"},
        {"chkConnect", "&Connect Database", "Generates connectivity code"},
        {"chkOpenRecordset", "&Open Recordset", "Generates code to open a recordset"},
        {"chkLoop", "&Loop Through Records", "Adds a loop to the SQL code"},
        {"chkAddNew", "Add Ne&w", "Prepares SQL code to add a new record"},
        {"chkEdit", "Edi&t", "Prepares SQL code to edit a record"},
        {"chkExecute", "&Execute", "Generates code to execute an action query"},
        {"chkConcat", "Concatenate extra &space in SQL", ""},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        auto* button = Control<QAbstractButton>(c.name);
        EXPECT_EQ(button->text(), QString::fromLatin1(c.caption));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tooltip));
    }
    const char* tags[] = {"Apply options and Build SQL code", "Return without building SQL code",
                          "Browse to find database"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(forms::Tag(Control(forms::ArrayName("cmd", i).toLatin1().constData())),
                  QString::fromLatin1(tags[i]));
    }
    EXPECT_EQ(forms::Tag(Check("chkVarInsert")),
              QStringLiteral("QBE Criteria: \"aaaa\" for text, \"1111\" for numeric, "
                             "\"11/11/11\" for date,\"yyyy\" for boolean"));
}

TEST_F(OptionsDialogTest, WrapperChoiceFillsTheNameBoxWithItsDefault) {
    QLineEdit* name = Box("txtProcFunction");
    QLabel* label = Control<QLabel>("lblProcFunction");
    Click(Option("Option1(1)"));
    EXPECT_EQ(label->text(), QStringLiteral("Procedure Name"));
    EXPECT_EQ(name->text(), QStringLiteral("Temp_Procedure"));
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->selectedText(), QStringLiteral("Temp_Procedure"));

    QTest::keyClicks(name, QStringLiteral("MyOwn"));
    Click(Option("Option1(2)"));
    EXPECT_EQ(label->text(), QStringLiteral("Function Name"));
    EXPECT_EQ(name->text(), QStringLiteral("Temp_Function"));

    Click(Option("Option1(0)"));
    EXPECT_EQ(label->text(), QStringLiteral("Procedure / Function Name"));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_FALSE(name->isEnabled());
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(192, 192, 192));
}

TEST_F(OptionsDialogTest, OpenRecordsetByMouseFillsTheListForTheLibrary) {
    Check("chkExecute")->setChecked(true);
    Click(Check("chkOpenRecordset"));
    EXPECT_EQ(Entries(), kDaoTypes);
    EXPECT_EQ(Selected(), QStringLiteral("dbOpenDynaset"));
    EXPECT_EQ(Box("txtRecSetName")->text(), QStringLiteral("rs"));
    EXPECT_TRUE(Box("txtRecSetName")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Box("txtRecSetName"));
    EXPECT_EQ(Box("txtRecSetName")->selectedText(), QStringLiteral("rs"));
    EXPECT_FALSE(Check("chkExecute")->isChecked());

    Click(Option("OptDatabase(1)"));
    QTest::keyClicks(Box("txtRecSetName"), QStringLiteral("rsOrders"));
    Click(Option("OptDatabase(0)"));
    EXPECT_EQ(Entries(), kAdoTypes);
    EXPECT_EQ(Selected(), QStringLiteral("adOpenDynamic"));
    EXPECT_EQ(Box("txtRecSetName")->text(), QStringLiteral("rs"));
}

TEST_F(OptionsDialogTest, ClosingTheRecordsetClearsItsDependants) {
    Click(Check("chkOpenRecordset"));
    for (const char* name : {"chkLoop", "chkAddNew"}) Click(Check(name));
    Click(Check("chkOpenRecordset"));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_FALSE(List()->isEnabled());
    EXPECT_TRUE(Box("txtRecSetName")->text().isEmpty());
    EXPECT_FALSE(Box("txtRecSetName")->isEnabled());
    EXPECT_EQ(Box("txtRecSetName")->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_FALSE(Check("chkLoop")->isChecked());
    EXPECT_FALSE(Check("chkAddNew")->isChecked());
}

TEST_F(OptionsDialogTest, ExecuteByMouseClosesTheRecordsetBothWays) {
    Click(Check("chkOpenRecordset"));
    Click(Check("chkLoop"));
    Click(Check("chkEdit"));
    Click(Check("chkExecute"));
    EXPECT_TRUE(Check("chkExecute")->isChecked());
    EXPECT_FALSE(Check("chkOpenRecordset")->isChecked());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_FALSE(Box("txtRecSetName")->isEnabled());
    EXPECT_FALSE(Check("chkLoop")->isChecked());
    EXPECT_FALSE(Check("chkEdit")->isChecked());

    Check("chkLoop")->setChecked(true);
    Click(Check("chkExecute"));
    EXPECT_FALSE(Check("chkExecute")->isChecked());
    EXPECT_FALSE(Check("chkLoop")->isChecked());
}

TEST_F(OptionsDialogTest, AddNewAndEditExcludeEachOtherOnMouseRelease) {
    Click(Check("chkOpenRecordset"));
    Click(Check("chkEdit"));
    Click(Check("chkAddNew"));
    EXPECT_TRUE(Check("chkAddNew")->isChecked());
    EXPECT_FALSE(Check("chkEdit")->isChecked());
    Click(Check("chkEdit"));
    EXPECT_FALSE(Check("chkAddNew")->isChecked());
    // The space bar changes only the box it is pressed on.
    Check("chkAddNew")->setFocus();
    QTest::keyClick(Check("chkAddNew"), Qt::Key_Space);
    EXPECT_TRUE(Check("chkAddNew")->isChecked());
    EXPECT_TRUE(Check("chkEdit")->isChecked());
}

TEST_F(OptionsDialogTest, LeavingACheckedAddNewSelectsTheUpdatableCursor) {
    Click(Check("chkOpenRecordset"));
    ClickListRow(List(), 3);
    ASSERT_EQ(Selected(), QStringLiteral("dbOpenTable"));
    Click(Check("chkAddNew"));
    EXPECT_EQ(Selected(), QStringLiteral("dbOpenTable")) << "still focused";
    Click(Box("txtRecSetName"));
    EXPECT_EQ(Selected(), QStringLiteral("dbOpenDynaset"));
}

TEST_F(OptionsDialogTest, HoveringAButtonWhileAddNewOrEditIsFocusedKeepsTheCursorType) {
    Click(Check("chkOpenRecordset"));
    ClickListRow(List(), 3);
    for (const char* name : {"chkAddNew", "chkEdit"}) {
        SCOPED_TRACE(name);
        Click(Check(name));
        ASSERT_EQ(QApplication::focusWidget(), Check(name));
        MoveOver(Control("cmd(1)"));
        EXPECT_EQ(QApplication::focusWidget(), Check(name));
        EXPECT_EQ(Selected(), QStringLiteral("dbOpenTable"));
        MoveOver(Control("cmd(0)"));
        EXPECT_EQ(Selected(), QStringLiteral("dbOpenTable"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_FALSE(Check(name)->isChecked()) << "the space reached the check box";
        EXPECT_TRUE(dialog_->isVisible()) << "Apply was not pressed";
    }
}

TEST_F(OptionsDialogTest, LeavingAnUncheckedBoxOrAnEmptyListChangesNothing) {
    Click(Check("chkAddNew"));  // the list is still empty
    Click(Box("txtString"));
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(OptionsDialogTest, ReadOnlyCursorsClearAddNewAndEdit) {
    const struct {
        const char* library;
        int row;
        bool clears;
    } cases[] = {
        {"OptDatabase(0)", 1, true},  {"OptDatabase(0)", 2, true}, {"OptDatabase(0)", 3, false},
        {"OptDatabase(0)", 4, false}, {"OptDatabase(1)", 1, true}, {"OptDatabase(1)", 2, true},
        {"OptDatabase(1)", 3, false},
    };
    Click(Check("chkOpenRecordset"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.library) + " row " + std::to_string(c.row));
        Click(Option(c.library));
        Check("chkAddNew")->setChecked(true);
        Check("chkEdit")->setChecked(true);
        ClickListRow(List(), c.row);
        EXPECT_EQ(Check("chkAddNew")->isChecked(), !c.clears);
        EXPECT_EQ(Check("chkEdit")->isChecked(), !c.clears);
    }
}

TEST_F(OptionsDialogTest, AccessKeyTogglesOpenRecordsetAlone) {
    QTest::keyClick(dialog_, Qt::Key_O, Qt::AltModifier);
    QTRY_VERIFY(Check("chkOpenRecordset")->isChecked());
    EXPECT_EQ(List()->count(), 0);
    EXPECT_FALSE(Box("txtRecSetName")->isEnabled());
}

TEST_F(OptionsDialogTest, UncheckingInsertVariablesClearsItsTwoDependants) {
    Click(Check("chkVarDim"));
    Click(Check("chkVarName"));
    QTest::keyClick(dialog_, Qt::Key_I, Qt::AltModifier);  // keyboard counts as a click here
    QTRY_VERIFY(!Check("chkVarInsert")->isChecked());
    EXPECT_FALSE(Check("chkVarDim")->isChecked());
    EXPECT_FALSE(Check("chkVarName")->isChecked());
    EXPECT_TRUE(Check("chkVarDim")->isEnabled());
    Click(Check("chkVarInsert"));
    EXPECT_FALSE(Check("chkVarDim")->isChecked()) << "checking again restores nothing";
    Click(Check("chkVarDim"));
    EXPECT_TRUE(Check("chkVarDim")->isChecked());
}

TEST_F(OptionsDialogTest, EnterMovesTheFocusOnInsteadOfReachingTheBox) {
    QLineEdit* prefix = Box("txtString");
    Click(prefix);
    QTest::keyClicks(prefix, QStringLiteral("X"));
    const QString before = prefix->text();
    QTest::keyClick(prefix, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), prefix);
    EXPECT_EQ(prefix->text(), before);
    EXPECT_TRUE(dialog_->isVisible());
}

// One table of gestures and the events they reach: a mouse release runs the check boxes'
// release rules; the space bar and an access key only toggle the box (Insert Variables'
// rule runs on any change); leaving Add New by Tab runs its leave rule; Enter moves on.
TEST_F(OptionsDialogTest, EachGestureReachesItsOwnEvent) {
    enum class Gesture { Release, Space, AccessKey, ListRow, Tab, Enter };
    struct Step {
        Gesture gesture;
        const char* control = "";
        int value = 0;  // the access key's letter, the list's row
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::pair<const char*, bool>> checked;
        int listRows;
        const char* selected;  // the cursor type selected, "" for none
        const char* focus;
    } cases[] = {
        {"mouse release on Open Recordset fills the list",
         {{Gesture::Release, "chkOpenRecordset"}},
         {{"chkOpenRecordset", true}},
         4,
         "dbOpenDynaset",
         "txtRecSetName"},
        {"the space bar on Open Recordset only ticks it",
         {{Gesture::Space, "chkOpenRecordset"}},
         {{"chkOpenRecordset", true}},
         0,
         "",
         "chkOpenRecordset"},
        {"its access key only ticks it",
         {{Gesture::AccessKey, "", Qt::Key_O}},
         {{"chkOpenRecordset", true}},
         0,
         "",
         "chkOpenRecordset"},
        {"mouse release on Execute closes the recordset",
         {{Gesture::Release, "chkOpenRecordset"}, {Gesture::Release, "chkExecute"}},
         {{"chkExecute", true}, {"chkOpenRecordset", false}},
         0,
         "",
         "chkExecute"},
        {"the space bar on Execute leaves it open",
         {{Gesture::Release, "chkOpenRecordset"}, {Gesture::Space, "chkExecute"}},
         {{"chkExecute", true}, {"chkOpenRecordset", true}},
         4,
         "dbOpenDynaset",
         "chkExecute"},
        {"mouse release on Add New unchecks Edit",
         {{Gesture::Release, "chkOpenRecordset"},
          {Gesture::Release, "chkEdit"},
          {Gesture::Release, "chkAddNew"}},
         {{"chkAddNew", true}, {"chkEdit", false}},
         4,
         "dbOpenDynaset",
         "chkAddNew"},
        {"the space bar on Add New keeps Edit",
         {{Gesture::Release, "chkOpenRecordset"},
          {Gesture::Release, "chkEdit"},
          {Gesture::Space, "chkAddNew"}},
         {{"chkAddNew", true}, {"chkEdit", true}},
         4,
         "dbOpenDynaset",
         "chkAddNew"},
        {"leaving a checked Add New by Tab selects the updatable cursor",
         {{Gesture::Release, "chkOpenRecordset"},
          {Gesture::ListRow, "", 3},
          {Gesture::Release, "chkAddNew"},
          {Gesture::Tab, "chkAddNew"}},
         {{"chkAddNew", true}},
         4,
         "dbOpenDynaset",
         "chkEdit"},
        {"Insert Variables' access key unchecks its pair",
         {{Gesture::Release, "chkVarDim"},
          {Gesture::Release, "chkVarName"},
          {Gesture::AccessKey, "", Qt::Key_I}},
         {{"chkVarInsert", false}, {"chkVarDim", false}, {"chkVarName", false}},
         0,
         "",
         "chkVarInsert"},
        {"Enter in the prefix box moves on",
         {{Gesture::Release, "txtString"}, {Gesture::Enter, "txtString"}},
         {{"chkVarInsert", true}},
         0,
         "",
         "chkVarInsert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the dialog as first shown.
        dialog_->close();
        dialog_ = OpenOptions();
        for (const Step& step : c.steps) {
            QWidget* control = *step.control ? Control(step.control) : nullptr;
            switch (step.gesture) {
                case Gesture::Release:
                    Click(control);
                    break;
                case Gesture::Space:
                    control->setFocus(Qt::TabFocusReason);
                    QTest::keyClick(control, Qt::Key_Space);
                    break;
                case Gesture::AccessKey:
                    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(step.value),
                                    Qt::AltModifier);
                    QCoreApplication::processEvents();
                    break;
                case Gesture::ListRow:
                    ClickListRow(List(), step.value);
                    break;
                case Gesture::Tab:
                    QTest::keyClick(control, Qt::Key_Tab);
                    break;
                case Gesture::Enter:
                    QTest::keyClick(control, Qt::Key_Return);
                    break;
            }
        }
        for (const auto& [name, checked] : c.checked) {
            EXPECT_EQ(Check(name)->isChecked(), checked) << name;
        }
        EXPECT_EQ(List()->count(), c.listRows);
        EXPECT_EQ(Selected(), QString::fromLatin1(c.selected));
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_TRUE(messages_.empty());
    }
}

TEST_F(OptionsDialogTest, CloseBoxDestroysTheDialogAndTheNextUseStartsAfresh) {
    Click(Option("Option1(1)"));
    Click(Check("chkErr"));
    Box("txtString")->setText(QStringLiteral("strSQL"));
    dialog_->close();
    EXPECT_EQ(program().LoadedOptionsDialog(), nullptr);
    OptionsDialog* again = OpenOptions();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Find<QLineEdit>(again, "txtString")->text(), QStringLiteral("sSQL"));
    EXPECT_TRUE(Find<QRadioButton>(again, "Option1(0)")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(again, "chkErr")->isChecked());
    EXPECT_TRUE(Find<QCheckBox>(again, "chkVarInsert")->isChecked());
}

TEST_F(OptionsDialogTest, ReactivationKeepsAChosenWrapper) {
    Click(Option("Option1(2)"));
    Click(Control("cmd(1)"));  // Cancel hides
    ASSERT_FALSE(dialog_->isVisible());
    OpenOptions();
    EXPECT_TRUE(Option("Option1(2)")->isChecked());
    EXPECT_EQ(Box("txtProcFunction")->text(), QStringLiteral("Temp_Function"));
}

}  // namespace
}  // namespace corvane::ui::testing
