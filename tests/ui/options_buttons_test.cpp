// The options dialog's buttons: the shared name check, Apply's commit, data checks and
// build, Cancel, Browse, and what a build sees of committed and live settings.
#include <corvane/vba_names.h>

#include <QDir>

#include "window_test.h"

namespace corvane::ui::testing {
namespace {

// Drives the options dialog's three buttons by simulated clicks and reads the result in three
// places: the message boxes gathered in messages_, the values the session has committed, and the
// VBA text in the main window. SetUp shows the main window, gives it a small SELECT and then opens
// the dialog. From there a test either presses a dialog button or builds from the main window.
// That split separates live settings, which the dialog shows, from committed ones, which Apply and
// Browse write.
class OptionsButtonsTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
        // The expected outputs below depend on this statement: it builds into two pieces, "SELECT
        // a " and "  FROM t;", and it holds no "db" that could be mistaken for connection code.
        Find<QPlainTextEdit>(main_, "txtSql")->setPlainText(QStringLiteral("SELECT a FROM t;"));
        dialog_ = OpenOptions();
    }

    // Looks the control up through dialog_ on each call, so it must not be used once close() has
    // destroyed the dialog unless dialog_ is set again.
    template <class T = QWidget>
    T* Control(const char* name) {
        return Find<T>(dialog_, QString::fromLatin1(name));
    }
    QAbstractButton* Button(const char* name) { return Control<QAbstractButton>(name); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>(name); }
    // The enum value doubles as the index in the control array, so Cancel becomes "cmd(1)". The
    // temporary behind constData() lives until the whole statement ends, and Control has made its
    // own QString by then.
    void Press(OptionsDialog::Button button) {
        Click(Control(forms::ArrayName("cmd", button).toLatin1().constData()));
    }
    // Builds through the main window's own button, which commits nothing first. Tests use it to
    // see what a build makes of settings that Apply never took over.
    void BuildFromMain() { Click(Find(main_, QStringLiteral("cmd(3)"))); }
    const model::CommittedValues& Committed() { return program().session().committed(); }
    // EXPECT_EQ does not stop the function, so the empty case returns early instead of indexing
    // into an empty list. The count covers the whole test so far: loops have to clear messages_
    // before the next press.
    QString OnlyMessage() {
        EXPECT_EQ(messages_.size(), 1u);
        if (messages_.empty()) return QString();
        EXPECT_EQ(messages_[0].title, QStringLiteral("Error"));
        EXPECT_EQ(messages_[0].icon, QMessageBox::Critical);
        return messages_[0].text;
    }

    MainWindow* main_ = nullptr;
    OptionsDialog* dialog_ = nullptr;
};

TEST_F(OptionsButtonsTest, EveryButtonRefusesAnEmptyOrSpacedName) {
    // Nothing is trimmed before the check: "" gets the message for a missing name, while a single
    // space already counts as a name with spaces.
    const struct {
        const char* name;
        const char* message;
    } names[] = {
        {"", "You must enter a Procedure / Function Name"},
        {" ", "No spaces allowed in procedure / function name.."},
        {"   ", "No spaces allowed in procedure / function name.."},
        {" Lead", "No spaces allowed in procedure / function name.."},
        {"Trail ", "No spaces allowed in procedure / function name.."},
        {"Get Orders", "No spaces allowed in procedure / function name.."},
    };
    // A wrapper has to be chosen first. Under Exclude, the start state, the name box is empty and
    // Apply still goes through.
    Click(Button("Option1(1)"));
    for (OptionsDialog::Button button :
         {OptionsDialog::kApply, OptionsDialog::kCancel, OptionsDialog::kBrowse}) {
        for (const auto& n : names) {
            SCOPED_TRACE(std::to_string(button) + " '" + n.name + "'");
            messages_.clear();
            Box("txtProcFunction")->setText(QString::fromLatin1(n.name));
            // Focus is parked in another box so that the focus check below proves the refusal
            // moved it back to the name.
            Box("txtString")->setFocus();
            Press(button);
            EXPECT_EQ(OnlyMessage(), QString::fromLatin1(n.message));
            EXPECT_TRUE(dialog_->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), Box("txtProcFunction"));
            // For Browse this shows that the name check runs before the file dialog opens.
            EXPECT_EQ(fileDialogs_, 0);
            EXPECT_TRUE(Committed().procedureName.empty());
            EXPECT_TRUE(Find<QPlainTextEdit>(main_, "txtVBA")->toPlainText().isEmpty());
        }
    }
}

