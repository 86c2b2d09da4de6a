// The More Options window, the File menu, Save as Module and Code to SQL, driven as a
// user drives them: menus by pointer and keyboard, lists by arrow keys, buttons clicked.
#include "more_options_window.h"

#include <corvane/module_file.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#endif

#include "code_to_sql_window.h"
#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// Drives the main window and the windows it opens through pointer and key events, then checks the
// generated code, the recorded message boxes and the recorded save dialogs. A base fixture shows
// the main window and holds the shared steps: choosing from a menu, setting the data access,
// building. Two fixtures derived from it add a temporary folder for saved modules and a clipboard
// paste into the conversion window. Settings are live, so a choice made in one window reaches a
// build started from another even after Cancel, and each test therefore makes its settings before
// the build that reads them. The message and dialog records grow during a test, so an expected
// size counts from that test's start.
const QString kDatedQuery =
    QStringLiteral("SELECT Orders.OrderID FROM Orders WHERE (((Orders.ShipCity)=\"Berlin\"));");

class MoreOptionsTest : public WindowTest {
  protected:
    // Runs again for each test, so tests share no main window state through main_. ASSERT_TRUE on
    // activation matters because the key presses below go to the focus widget, and Qt reports one
    // only while a window of the application is active.
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    }

    // Opens the menu `menu` of the menu bar with the pointer and clicks its entry `entry`.
    void ChooseFromMenu(const char* menu, const char* entry) {
        // Menus and entries are found by object name, not caption, so a changed title does not
        // break the helper. The ASSERT below leaves only this function: a caller carries on after
        // a menu that did not drop down and fails at its own next check.
        auto* popup = Find<QMenu>(main_, QString::fromLatin1(menu));
        QMenuBar* bar = main_->menuBar();
        // A menu's title has no widget of its own on the bar. The bar is asked for the rectangle
        // of the menu's action, and the click goes to the centre of it.
        Click(bar, bar->actionGeometry(popup->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup)) << menu << " did not drop down";
        QAction* action = Find<QAction>(main_, QString::fromLatin1(entry));
        // The popup must be exposed by now, since its entry rectangles are the click targets.
        Click(popup, popup->actionGeometry(action).center());
    }

    // Returns a pointer, so it can use EXPECT but not ASSERT, which needs a void function. The
    // result may therefore be null after a failure; the && keeps the wait from being called on a
    // null window.
    MoreOptionsWindow* OpenMoreOptions() {
        ChooseFromMenu("mnuOptions", "mnuMoreOptions");
        MoreOptionsWindow* window = program().LoadedMoreOptions();
        EXPECT_TRUE(window && QTest::qWaitForWindowActive(window));
        return window;
    }

    // A build with `sql` and the options dialog's settings as they stand.
    void BuildWith(const QString& sql) {
        // Replaces the whole text at once, so nothing is left of an earlier query, and then builds
        // with the main window's own button, not with an Apply.
        Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"))->setPlainText(sql);
        Click(Find(main_, QStringLiteral("cmd(3)")));
    }

    // The options dialog with ADO (0) or DAO (1), Access, Connect Database and the
    // statement box `statement` clicked; optionally a procedure around it; then Apply
    // (which builds).
    void ChooseDataAccess(int library, bool procedure = false,
                          const char* statement = "chkOpenRecordset") {
        // The clicks toggle check boxes, so the helper expects Connect Database and the statement
        // box to be unticked when it starts; a second call on the same settings would switch them
        // off. The library number goes straight into the control name: 1 gives OptDatabase(1),
        // which is DAO.
        OptionsDialog* options = OpenOptions();
        if (procedure) Click(Find(options, QStringLiteral("Option1(1)")));
        Click(Find(options, QStringLiteral("OptDatabase(%1)").arg(library)));
        Click(Find(options, QStringLiteral("OptVBAccess(1)")));
        Click(Find(options, QStringLiteral("chkConnect")));
        Click(Find(options, QString::fromLatin1(statement)));
        // Apply may refuse the settings and leave the dialog open. The helper does not check this,
        // because some tests call it to provoke exactly that refusal.
        Click(Find(options, QStringLiteral("cmd(0)")));
    }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus widget is looked up at each press, so a sequence follows the focus as access
        // keys move it. Some widget must have the focus when this is called.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    MainWindow* main_ = nullptr;
};

