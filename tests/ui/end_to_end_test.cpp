// Whole builds through the windows as a user makes them: every option set by clicking,
// the text compared byte for byte with the expected generated code.
#include <QClipboard>

#include "window_test.h"
#include "worked_examples.h"

namespace corvane::ui::testing {
namespace {

class EndToEndTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
    }

    // Pastes the example's query as a text box shows it, one line per line.
    void Paste(const examples::WorkedExample& example) {
        QString sql = QString::fromStdString(example.sql);
        sql.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        Find<QPlainTextEdit>(main_, "txtSql")->setPlainText(sql);
    }
    void ClickAll(OptionsDialog* dialog, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            SCOPED_TRACE(name);
            Click(Find(dialog, QString::fromLatin1(name)));
        }
    }
    void ExpectOutput(const std::string& expected) {
        EXPECT_EQ(OutputText(), expected);
        QString shown = QString::fromStdString(expected);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_EQ(Find<QPlainTextEdit>(main_, "txtVBA")->toPlainText(), shown);
        EXPECT_TRUE(messages_.empty());
    }

    MainWindow* main_ = nullptr;
};

TEST_F(EndToEndTest, ProcedureWithDaoRecordsetLoopAndEdit) {
    Paste(examples::DaoAccessProcedure());
    OptionsDialog* dialog = OpenOptions();
    ClickAll(dialog, {"Option1(1)", "chkErr", "OptDatabase(1)", "OptVBAccess(1)", "chkConnect",
                      "chkOpenRecordset", "chkLoop", "chkEdit", "chkVarInsert", "cmd(0)"});
    EXPECT_FALSE(dialog->isVisible());
    ExpectOutput(examples::DaoAccessProcedure().expected);
}

// Add New needs an updatable cursor: leaving a checked Add New selects the first cursor
// type. The keyset cursor is therefore committed by a first Apply, and Add New then
// joins it as a live setting for the build from the main window.
TEST_F(EndToEndTest, FunctionWithAdoConnectionAndAddNew) {
    Paste(examples::AdoVisualBasicFunction());
    nextFileName_ = QStringLiteral("C:\\Data\\Sales.mdb");
    OptionsDialog* dialog = OpenOptions();
    ClickAll(dialog, {"Option1(2)", "chkErr", "chkVBCRLF", "OptDatabase(0)", "OptVBAccess(0)",
                      "cmd(2)", "chkOpenRecordset", "chkVarInsert"});
    ClickListRow(Find<QListWidget>(dialog, "listRecSetType"), 2);
    ClickAll(dialog, {"cmd(0)"});
    ASSERT_EQ(program().session().committed().recordsetType, "adOpenKeyset");
    OpenOptions();
    ClickAll(dialog, {"chkAddNew", "cmd(1)"});
    Click(Find(main_, QStringLiteral("cmd(3)")));
    ExpectOutput(examples::AdoVisualBasicFunction().expected);
}

TEST_F(EndToEndTest, DeclaredVariablesBuiltAndCopiedToTheClipboard) {
    Paste(examples::DeclaredVariables());
    OptionsDialog* dialog = OpenOptions();
    ClickAll(dialog, {"chkVarDim", "cmd(0)"});
    const std::string& expected = examples::DeclaredVariables().expected;
    ExpectOutput(expected);
    Click(Find(main_, QStringLiteral("cmd(1)")));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
    EXPECT_EQ(Find<QLabel>(main_, "lblStatus")->text(), QStringLiteral("IN CLIPBOARD"));
}

}  // namespace
}  // namespace corvane::ui::testing