// Names pass two checks of different strictness. The one shared by the buttons looks for an empty
// name and for spaces; Apply adds the full VBA naming rule, which is where a tab is caught.
TEST_F(OptionsButtonsTest, ANameWithATabPassesTheSpaceCheckButNotApply) {
    Click(Button("Option1(2)"));
    Box("txtProcFunction")->setText(QStringLiteral("Get\tOrders"));
    Press(OptionsDialog::kCancel);
    EXPECT_TRUE(messages_.empty()) << "Cancel checks only for an empty name and spaces";
    // Cancel merely hid the dialog, so the same object comes back with the tabbed name still in
    // its box, and dialog_ remains valid.
    OpenOptions();
    Press(OptionsDialog::kApply);
    EXPECT_EQ(OnlyMessage(),
              QStringLiteral("Get\tOrders holds a tab. A name in VBA begins with a letter and "
                             "holds only letters, digits and _. Please choose another name."));
    EXPECT_TRUE(Committed().procedureName.empty());
    EXPECT_TRUE(dialog_->isVisible());
}

TEST_F(OptionsButtonsTest, ApplyRefusesNamesVbaWouldRejectAndKeepsTheFocusInTheirBox) {
    // Clashes are found without regard to case, and the message quotes the later of the two names
    // in the order procedure, SQL string, recordset. Typing "RS" as the string name therefore
    // reports "rs" and sends the focus to txtRecSetName, while "temp_procedure" in the same box is
    // itself the later name and is refused there.
    const struct {
        const char* box;
        const char* typed;
        const char* message;
        // The default reads box, which works because members are initialised in declaration order;
        // refusedBox must stay below it.
        const char* refusedBox = box;  // of two names that clash, the later one's
    } cases[] = {
        {"txtProcFunction", "Select", "Select is a word that VBA reserves."},
        {"txtProcFunction", "Find(1111)",
         "Find(1111) holds \"(\". A name in VBA begins with a letter and holds only letters, "
         "digits and _."},
        {"txtString", "Date", "Date is a word that VBA reserves."},
        {"txtString", "q\"1111",
         "q\"1111 holds \"\"\". A name in VBA begins with a letter and holds only letters, "
         "digits and _."},
        {"txtString", "RS", "rs is already the name of the SQL string.", "txtRecSetName"},
        {"txtString", "temp_procedure", "temp_procedure is already the name of the procedure."},
        {"txtRecSetName", "Loop", "Loop is a word that VBA reserves."},
        {"txtRecSetName", "sSQL", "sSQL is already the name of the SQL string."},
    };
    // Procedure, DAO, MS Access and Open Recordset together bring all three names into play and
    // also satisfy the data checks, so the last Apply of this test can succeed.
    Click(Button("Option1(1)"));
    Click(Button("OptDatabase(1)"));
    Click(Button("OptVBAccess(1)"));
    Click(Button("chkOpenRecordset"));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        messages_.clear();
        QLineEdit* box = Box(c.box);
        box->setFocus();
        // Selecting everything first makes the typed characters replace the proposed name instead
        // of being added to it.
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        Press(OptionsDialog::kApply);
        EXPECT_EQ(OnlyMessage(),
                  QString::fromUtf8(c.message) + QStringLiteral(" Please choose another name."));
        EXPECT_TRUE(dialog_->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), Box(c.refusedBox));
        EXPECT_TRUE(Committed().procedureName.empty()) << "nothing is committed";
        EXPECT_TRUE(Committed().recordsetName.empty());
        EXPECT_TRUE(OutputText().empty());
        // Put back what the dialog proposes for the next case.
        Box("txtProcFunction")->setText(QStringLiteral("Temp_Procedure"));
        Box("txtString")->setText(QStringLiteral("sSQL"));
        Box("txtRecSetName")->setText(QStringLiteral("rs"));
    }
    // With the proposed names back, the same settings are accepted. This shows that the refusals
    // came from the typed names and not from the choices made at the start.
    messages_.clear();
    Press(OptionsDialog::kApply);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Committed().recordsetName, "rs");
}