// The expected texts keep their ampersands, so the access keys are checked together with the
// captions and their order.
TEST_F(MoreOptionsTest, TheMenuBarHasFileBeforeOptionsWithTheirEntries) {
    QStringList titles;
    for (QAction* entry : main_->menuBar()->actions()) titles << entry->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Options", "&Help"}));
    QStringList fileEntries;
    for (QAction* entry : Find<QMenu>(main_, QStringLiteral("mnuFile"))->actions())
        fileEntries << entry->text();
    EXPECT_EQ(fileEntries, (QStringList{"Save as &Module...", "&Code to SQL..."}));
    QStringList optionEntries;
    for (QAction* entry : Find<QMenu>(main_, QStringLiteral("mnuOptions"))->actions())
        optionEntries << entry->text();
    EXPECT_EQ(optionEntries, (QStringList{"&Options...", "&More Options..."}));

    // The options dialog's entry still opens it.
    ChooseFromMenu("mnuOptions", "Options");
    ASSERT_NE(program().LoadedOptionsDialog(), nullptr);
    EXPECT_TRUE(program().LoadedOptionsDialog()->isVisible());

    // By keyboard: Alt+O drops the menu down, M opens More Options.
    main_->activateWindow();
    // The options dialog opened above is still showing and may hold the activation, so the main
    // window takes it back before Alt+O is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main_));
    QTest::keyClick(main_, Qt::Key_O, Qt::AltModifier);
    auto* menu = Find<QMenu>(main_, QStringLiteral("mnuOptions"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    // M goes to the popup, not to the main window, because an open menu is what handles its
    // entries' access keys.
    QTest::keyClick(menu, Qt::Key_M);
    ASSERT_NE(program().LoadedMoreOptions(), nullptr);
    EXPECT_TRUE(program().LoadedMoreOptions()->isVisible());
}

// Checks the defaults first and only then changes settings, all in one window, so the later reads
// also show that the changes reach ReadOptions without Apply.
TEST_F(MoreOptionsTest, OpensModelessWithEverySettingOffAndKeysReachItsControls) {
    MoreOptionsWindow* window = OpenMoreOptions();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "More Options");
    EXPECT_EQ(Find<QComboBox>(window, QStringLiteral("cboParameters"))->currentIndex(), 0);
    EXPECT_FALSE(Find<QCheckBox>(window, QStringLiteral("chkLocaleSafe"))->isChecked());
    EXPECT_EQ(Find<QComboBox>(window, QStringLiteral("cboProvider"))->currentText(), "Jet 3.51");
    EXPECT_EQ(Find<QComboBox>(window, QStringLiteral("cboCodePage"))->currentIndex(), 0);
    EXPECT_EQ(Find<QLineEdit>(window, QStringLiteral("txtModuleName"))->text(), "");
    EXPECT_EQ(forms::Tag(Find(window, QStringLiteral("cmd(0)"))),
              "Apply these settings and Build SQL code");

    // Access keys: Alt+L toggles the check box, Alt+N reaches the name box, Alt+R the list.
    Press(Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(program().ReadOptions().localeSafe);
    Press(Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find(window, QStringLiteral("txtModuleName")));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Orders"));
    Press(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Find(window, QStringLiteral("cboProvider")));
    // The list starts at Jet 3.51, so one step down selects Jet 4.0.
    Press(Qt::Key_Down);
    const GenerationOptions read = program().ReadOptions();
    EXPECT_EQ(read.provider, Provider::Jet4);
    EXPECT_EQ(read.moduleName, "Orders");

    // Hovering a button shows its tag in the tip line.
    MoveOver(Find(window, QStringLiteral("cmd(1)")));
    EXPECT_EQ(window->tipLine()->text(), " Return without building SQL code");
}

// Follows one setting through its life: the default, a live change, and the return to the default
// once the window is destroyed. Closing by the close box differs from Cancel, which only hides the
// window and keeps its settings.
TEST_F(MoreOptionsTest, TheProviderIsReadByEveryBuildAndTheCloseBoxForgetsIt) {
    ChooseDataAccess(0);
    EXPECT_NE(OutputText().find("Microsoft.Jet.OLEDB.3.51"), std::string::npos);
    MoreOptionsWindow* window = OpenMoreOptions();
    auto* provider = Find<QComboBox>(window, QStringLiteral("cboProvider"));
    provider->setFocus(Qt::TabFocusReason);
    // Two steps from Jet 3.51: the first reaches Jet 4.0, the second ACE 12.0. The ASSERT below
    // stops the test if the list's order changes, since the provider string expected later depends
    // on it.
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    ASSERT_EQ(provider->currentText(), "ACE 12.0");
    // No Apply: the main window's Build reads the list as it stands.
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    EXPECT_NE(OutputText().find("Provider=Microsoft.ACE.OLEDB.12.0;"), std::string::npos)
        << OutputText();

    window->close();
    // Deferred deletions wait for the event loop, so they are delivered here by hand; without this
    // the window could still count as loaded. From here on window and provider may dangle, which
    // is why the reopened window's list is looked up afresh.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(program().LoadedMoreOptions(), nullptr);
    BuildWith(QStringLiteral("SELECT a FROM t;"));
    EXPECT_NE(OutputText().find("Microsoft.Jet.OLEDB.3.51"), std::string::npos);
    EXPECT_EQ(
        OpenMoreOptions()->findChild<QComboBox*>(QStringLiteral("cboProvider"))->currentText(),
        "Jet 3.51");
}

// Builds the same pattern twice, so the wildcard setting is the only thing that differs between
// the two outputs.
TEST_F(MoreOptionsTest, TheWildcardsListIsReachedByItsAccessKeyAndTurnsAdoPatterns) {
    ChooseDataAccess(0);  // ADO: the engine reads % and _
    BuildWith(QStringLiteral("SELECT a FROM t WHERE b LIKE \"*x?\";"));
    // With Access wildcards * becomes % and ? becomes _, so *x? turns into %x_. The quotes are
    // doubled because the SQL sits inside a VBA string literal.
    EXPECT_NE(OutputText().find("LIKE \"\"%x_\"\";"), std::string::npos) << OutputText();
    MoreOptionsWindow* window = OpenMoreOptions();
    auto* wildcards = Find<QComboBox>(window, QStringLiteral("cboWildcards"));
    EXPECT_EQ(wildcards->currentText(), "Access (* ? #)");
    EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblWildcards"))->text(),
              "&Wildcards of the pasted SQL:");
    Press(Qt::Key_W, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), wildcards);
    Press(Qt::Key_Down);
    ASSERT_EQ(wildcards->currentText(), "ANSI (% _)");
    EXPECT_EQ(program().ReadOptions().wildcards, Wildcards::Ansi);
    // Pasted as ANSI, the pattern reaches ADO as it stands.
    BuildWith(QStringLiteral("SELECT a FROM t WHERE b LIKE \"*x?\";"));
    EXPECT_NE(OutputText().find("LIKE \"\"*x?\"\";"), std::string::npos) << OutputText();
    // The caption and the list fit the window, side by side.
    const QRect list = wildcards->geometry();
    // A widget's geometry is relative to its parent, while rect() is in the window's own
    // coordinates. The comparisons hold only while the list and its caption are direct children of
    // the window.
    EXPECT_TRUE(window->rect().contains(list));
    EXPECT_LE(Find<QLabel>(window, QStringLiteral("lblWildcards"))->geometry().right(),
              list.left());
}

