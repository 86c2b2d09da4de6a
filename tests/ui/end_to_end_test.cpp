// Whole builds through the windows as a user makes them: every option set by clicking,
// the text compared byte for byte with the expected generated code.
#include <QClipboard>

#include "window_test.h"

namespace corvane::ui::testing {
namespace {

class EndToEndTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        main_ = ShowMain();
    }

    void Paste(const char* sql) {
        Find<QPlainTextEdit>(main_, "txtSql")->setPlainText(QString::fromLatin1(sql));
    }
    void ClickAll(FrmOptions* dialog, std::initializer_list<const char*> names) {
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

    FrmSql* main_ = nullptr;
};

TEST_F(EndToEndTest, ProcedureWithDaoRecordsetLoopAndEdit) {
    Paste(
        "SELECT Customers.CustomerID, Customers.City\nFROM Customers\n"
        "WHERE (((Customers.City)=\"Berlin\"))\nORDER BY Customers.CustomerID;");
    FrmOptions* dialog = OpenOptions();
    ClickAll(dialog, {"Option1(1)", "chkErr", "OptDatabase(1)", "OptVBAccess(1)", "chkConnect",
                      "chkOpenRecordset", "chkLoop", "chkEdit", "chkVarInsert", "cmd(0)"});
    EXPECT_FALSE(dialog->isVisible());
    ExpectOutput(Lines({
        "Sub Temp_Procedure",
        "    Dim bResponse As Byte",
        "    Dim sSQL As String",
        "    Dim db as Database",
        "    Dim rs as Recordset",
        "    On Error GoTo ErrorHandler",
        "    sSQL = \"SELECT Customers.CustomerID,\"",
        "    sSQL = sSQL &\"  Customers.City\"",
        "    sSQL = sSQL &\"  FROM Customers\"",
        "    sSQL = sSQL &\"  WHERE (((Customers.City)=\"\"Berlin\"\"))\"",
        "    sSQL = sSQL &\"  ORDER BY Customers.CustomerID;\"",
        "    Set db = CurrentDb",
        "    Set rs= db.OpenRecordset(sSQL,dbOpenDynaset)",
        "    With rs",
        "       IF .Recordcount > 0 Then",
        "          .MoveFirst",
        "          Do until .EOF",
        "             .Edit",
        "                ''''Start Field code here",
        "",
        "                  ''''End Field code here",
        "              .Update",
        "              .MoveNext",
        "          Loop",
        "       End If ",
        "    End With ",
        "    rs.Close",
        "    Set rs = Nothing",
        "    Exit Sub ",
        "ErrorHandler:",
        "    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)",
        "End Sub ",
    }));
}

// Add New needs an updatable cursor: leaving a checked Add New selects the first cursor
// type. The keyset cursor is therefore committed by a first Apply, and Add New then
// joins it as a live setting for the build from the main window.
TEST_F(EndToEndTest, FunctionWithAdoConnectionAndAddNew) {
    Paste("SELECT Customers.CustomerID\nFROM Customers;");
    nextFileName_ = QStringLiteral("C:\\Data\\Sales.mdb");
    FrmOptions* dialog = OpenOptions();
    ClickAll(dialog, {"Option1(2)", "chkErr", "chkVBCRLF", "OptDatabase(0)", "OptVBAccess(0)",
                      "cmd(2)", "chkOpenRecordset", "chkVarInsert"});
    ClickListRow(Find<QListWidget>(dialog, "listRecSetType"), 2);
    ClickAll(dialog, {"cmd(0)"});
    ASSERT_EQ(program().generator().committed.recordsetType, "adOpenKeyset");
    OpenOptions();
    ClickAll(dialog, {"chkAddNew", "cmd(1)"});
    Click(Find(main_, QStringLiteral("cmd(3)")));
    ExpectOutput(Lines({
        "Function Temp_Function",
        "    Dim bResponse As Byte",
        "    Dim sSQL As String",
        "    Dim cn as Connection",
        "    Dim rs as Recordset",
        "    On Error GoTo ErrorHandler",
        "    sSQL = \"SELECT Customers.CustomerID\" & vbCrLf",
        "    sSQL = sSQL &\"  FROM Customers;\"",
        "    Set cn = New Connection",
        "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data "
        "Source=C:\\Data\\Sales.mdb\"",
        "    Set rs = New Recordset",
        "    rs.cursorlocation= aduseclient",
        "    rs.Open sSQL, cn, adOpenKeyset",
        "    With rs",
        "          .MoveFirst",
        "             .AddNew",
        "                ''''Start Field code here",
        "",
        "                  ''''End Field code here",
        "              .Update",
        "    End With ",
        "    rs.Close",
        "    cn.Close",
        "    Set rs = Nothing",
        "    Set cn = Nothing",
        "    Exit Function ",
        "ErrorHandler:",
        "    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)",
        "End Function",
    }));
}

TEST_F(EndToEndTest, DeclaredVariablesBuiltAndCopiedToTheClipboard) {
    Paste("SELECT t.Name FROM t WHERE (((t.Name)=\"aaaa\") AND ((t.Qty)=1111));");
    FrmOptions* dialog = OpenOptions();
    ClickAll(dialog, {"chkVarDim", "cmd(0)"});
    const std::string expected = Lines({
        "    Dim sSQL As String",
        "    Dim var0 As String",
        "    Dim var1 As Variant",
        "    sSQL = \"SELECT t.Name \"",
        "    sSQL = sSQL &\"  FROM t \"",
        "    sSQL = sSQL &\"  WHERE (((t.Name)=\" & \"'\" & var0 & \"'\" & \") \"",
        "    sSQL = sSQL &\"  AND ((t.Qty)=\" & var1 & \"));\"",
    });
    ExpectOutput(expected);
    Click(Find(main_, QStringLiteral("cmd(1)")));
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
    EXPECT_EQ(Find<QLabel>(main_, "lblStatus")->text(), QStringLiteral("IN CLIPBOARD"));
}

}  // namespace
}  // namespace corvane::ui::testing