TEST_F(OptionsButtonsTest, ABuildWithoutApplyTakesTheNamesTheDialogShows) {
    Click(Button("Option1(1)"));
    // Choosing a wrapper focuses the name box and selects its default, so the typing replaces
    // "Temp_Procedure". The recordset name below works the same way.
    QTest::keyClicks(Box("txtProcFunction"), QStringLiteral("GetOrders"));
    Click(Button("chkOpenRecordset"));
    QTest::keyClicks(Box("txtRecSetName"), QStringLiteral("rsOrders"));
    Press(OptionsDialog::kCancel);
    BuildFromMain();
    const std::string text = OutputText();
    // No library was chosen, yet the recordset lines are expected in DAO form with dbOpenDynaset,
    // the first entry of the list the dialog fills in that case.
    for (const char* line : {"Sub GetOrders\r\n", "    Dim rsOrders as Recordset\r\n",
                             "    Set rsOrders= db.OpenRecordset(sSQL,dbOpenDynaset)\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
    EXPECT_TRUE(Committed().procedureName.empty()) << "still nothing committed";
}

TEST_F(OptionsButtonsTest, TheToolbarsBuildRefusesALiveNameVbaRejectsAndBuildsNothing) {
    // A first, successful build leaves text in the output, so the comparison at the end can tell a
    // refused build from one that cleared or rewrote it.
    BuildFromMain();
    const std::string before = OutputText();
    ASSERT_FALSE(before.empty());
    QLineEdit* name = Box("txtString");
    Click(name);
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("my sql"));
    // Moves the focus into the main window, so that the final check shows the refusal bringing it
    // back to the dialog's box.
    Click(Find(main_, QStringLiteral("txtSql")));
    BuildFromMain();
    // The expected wording comes from NameRefusal itself, so this test pins that the build reports
    // that text, not how it is phrased. The dereference relies on "my sql" being refused.
    EXPECT_EQ(OnlyMessage(), QString::fromStdString(*NameRefusal("my sql")));
    EXPECT_EQ(OutputText(), before) << "nothing was built";
    EXPECT_EQ(QApplication::focusWidget(), name) << "the box of the name refused";
}

TEST_F(OptionsButtonsTest, ApplyCommitsBuildsAndHides) {
    Click(Button("Option1(1)"));
    Click(Button("chkErr"));
    Press(OptionsDialog::kApply);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Committed().procedureName, "Temp_Procedure");
    EXPECT_FALSE(dialog_->isVisible());
    // rfind with position 0 can match at the very start and nowhere else, so this is a "begins
    // with" test.
    EXPECT_EQ(OutputText().rfind("Sub Temp_Procedure\r\n    Dim bResponse As Byte\r\n", 0), 0u)
        << OutputText();
    // Asks the window for its own focus child, not the application, so the result does not depend
    // on which window is active at this moment.
    EXPECT_EQ(main_->focusWidget(), Find(main_, QStringLiteral("txtVBA")));
}