// Covers both kinds of reference in one build: a declared parameter, which the caller has to
// supply, and a form control, which the generated code can read for itself.
TEST_F(MoreOptionsTest, ReferencesAsVariablesIsTickedByItsAccessKeyAndAsksWithSuggestions) {
    OptionsDialog* options = OpenOptions();
    Click(Find(options, QStringLiteral("chkVarDim")));
    Click(Find(options, QStringLiteral("chkVarName")));
    Click(Find(options, QStringLiteral("cmd(1)")));  // Cancel: the settings stay live
    MoreOptionsWindow* window = OpenMoreOptions();
    auto* references = Find<QCheckBox>(window, QStringLiteral("chkReferences"));
    EXPECT_FALSE(references->isChecked());
    EXPECT_EQ(references->text(), "R&eferences as variables");
    EXPECT_TRUE(window->rect().contains(references->geometry()));
    EXPECT_FALSE(references->geometry().intersects(window->tipLine()->geometry()));
    Press(Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(program().ReadOptions().references);

    // The first dialog keeps what it suggests; in the second the name typed replaces it.
    AnswerVariableDialogs({{QString(), -1, VariableStep::Leave::Ok,
                            [](VariableDialog* dialog) {
                                EXPECT_EQ(Find<QLineEdit>(dialog, QStringLiteral("txtVar"))->text(),
                                          QStringLiteral("dBeginning_Date"));
                                EXPECT_EQ(dialog->SelectedType(), QStringLiteral("Date"));
                            }},
                           {QStringLiteral("sCity")}});
    BuildWith(
        QStringLiteral("PARAMETERS [Beginning Date] DateTime;\r\nSELECT * FROM t WHERE "
                       "d >= [Beginning Date] AND City = [Forms]![Find]![City];"));
    const std::string text = OutputText();
    // The declared parameter has no expression to assign, so the code carries a note to the
    // caller. The form reference does have one, so sCity gets an assignment and a Dim.
    EXPECT_NE(text.find("    ' The caller sets dBeginning_Date to [Beginning Date]\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("    sCity = [Forms]![Find]![City]\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Dim sCity As Variant\r\n"), std::string::npos) << text;
}

// Clicks the same Browse button twice with a provider change in between. The options dialog stays
// open meanwhile, so the differing filters show that the filter is worked out at the click, not
// when the dialog opens.
TEST_F(MoreOptionsTest, BrowseOffersAccdbFilesWithAceAsQtReadsTheFilter) {
    QStringList filters;
    // Records the filter and returns no file name, so no real dialog appears. The lambda holds
    // filters by reference and may run only while this test body does.
    forms::InterceptFileDialogs([&](const forms::FileDialogCall& call) {
        filters << call.filter;
        return QString();
    });
    OptionsDialog* options = OpenOptions();
    Click(Find(options, QStringLiteral("cmd(2)")));
    MoreOptionsWindow* window = OpenMoreOptions();
    Find<QComboBox>(window, QStringLiteral("cboProvider"))->setFocus(Qt::TabFocusReason);
    // End jumps to the last provider, so the test does not depend on how many entries the list
    // has.
    Press(Qt::Key_End);
    Click(Find(options, QStringLiteral("cmd(2)")));
    EXPECT_EQ(filters, (QStringList{"Database Files (*.mdb)", "Database Files (*.mdb *.accdb)"}));
}

// Leaves the DAO parameter setting in place throughout, so each refusal is provoked by one added
// change and the message count rises by one each time.
TEST_F(MoreOptionsTest, ApplyRefusesWhatCannotWorkAndKeepsTheWindowOpen) {
    MoreOptionsWindow* window = OpenMoreOptions();
    auto* parameters = Find<QComboBox>(window, QStringLiteral("cboParameters"));
    parameters->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);  // DAO
    Click(Find(window, QStringLiteral("cmd(0)")));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Error");
    EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages_[0].text, "You must check Open Recordset or Execute if you use parameters");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), parameters);
    EXPECT_TRUE(OutputText().empty()) << "nothing was built";

    // A module name VBA cannot take is refused first, with the focus in its box.
    auto* name = Find<QLineEdit>(window, QStringLiteral("txtModuleName"));
    Click(name);
    QTest::keyClicks(name, QStringLiteral("2nd"));
    Click(Find(window, QStringLiteral("cmd(0)")));
    ASSERT_EQ(messages_.size(), 2u);
    // The DAO parameters still lack a statement box here, so two faults stand at once. Getting
    // this message shows that the name is checked before the parameters.
    EXPECT_EQ(messages_[1].text, QString::fromLatin1(kModuleNameNotAName.data()));
    EXPECT_EQ(QApplication::focusWidget(), name);

    // The options dialog's Apply refuses an ADO recordset for DAO parameters.
    name->clear();
    ChooseDataAccess(0);
    ASSERT_EQ(messages_.size(), 3u);
    EXPECT_EQ(messages_[2].text,
              "You must select DAO and check Connect Database if you use DAO parameters");
    EXPECT_TRUE(program().LoadedOptionsDialog()->isVisible());
}

