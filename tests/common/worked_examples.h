// The worked examples of generated code: each query and the exact text it must give,
// shared by the generator, command-line and window tests. Lines end with CR LF.
#pragma once

#include <corvane/generator.h>

#include <string>
#include <vector>

#include "crlf_text.h"

namespace corvane::examples {

struct WorkedExample {
    std::string sql;            // as the input box holds it, CR LF between lines
    std::string expected;       // the whole generated text
    GenerationOptions options;  // the settings it is built with
};

using corvane::testing::JoinCrLf;

// Procedure "Temp_Procedure", error checking, DAO for Access with Connect Database, an
// open recordset "rs" of type dbOpenDynaset with Loop Through Records and Edit, no
// variables inserted.
inline const WorkedExample& DaoAccessProcedure() {
    static const WorkedExample example{
        "SELECT Customers.CustomerID, Customers.City\r\nFROM Customers\r\n"
        "WHERE (((Customers.City)=\"Berlin\"))\r\nORDER BY Customers.CustomerID;",
        JoinCrLf({"Sub Temp_Procedure",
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
                  "End Sub "}),
        [] {
            GenerationOptions o;
            o.procedureKind = ProcedureKind::Procedure;
            o.procedureName = "Temp_Procedure";
            o.errorChecking = true;
            o.dataLibrary = DataLibrary::DAO;
            o.hostKind = HostKind::Access;
            o.connectDatabase = true;
            o.openRecordset = true;
            o.recordsetName = "rs";
            o.recordsetType = "dbOpenDynaset";
            o.loopRecords = true;
            o.edit = true;
            o.insertVariables = false;
            return o;
        }()};
    return example;
}

// Function "Temp_Function", error checking, vbCrLf line ends, ADO for Visual Basic with
// Connect Database to C:\Data\Sales.mdb, an open recordset "rs" of type adOpenKeyset with
// Add New, no variables inserted.
inline const WorkedExample& AdoVisualBasicFunction() {
    static const WorkedExample example{
        "SELECT Customers.CustomerID\r\nFROM Customers;",
        JoinCrLf({"Function Temp_Function",
                  "    Dim bResponse As Byte",
                  "    Dim sSQL As String",
                  "    Dim cn as Connection",
                  "    Dim rs as Recordset",
                  "    On Error GoTo ErrorHandler",
                  "    sSQL = \"SELECT Customers.CustomerID\" & vbCrLf",
                  "    sSQL = sSQL &\"  FROM Customers;\"",
                  "    Set cn = New Connection",
                  "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;"
                  "Data Source=C:\\Data\\Sales.mdb\"",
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
                  "End Function"}),
        [] {
            GenerationOptions o;
            o.procedureKind = ProcedureKind::Function;
            o.procedureName = "Temp_Function";
            o.errorChecking = true;
            o.lineFeed = true;
            o.dataLibrary = DataLibrary::ADO;
            o.hostKind = HostKind::VisualBasic;
            o.connectDatabase = true;
            o.databasePath = "C:\\Data\\Sales.mdb";
            o.openRecordset = true;
            o.recordsetName = "rs";
            o.recordsetType = "adOpenKeyset";
            o.addNew = true;
            o.insertVariables = false;
            return o;
        }()};
    return example;
}

// No procedure, error checking, SQL variable "strSQL", DAO for Visual Basic without
// Connect Database, path C:\Data\Sales.mdb, Execute, no variables inserted.
inline const WorkedExample& DaoActionQuery() {
    static const WorkedExample example{
        "DELETE Orders.*\r\nFROM Orders\r\nWHERE (((Orders.Shipped)=Yes));",
        JoinCrLf({"    Dim bResponse As Byte", "    Dim strSQL As String",
                  "    On Error GoTo ErrorHandler", "    strSQL = \"DELETE Orders.*\"",
                  "    strSQL = strSQL &\"  FROM Orders\"",
                  "    strSQL = strSQL &\"  WHERE (((Orders.Shipped)=Yes));\"",
                  "    Set ws = DBEngine.Workspaces(0)",
                  "    Set db = ws.OpenDatabase(\"C:\\Data\\Sales.mdb\")", "    db.Execute strSQL ",
                  "ErrorHandler:",
                  "    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)"}),
        [] {
            GenerationOptions o;
            o.errorChecking = true;
            o.sqlVariable = "strSQL";
            o.dataLibrary = DataLibrary::DAO;
            o.hostKind = HostKind::VisualBasic;
            o.databasePath = "C:\\Data\\Sales.mdb";
            o.execute = true;
            o.insertVariables = false;
            return o;
        }()};
    return example;
}

// The start values of the options with Dimension Variables on.
inline const WorkedExample& DeclaredVariables() {
    static const WorkedExample example{
        "SELECT t.Name FROM t WHERE (((t.Name)=\"aaaa\") AND ((t.Qty)=1111));",
        JoinCrLf({"    Dim sSQL As String", "    Dim var0 As String", "    Dim var1 As Variant",
                  "    sSQL = \"SELECT t.Name \"", "    sSQL = sSQL &\"  FROM t \"",
                  "    sSQL = sSQL &\"  WHERE (((t.Name)=\" & \"'\" & var0 & \"'\" & \") \"",
                  "    sSQL = sSQL &\"  AND ((t.Qty)=\" & var1 & \"));\""}),
        [] {
            GenerationOptions o;
            o.dimVariables = true;
            return o;
        }()};
    return example;
}

struct NamedExample {
    const char* name;
    const WorkedExample& example;
};

// Every worked example, for the tests that check them all alike.
inline std::vector<NamedExample> AllWorkedExamples() {
    return {{"DAO for Access, a procedure with an edit loop", DaoAccessProcedure()},
            {"ADO for Visual Basic, a function with Add New", AdoVisualBasicFunction()},
            {"DAO action query without a procedure", DaoActionQuery()},
            {"start values with Dimension Variables", DeclaredVariables()}};
}

}  // namespace corvane::examples