TEST_F(OptionsButtonsTest, ApplyWithExcludeKeepsTheCommittedName) {
    Click(Button("Option1(1)"));
    Press(OptionsDialog::kApply);
    ASSERT_EQ(Committed().procedureName, "Temp_Procedure");
    OpenOptions();
    // Exclude empties the name box. Apply must then neither refuse the empty name nor commit it
    // over the earlier one, and the build must leave out the wrapper.
    Click(Button("Option1(0)"));
    Press(OptionsDialog::kApply);
    EXPECT_EQ(Committed().procedureName, "Temp_Procedure");
    EXPECT_EQ(OutputText(), Lines({"    Dim sSQL As String", "    sSQL = \"SELECT a \"",
                                   "    sSQL = sSQL &\"  FROM t;\""}));
}

// Fixes the order inside Apply: names and cursor type are committed first, the data checks follow,
// and the build comes last. A refusal by a data check thus leaves new committed values behind but
// no output.
TEST_F(OptionsButtonsTest, RecordsetWithoutLibraryIsRefusedAfterTheCommit) {
    Click(Button("Option1(2)"));
    Click(Button("chkOpenRecordset"));
    Box("txtRecSetName")->setText(QStringLiteral("rsX"));
    Press(OptionsDialog::kApply);
    EXPECT_EQ(OnlyMessage(),
              QStringLiteral("You must select DAO or ADO if you are opening a recordset"));
    EXPECT_TRUE(dialog_->isVisible());
    EXPECT_EQ(Committed().procedureName, "Temp_Function");
    EXPECT_EQ(Committed().recordsetName, "rsX");
    EXPECT_EQ(Committed().recordsetType, "dbOpenDynaset");
    EXPECT_TRUE(Find<QPlainTextEdit>(main_, "txtVBA")->toPlainText().isEmpty()) << "no build";
}

TEST_F(OptionsButtonsTest, LibraryWithoutHostIsRefusedBeforeTheSilentReset) {
    // ADO alone, with neither Open Recordset nor Execute, would also qualify for the silent
    // clearing of data choices. The message, and ADO still being checked, show that the host check
    // comes first.
    Click(Button("OptDatabase(0)"));
    Press(OptionsDialog::kApply);
    EXPECT_EQ(OnlyMessage(),
              QStringLiteral("You must select MSAccess or Visual Basic if you choose ADO or DAO"));
    EXPECT_TRUE(Button("OptDatabase(0)")->isChecked());
    EXPECT_TRUE(dialog_->isVisible());
}

// Library and host are both chosen, so the host check passes. With no recordset or action query to
// use them, Apply then unchecks the five data choices and builds plain SQL.
TEST_F(OptionsButtonsTest, DataChoicesWithoutRecordsetOrExecuteAreClearedSilently) {
    Click(Button("OptDatabase(1)"));
    Click(Button("OptVBAccess(1)"));
    Click(Button("chkConnect"));
    Press(OptionsDialog::kApply);
    EXPECT_TRUE(messages_.empty());
    for (const char* name :
         {"OptDatabase(0)", "OptDatabase(1)", "OptVBAccess(0)", "OptVBAccess(1)", "chkConnect"}) {
        EXPECT_FALSE(Button(name)->isChecked()) << name;
    }
    EXPECT_EQ(OutputText().find("db"), std::string::npos) << "no connection code: " << OutputText();
}

TEST_F(OptionsButtonsTest, CancelHidesWithoutCommittingAndTheLiveSettingsStay) {
    Click(Button("Option1(1)"));
    Press(OptionsDialog::kCancel);
    EXPECT_FALSE(dialog_->isVisible());
    EXPECT_TRUE(Committed().procedureName.empty());
    BuildFromMain();
    // Procedure is live, its name was never committed: the build takes the name the
    // dialog shows rather than writing a Sub without a name.
    EXPECT_EQ(OutputText().rfind("Sub Temp_Procedure\r\n", 0), 0u) << OutputText();
    // The blank between "End Sub" and the line break is part of the expected text.
    EXPECT_NE(OutputText().find("End Sub \r\n"), std::string::npos);
}