// Tries the two Apply buttons in turn against the same database path, then picks a provider that
// can open it, to show that the refusal ends as soon as its cause does.
TEST_F(MoreOptionsTest, BothAppliesRefuseAnAccdbFileWithAJetProvider) {
    // As Browse leaves it after the file dialog gave an .accdb file.
    program().session().committed().databasePath = "C:\\Data\\Orders.accdb";
    ChooseDataAccess(0);  // ADO, Connect Database, Open Recordset; Apply
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              "The provider Jet 3.51 cannot open an .accdb database: choose ACE 12.0 or ACE 16.0 "
              "in More Options, or an .mdb file");
    EXPECT_TRUE(program().LoadedOptionsDialog()->isVisible());
    EXPECT_TRUE(OutputText().empty()) << "nothing was built";
    // Only hides the refused dialog. Its choices stay as clicked, so the Apply in More Options
    // further down still builds an ADO connection.
    program().LoadedOptionsDialog()->hide();

    MoreOptionsWindow* window = OpenMoreOptions();
    auto* provider = Find<QComboBox>(window, QStringLiteral("cboProvider"));
    provider->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);  // Jet 4.0
    // Moves the focus away from the list on purpose. Otherwise the focus check below would pass
    // even if the refusal did not put the focus on the provider.
    Find(window, QStringLiteral("txtModuleName"))->setFocus(Qt::TabFocusReason);
    Click(Find(window, QStringLiteral("cmd(0)")));
    ASSERT_EQ(messages_.size(), 2u);
    // The message up to "an" is 35 characters long with "Jet 4.0"; the same cut takes 36 where the
    // provider is "Jet 3.51".
    EXPECT_EQ(messages_[1].text.left(35), "The provider Jet 4.0 cannot open an");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), provider);

    // Needs no setFocus, because the refusal has just put the focus on the provider list. One step
    // down from Jet 4.0 is ACE 12.0.
    Press(Qt::Key_Down);  // ACE 12.0 opens it
    Click(Find(window, QStringLiteral("cmd(0)")));
    EXPECT_EQ(messages_.size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(OutputText().find("Provider=Microsoft.ACE.OLEDB.12.0;Persist Security Info=False;"
                                "Data Source=C:\\Data\\Orders.accdb"),
              std::string::npos)
        << OutputText();
}

TEST_F(MoreOptionsTest, TheToolbarsBuildRefusesAnAccdbFileWithAJetProviderOnItsList) {
    program().session().committed().databasePath = "C:\\Data\\Orders.accdb";
    BuildWith(kDatedQuery);
    // A successful build gives something to compare with. It must not be empty, or the later
    // equality would not show that the refused build left the old output standing.
    const std::string before = OutputText();
    ASSERT_FALSE(before.empty());
    // The settings are live: Cancel leaves them for the toolbar's Build.
    OptionsDialog* options = OpenOptions();
    // The names are clicked in this order, with cmd(1), Cancel, last. The build that follows must
    // therefore take its settings from the dialog's live controls, not from an Apply.
    for (const char* name :
         {"OptDatabase(0)", "OptVBAccess(1)", "chkConnect", "chkOpenRecordset", "cmd(1)"}) {
        Click(Find(options, QString::fromLatin1(name)));
    }
    MoreOptionsWindow* window = OpenMoreOptions();
    BuildWith(kDatedQuery);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Error");
    EXPECT_EQ(messages_[0].text.left(36), "The provider Jet 3.51 cannot open an");
    EXPECT_EQ(OutputText(), before) << "nothing was built";
    // The build was started in the main window, yet the focus ends in More Options, on the control
    // that has to change.
    EXPECT_EQ(QApplication::focusWidget(), Find(window, QStringLiteral("cboProvider")));
}

TEST_F(MoreOptionsTest, ApplyBuildsThenHidesAndCancelOnlyHides) {
    ChooseDataAccess(1);  // DAO recordset
    MoreOptionsWindow* window = OpenMoreOptions();
    const std::string before = OutputText();
    // Changes the query without building, so a build started by Cancel would show up as a changed
    // output.
    Find<QPlainTextEdit>(main_, QStringLiteral("txtSql"))->setPlainText(kDatedQuery);
    Click(Find(window, QStringLiteral("cmd(1)")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(OutputText(), before) << "Cancel builds nothing";
    // The same pointer is used again after Cancel, since hiding does not destroy the window.
    program().ShowMoreOptions();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Find<QComboBox>(window, QStringLiteral("cboParameters"))->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);  // DAO parameters on the DAO connection
    Click(Find(window, QStringLiteral("cmd(0)")));
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(window->isVisible());
    // This column comes from the query put in the box after the first build, so finding it shows
    // that Apply built again before hiding.
    EXPECT_NE(OutputText().find("Orders.ShipCity"), std::string::npos);
    EXPECT_EQ(program().ReadOptions().parameters, ParameterStyle::DAO);
}

// Adds a temporary folder to the base fixture. QTemporaryDir deletes it with its contents when the
// test object is destroyed, so the saved modules need no clean-up.
class SaveModuleTest : public MoreOptionsTest {
  protected:
    QString PathOf(const char* name) const { return QDir(folder_.path()).filePath(name); }
    // Gives a marker text instead of empty bytes when the file cannot be opened, so a failed
    // comparison tells a missing file from an empty one.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
    }
    QTemporaryDir folder_;
};

// Compares the saved file byte by byte with the shown output plus its header lines. The two differ
// in encoding: the output is UTF-8, the file is in the default code page.
TEST_F(SaveModuleTest, WritesTheModuleWhereTheDialogSaysInTheChosenCodePage) {
    ChooseDataAccess(1, true, "chkExecute");  // Access keeps Option Compare Database
    BuildWith(QStringLiteral("SELECT * FROM Caf\u00E9;"));
    MoreOptionsWindow* window = OpenMoreOptions();
    QTest::keyClicks(Find(window, QStringLiteral("txtModuleName")), QStringLiteral("Orders"));

    // The answer the intercepted save dialog will give; it has to be set before the menu entry is
    // chosen.
    nextSaveName_ = PathOf("Orders.bas");
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    ASSERT_EQ(saveDialogs_.size(), 1u);
    EXPECT_EQ(saveDialogs_[0].filter, "Basic Modules (*.bas)");
    EXPECT_EQ(saveDialogs_[0].suggestedName, "Orders.bas");
    EXPECT_EQ(saveDialogs_[0].folder,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        << "the first save opens in the documents folder, not the working folder";
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].title, "Corvane");
    EXPECT_EQ(messages_[0].icon, QMessageBox::Information);
    EXPECT_EQ(messages_[0].text, "Saved the module as " + QDir::toNativeSeparators(nextSaveName_) +
                                     QStringLiteral("."));
    const std::string expected =
        "Attribute VB_Name = \"Orders\"\r\n"
        "Option Compare Database\r\n"
        "Option Explicit\r\n" +
        OutputText();
    std::string latin1 = expected;
    // The two UTF-8 bytes C3 A9 of the accented letter become the single byte E9. Only the first
    // occurrence is replaced, so the letter may appear once in the output; if it were absent,
    // replace would throw std::out_of_range.
    latin1.replace(latin1.find("\xC3\xA9"), 2, "\xE9");
    EXPECT_EQ(Read(nextSaveName_).toStdString(), latin1);

    // Saves again to the same name, over the file just written. Only the folder the dialog starts
    // in is of interest this time.
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    ASSERT_EQ(saveDialogs_.size(), 2u);
    EXPECT_EQ(saveDialogs_[1].folder, QDir::toNativeSeparators(folder_.path()))
        << "the next save opens where the last one went";
}