// A build reads the library live but takes a committed cursor type over the one in the list. After
// the cancelled switch to DAO the line therefore has DAO's db.OpenRecordset together with
// adOpenDynamic, committed under ADO.
TEST_F(OptionsButtonsTest, CancelledLibraryChangeKeepsTheCommittedCursorType) {
    Click(Button("OptDatabase(0)"));
    Click(Button("OptVBAccess(0)"));
    Click(Button("chkOpenRecordset"));
    Press(OptionsDialog::kApply);
    ASSERT_EQ(Committed().recordsetType, "adOpenDynamic");
    OpenOptions();
    Click(Button("OptDatabase(1)"));
    Press(OptionsDialog::kCancel);
    BuildFromMain();
    EXPECT_NE(OutputText().find("    Set rs= db.OpenRecordset(sSQL,adOpenDynamic)\r\n"),
              std::string::npos)
        << OutputText();
}

TEST_F(OptionsButtonsTest, ClearedRecordsetNameKeepsTheCommittedOne) {
    Click(Button("OptDatabase(1)"));
    Click(Button("OptVBAccess(1)"));
    Click(Button("chkOpenRecordset"));
    Press(OptionsDialog::kApply);
    OpenOptions();
    // An empty box does not overwrite a recordset name that was committed earlier.
    Box("txtRecSetName")->clear();
    Press(OptionsDialog::kApply);
    EXPECT_EQ(Committed().recordsetName, "rs");
}

TEST_F(OptionsButtonsTest, CloseBoxBringsBackTheStartValuesButKeepsCommittedNames) {
    Click(Button("Option1(1)"));
    Click(Button("chkErr"));
    Press(OptionsDialog::kApply);
    OpenOptions();
    // Unlike Cancel, closing destroys the dialog and its live settings. The build falls back to
    // the start values, without wrapper or error code, while the committed name survives in the
    // session. dialog_ must not be used after this line.
    dialog_->close();
    BuildFromMain();
    EXPECT_EQ(Committed().procedureName, "Temp_Procedure");
    EXPECT_EQ(OutputText(), Lines({"    Dim sSQL As String", "    sSQL = \"SELECT a \"",
                                   "    sSQL = sSQL &\"  FROM t;\""}));
}

// The start state is Exclude, so no other name is needed, and an empty string name builds as sSQL
// instead of being refused.
TEST_F(OptionsButtonsTest, EmptyPrefixBuildsAsSSql) {
    Box("txtString")->clear();
    Press(OptionsDialog::kApply);
    EXPECT_EQ(OutputText(), Lines({"    Dim sSQL As String", "    sSQL = \"SELECT a \"",
                                   "    sSQL = sSQL &\"  FROM t;\""}));
}

// Browse commits the path at once, without Apply, and leaves the dialog open.
TEST_F(OptionsButtonsTest, BrowseChecksConnectAndTakesThePathAsReturned) {
    nextFileName_ = QStringLiteral("/data/Sales Figures.mdb");
    Press(OptionsDialog::kBrowse);
    EXPECT_EQ(fileDialogs_, 1);
    EXPECT_TRUE(Button("chkConnect")->isChecked());
    EXPECT_EQ(Committed().databasePath, QDir::toNativeSeparators(nextFileName_).toStdString());
    EXPECT_TRUE(dialog_->isVisible());

    nextFileName_.clear();  // the user cancels the next time
    // Unchecked by hand so that the second Browse has to set it again. A cancelled file dialog
    // still checks Connect, and its empty result replaces the path committed before.
    Button("chkConnect")->setChecked(false);
    Press(OptionsDialog::kBrowse);
    EXPECT_TRUE(Committed().databasePath.empty());
    EXPECT_TRUE(Button("chkConnect")->isChecked());
    EXPECT_TRUE(messages_.empty());
}