TEST_F(SaveModuleTest, AFileNameTypedWithoutBasGetsIt) {
    OptionsDialog* options = OpenOptions();
    Click(Find(options, QStringLiteral("Option1(1)")));
    Click(Find(options, QStringLiteral("cmd(0)")));
    BuildWith(QStringLiteral("SELECT * FROM t;"));
    nextSaveName_ = PathOf("Orders");
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, "Saved the module as " +
                                     QDir::toNativeSeparators(PathOf("Orders.bas")) +
                                     QStringLiteral("."));
    EXPECT_FALSE(QFile::exists(PathOf("Orders")));
    // The module keeps the default name Module1, as More Options was never opened here. The name
    // typed for the file does not become the module's name.
    EXPECT_TRUE(Read(PathOf("Orders.bas")).startsWith("Attribute VB_Name = \"Module1\"\r\n"));
}

// Walks through four outcomes in order: nothing to save, a character the code page lacks, a
// cancelled dialog and a failed write. Only the last two get as far as the dialog.
TEST_F(SaveModuleTest, RefusalsComeBeforeTheDialogAndACancelWritesNothing) {
    nextSaveName_ = PathOf("Module1.bas");
    ChooseFromMenu("mnuFile", "mnuSaveModule");  // nothing built yet
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, QString::fromLatin1(kModuleNeedsProcedure.data()));
    EXPECT_TRUE(saveDialogs_.empty());

    OptionsDialog* options = OpenOptions();
    Click(Find(options, QStringLiteral("Option1(1)")));
    Click(Find(options, QStringLiteral("cmd(0)")));
    // The name starts with U+0141, which is also the character the ASCII refusal names. The other
    // two non-ASCII letters, U+00F3 and U+017A, come after it.
    BuildWith(QStringLiteral("SELECT * FROM \u0141\u00F3d\u017A;"));
    MoreOptionsWindow* window = OpenMoreOptions();
    auto* page = Find<QComboBox>(window, QStringLiteral("cboCodePage"));
    page->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);  // ASCII
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_TRUE(messages_[1].text.contains(QStringLiteral("(U+0141), which ASCII cannot hold")))
        << messages_[1].text.toStdString();
    EXPECT_TRUE(saveDialogs_.empty());

    // Choosing from the menu bar took the user to the main window, so the list needs the focus
    // again before the next arrow key.
    page->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);  // 1250 holds all three
    nextSaveName_.clear();
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    ASSERT_EQ(saveDialogs_.size(), 1u);
    EXPECT_EQ(saveDialogs_[0].suggestedName, "Module1.bas");
    // Still the two earlier refusals: a cancel is silent, neither an error nor a success message.
    EXPECT_EQ(messages_.size(), 2u);
    // Also covers the refusals above, since anything they had written would be in this folder too.
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());

    // A folder that does not exist: the failure is reported, not taken for a save.
    nextSaveName_ = PathOf("missing/Module1.bas");
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    ASSERT_EQ(messages_.size(), 3u);
    // The message names the file as the system writes it ("\" on Windows).
    EXPECT_TRUE(messages_[2].text.startsWith(QStringLiteral("Could not write the module file ") +
                                             QDir::toNativeSeparators(nextSaveName_) +
                                             QStringLiteral(": ")))
        << messages_[2].text.toStdString() << " for " << nextSaveName_.toStdString();
}

#ifndef _WIN32
// A disk of 64 KiB, filled up before the save: the write fails part way, the old module
// stays as it was, and the user is told. Needs the right to mount (root).
class SmallDisk {
  public:
    // The folder is created first because a mount needs an existing directory. A failed mount does
    // not throw: it leaves mounted() false and keeps the system's reason, so the test can skip
    // itself.
    explicit SmallDisk(const QString& folder) : folder_(folder.toStdString()) {
        QDir().mkpath(folder);
        if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0) {
            mounted_ = true;
        } else {
            // errno is read straight after the failed mount, before another call can overwrite it.
            failure_ = std::strerror(errno);
        }
    }
    // Unmounts only what was mounted. The object lives in the test body and so dies before the
    // fixture's folder_, whose removal would otherwise meet a directory still in use as a mount
    // point.
    ~SmallDisk() {
        if (mounted_) ::umount(folder_.c_str());
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& failure() const { return failure_; }
    // Writes a file until no byte more fits.
    void Fill() const {
        QFile filler(QString::fromStdString(folder_ + "/filler"));
        // Unbuffered, so each write goes to the disk at once and the lack of space shows in its
        // result. With a buffer, write could report success for bytes that never fit.
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        // Stops at the first write that stores nothing or fails. At 4096 bytes a block, 64 KiB
        // takes at most 16 blocks, so the loop is short.
        while (filler.write(block) > 0) {
        }
    }

  private:
    std::string folder_;
    bool mounted_ = false;
    std::string failure_;
};

// The order matters: the old module is written while there is still room, then the disk is filled,
// and only then is the save tried.
TEST_F(SaveModuleTest, AFullDiskKeepsTheOldModuleAndSaysWhy) {
    const SmallDisk disk(PathOf("disk"));
    // GTEST_SKIP returns from the test, so nothing below runs against the ordinary disk, where
    // Fill would go on writing until that was full.
    if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs can be mounted here: " << disk.failure();
    nextSaveName_ = PathOf("disk/Module1.bas");
    const QByteArray old = "Attribute VB_Name = \"Module1\"\r\n' the old module\r\n";
    {
        // The inner block closes the file before the disk is filled, which writes out its buffer
        // while space remains.
        QFile file(nextSaveName_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    disk.Fill();

    ChooseDataAccess(1, true, "chkExecute");
    BuildWith(kDatedQuery);
    ChooseFromMenu("mnuFile", "mnuSaveModule");
    // One dialog means the checks before it passed, so the single message must come from the
    // write.
    ASSERT_EQ(saveDialogs_.size(), 1u);
    ASSERT_EQ(messages_.size(), 1u) << "a failed save must be reported";
    EXPECT_TRUE(messages_[0].text.startsWith(QStringLiteral("Could not write the module file ") +
                                             nextSaveName_ + QStringLiteral(": ")))
        << messages_[0].text.toStdString();
    EXPECT_EQ(Read(nextSaveName_), old);
    // Hidden and system files are listed too, so a leftover temporary file with a leading dot
    // would be seen. Sorting by name respects case, which puts the capital M before the small f.
    EXPECT_EQ(QDir(PathOf("disk")).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              QStringList({QStringLiteral("Module1.bas"), QStringLiteral("filler")}))
        << "nothing half-written is left beside it";
}
#endif

class CodeToSqlTest : public MoreOptionsTest {
  protected:
    // Uses access keys throughout: Alt+F on the main window, then C on the open popup. Like
    // OpenMoreOptions it returns a pointer that can be null after a failure, so callers assert on
    // it first.
    CodeToSqlWindow* OpenByKeyboard() {
        // The keys go to the main window once it is the active one again.
        main_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_));
        QTest::keyClick(main_, Qt::Key_F, Qt::AltModifier);
        auto* file = Find<QMenu>(main_, QStringLiteral("mnuFile"));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(file));
        QTest::keyClick(file, Qt::Key_C);
        CodeToSqlWindow* window = program().LoadedCodeToSql();
        EXPECT_TRUE(window && QTest::qWaitForWindowActive(window));
        return window;
    }
    // Pastes `code` into the code box as a user does, from the clipboard.
    static void Paste(CodeToSqlWindow* window, const QString& code) {
        auto* box = Find<QPlainTextEdit>(window, QStringLiteral("txtCode"));
        // The viewport is the part of a text edit that takes mouse clicks. Selecting everything
        // afterwards makes the paste replace what the box held.
        Click(box->viewport());
        box->selectAll();
        QApplication::clipboard()->setText(code);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
};

// A round trip: a query is built into VBA code, and that code is pasted back and converted. The
// result equals the query except for the indentation that the build adds.
TEST_F(CodeToSqlTest, ReadsCorvanesOwnOutputBackToTheQuery) {
    OptionsDialog* options = OpenOptions();
    Click(Find(options, QStringLiteral("Option1(2)")));
    Click(Find(options, QStringLiteral("chkVBCRLF")));
    Click(Find(options, QStringLiteral("cmd(0)")));
    const QString query =
        QStringLiteral("SELECT Orders.OrderID\nFROM Orders\nORDER BY Orders.OrderID;");
    BuildWith(query);
    CodeToSqlWindow* window = OpenByKeyboard();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblStatus"))->text(),
              "Paste VBA code that builds a SQL string, then press Convert.");
    Paste(window, QString::fromStdString(OutputText()));
    Click(Find(window, QStringLiteral("cmd(0)")));
    // The SQL as the code builds it: the clauses after the first indented by two blanks.
    EXPECT_EQ(Find<QPlainTextEdit>(window, QStringLiteral("txtSqlOut"))->toPlainText(),
              "SELECT Orders.OrderID\n  FROM Orders\n  ORDER BY Orders.OrderID;");
    // The status names sSQL, the variable that the pasted code builds its string in.
    EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblStatus"))->text(), "SQL read from sSQL");
    EXPECT_TRUE(Find<QPlainTextEdit>(window, QStringLiteral("txtSqlOut"))->isReadOnly());
}