// Qt's file dialog returns "/" on Windows too; the code shows the path as Windows writes
// it (this test runs under Wine, scripts/wine-ui-tests.sh).
TEST_F(OptionsButtonsTest, BrowsedPathIsWrittenWithTheSystemsSeparators) {
#ifdef _WIN32
    const std::string written = R"(C:\Users\Ann\Orders.mdb)";
#else
    const std::string written = "C:/Users/Ann/Orders.mdb";
#endif
    nextFileName_ = QStringLiteral("C:/Users/Ann/Orders.mdb");
    Click(Button("OptDatabase(1)"));
    Click(Button("OptVBAccess(0)"));
    // Without Execute or Open Recordset, Apply would clear the library and host again and no
    // OpenDatabase line would be written. Connect needs no click because Browse checks it.
    Click(Button("chkExecute"));
    Press(OptionsDialog::kBrowse);
    EXPECT_EQ(Committed().databasePath, written);
    Press(OptionsDialog::kApply);
    EXPECT_NE(OutputText().find("    Set db = ws.OpenDatabase(\"" + written + "\")\r\n"),
              std::string::npos)
        << OutputText();
}

TEST_F(OptionsButtonsTest, BrowseOffersDatabaseFilesOnly) {
    QString filter;
    // Installed before the press so that this handler receives the call. It writes to a local by
    // reference, so it is usable only while this test body runs; the empty result stands for a
    // cancelled dialog.
    forms::InterceptFileDialogs([&](const forms::FileDialogCall& call) {
        filter = call.filter;
        return QString();
    });
    Press(OptionsDialog::kBrowse);
    EXPECT_EQ(filter, QStringLiteral("Database Files (*.mdb)"));
}

// Apply has to go through the same path as a click on Build, side effects included: hovering works
// again and the status label is hidden.
TEST_F(OptionsButtonsTest, ApplyPressesBuildLikeTheUser) {
    Click(Find(main_, QStringLiteral("cmd(1)")));  // Copy: suppress hovering
    ASSERT_TRUE(main_->hoverSuppressed());
    OpenOptions();
    Press(OptionsDialog::kApply);
    EXPECT_FALSE(main_->hoverSuppressed());
    EXPECT_FALSE(Find(main_, QStringLiteral("lblStatus"))->isVisible());
}

TEST_F(OptionsButtonsTest, ChosenNamesAreAskedWhileTheDialogStaysBehind) {
    // The criteria "aaaa" and 1111 are the placeholders for text and number named in the hint of
    // Insert Variables, so the build turns them into two variables.
    Find<QPlainTextEdit>(main_, "txtSql")
        ->setPlainText(
            QStringLiteral("SELECT Orders.OrderID FROM Orders WHERE (((Orders.City)=\"aaaa\") "
                           "AND ((Orders.Qty)=1111));"));
    Click(Button("chkVarDim"));
    Click(Button("chkVarName"));
    // One answer for each criterion, in the order of the SQL. The first gives just a name and is
    // expected As String; the second adds 4 and is expected As Long.
    AnswerVariableDialogs({{QStringLiteral("sCity")}, {QStringLiteral("lQty"), 4}});
    Press(OptionsDialog::kApply);
    EXPECT_TRUE(messages_.empty());
    // Two entries mean that two names were asked for, and both are true because the dialog hides
    // only after the build has its answers.
    EXPECT_EQ(optionsVisibleAtVariableDialog_, (std::vector<bool>{true, true}));
    EXPECT_FALSE(dialog_->isVisible());
    // The text variable is joined between single quotes, the numeric one without them.
    EXPECT_EQ(
        OutputText(),
        Lines({"    Dim sSQL As String", "    Dim sCity As String", "    Dim lQty As Long",
               "    sSQL = \"SELECT Orders.OrderID \"", "    sSQL = sSQL &\"  FROM Orders \"",
               "    sSQL = sSQL &\"  WHERE (((Orders.City)=\" & \"'\" & sCity & \"'\" & \") \"",
               "    sSQL = sSQL &\"  AND ((Orders.Qty)=\" & lQty & \"));\""}));
}

}  // namespace
}  // namespace corvane::ui::testing