// Mixes a statement that can take a parameter with one that cannot, so both the rewriting and the
// leaving alone are checked in a single pass.
TEST_F(CodeToSqlTest, RewriteWritesTheCodeWithTheParametersTheOptionsChoose) {
    MoreOptionsWindow* more = OpenMoreOptions();
    Find<QComboBox>(more, QStringLiteral("cboParameters"))->setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Down);                          // DAO
    Click(Find(more, QStringLiteral("cmd(1)")));  // Cancel hides; the setting stays live
    CodeToSqlWindow* window = OpenByKeyboard();
    ASSERT_NE(window, nullptr);
    // The first pair has a value between single quotes, which can become a parameter. The second
    // joins on a table name, which cannot, because SQL parameters stand for values.
    const QString code = QStringLiteral(
        "s = \"SELECT * FROM t WHERE City = '\" & Me.txtCity & \"'\"\n"
        "CurrentDb.Execute s, dbFailOnError\n"
        "s = \"SELECT * FROM \" & sTable\nCurrentDb.Execute s\n");
    Paste(window, code);
    auto* rewrite = Find<forms::GraphicalButton>(window, QStringLiteral("cmd(2)"));
    MoveOver(rewrite);
    auto* tip = Find<QLabel>(window, QStringLiteral("lblTip"));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->text(), " Rewrite the code with parameters");
    Click(rewrite);
    EXPECT_EQ(Find<QLabel>(window, QStringLiteral("lblStatus"))->text(),
              "1 statement rewritten with 1 parameter; 1 left as it was: line 3");
    // Me.txtCity gives the parameter its name. The single quotes around the value disappear, since
    // the parameter carries the text itself, and dbFailOnError moves to the new Execute call. The
    // last two lines come through unchanged.
    EXPECT_EQ(Find<QPlainTextEdit>(window, QStringLiteral("txtSqlOut"))->toPlainText(),
              "s = \"PARAMETERS [txtCity] Text (255); \"\n"
              "s = s & \"SELECT * FROM t WHERE City = [txtCity]\"\n"
              "Dim qdf As QueryDef\n"
              "Set qdf = CurrentDb.CreateQueryDef(\"\", s)\n"
              "qdf.Parameters(\"txtCity\").Value = Me.txtCity\n"
              "qdf.Execute dbFailOnError\n"
              "s = \"SELECT * FROM \" & sTable\nCurrentDb.Execute s\n");
    EXPECT_EQ(Find<QPlainTextEdit>(window, QStringLiteral("txtCode"))->toPlainText(), code)
        << "the pasted code stays as it was";
}

TEST_F(CodeToSqlTest, AnErrorShowsItsLineAndColumnAndPutsTheCursorThere) {
    CodeToSqlWindow* window = OpenByKeyboard();
    ASSERT_NE(window, nullptr);
    // The emoji lies outside the basic plane, so it is one code point but two UTF-16 units. This
    // makes the column shown to the user and the cursor position count differently.
    Paste(window, QStringLiteral("sSQL = \"SELECT \"\nsSQL = sSQL & \"\U0001F600\" & 1.5\n"));
    auto* code = Find<QPlainTextEdit>(window, QStringLiteral("txtCode"));
    // The button by keyboard: Tab from the code box, then Enter.
    Press(Qt::Key_Tab);
    // Return is sent to whatever has the focus, so the test stops here unless Tab really reached
    // Convert. In the code box it would only add a line.
    ASSERT_EQ(QApplication::focusWidget(), Find(window, QStringLiteral("cmd(0)")));
    Press(Qt::Key_Return);
    const QString status = Find<QLabel>(window, QStringLiteral("lblStatus"))->text();
    // Columns count from 1 in code points: the number 1.5 follows 20 of them on its line and so
    // begins at column 21.
    EXPECT_TRUE(status.startsWith(QStringLiteral("Error at line 2, column 21: ")))
        << status.toStdString();
    EXPECT_EQ(Find<QPlainTextEdit>(window, QStringLiteral("txtSqlOut"))->toPlainText(), "");
    EXPECT_EQ(QApplication::focusWidget(), code);
    // Blocks count from 0, so 1 is the second line.
    EXPECT_EQ(code->textCursor().blockNumber(), 1);
    // 20 code points before the number, one of them two UTF-16 units.
    EXPECT_EQ(code->textCursor().positionInBlock(), 21);
    EXPECT_TRUE(messages_.empty()) << "the window's own status line, no message box";
}

}  // namespace
}  // namespace corvane::ui::testing
