// The printed examples, built from the command line and compared byte for byte.
#include <gtest/gtest.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

struct GoldenCase {
    const char* name;
    std::vector<std::vector<std::string>> flags;  // a flag alone, or a flag and its value
    std::string sql;
    std::vector<std::string> expected;
};

void PrintTo(const GoldenCase& golden, std::ostream* out) { *out << golden.name; }

const std::vector<GoldenCase>& GoldenCases() {
    static const std::vector<GoldenCase> cases = {
        {"DaoAccessProcedureWithLoopAndEdit",
         {{"--procedure", "Temp_Procedure"},
          {"--error-checking"},
          {"--library", "dao"},
          {"--host", "access"},
          {"--connect"},
          {"--open-recordset"},
          {"--recordset-name", "rs"},
          {"--cursor", "dbOpenDynaset"},
          {"--loop"},
          {"--edit"},
          {"--no-insert-variables"}},
         "SELECT Customers.CustomerID, Customers.City\r\n"
         "FROM Customers\r\n"
         "WHERE (((Customers.City)=\"Berlin\"))\r\n"
         "ORDER BY Customers.CustomerID;",
         {
             R"-(Sub Temp_Procedure)-",
             R"-(    Dim bResponse As Byte)-",
             R"-(    Dim sSQL As String)-",
             R"-(    Dim db as Database)-",
             R"-(    Dim rs as Recordset)-",
             R"-(    On Error GoTo ErrorHandler)-",
             R"-(    sSQL = "SELECT Customers.CustomerID,")-",
             R"-(    sSQL = sSQL &"  Customers.City")-",
             R"-(    sSQL = sSQL &"  FROM Customers")-",
             R"-(    sSQL = sSQL &"  WHERE (((Customers.City)=""Berlin""))")-",
             R"-(    sSQL = sSQL &"  ORDER BY Customers.CustomerID;")-",
             R"-(    Set db = CurrentDb)-",
             R"-(    Set rs= db.OpenRecordset(sSQL,dbOpenDynaset))-",
             R"-(    With rs)-",
             R"-(       IF .Recordcount > 0 Then)-",
             R"-(          .MoveFirst)-",
             R"-(          Do until .EOF)-",
             R"-(             .Edit)-",
             R"-(                ''''Start Field code here)-",
             R"-()-",
             R"-(                  ''''End Field code here)-",
             R"-(              .Update)-",
             R"-(              .MoveNext)-",
             R"-(          Loop)-",
             R"-(       End If )-",
             R"-(    End With )-",
             R"-(    rs.Close)-",
             R"-(    Set rs = Nothing)-",
             R"-(    Exit Sub )-",
             R"-(ErrorHandler:)-",
             R"-(    bResponse = msgbox(err.number & " " & err.description,vbcritical))-",
             R"-(End Sub )-",
         }},
        {"AdoVisualBasicFunctionWithAddNew",
         {{"--function", "Temp_Function"},
          {"--error-checking"},
          {"--vbcrlf"},
          {"--library", "ado"},
          {"--host", "vb"},
          {"--connect"},
          {"--database", R"-(C:\Data\Sales.mdb)-"},
          {"--open-recordset"},
          {"--recordset-name", "rs"},
          {"--cursor", "adOpenKeyset"},
          {"--add-new"},
          {"--no-insert-variables"}},
         "SELECT Customers.CustomerID\r\nFROM Customers;",
         {
             R"-(Function Temp_Function)-",
             R"-(    Dim bResponse As Byte)-",
             R"-(    Dim sSQL As String)-",
             R"-(    Dim cn as Connection)-",
             R"-(    Dim rs as Recordset)-",
             R"-(    On Error GoTo ErrorHandler)-",
             R"-(    sSQL = "SELECT Customers.CustomerID" & vbCrLf)-",
             R"-(    sSQL = sSQL &"  FROM Customers;")-",
             R"-(    Set cn = New Connection)-",
             R"-(    cn.Open "Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=C:\Data\Sales.mdb")-",
             R"-(    Set rs = New Recordset)-",
             R"-(    rs.cursorlocation= aduseclient)-",
             R"-(    rs.Open sSQL, cn, adOpenKeyset)-",
             R"-(    With rs)-",
             R"-(          .MoveFirst)-",
             R"-(             .AddNew)-",
             R"-(                ''''Start Field code here)-",
             R"-()-",
             R"-(                  ''''End Field code here)-",
             R"-(              .Update)-",
             R"-(    End With )-",
             R"-(    rs.Close)-",
             R"-(    cn.Close)-",
             R"-(    Set rs = Nothing)-",
             R"-(    Set cn = Nothing)-",
             R"-(    Exit Function )-",
             R"-(ErrorHandler:)-",
             R"-(    bResponse = msgbox(err.number & " " & err.description,vbcritical))-",
             R"-(End Function)-",
         }},
        {"DaoActionQueryWithoutProcedure",
         {{"--error-checking"},
          {"--sql-variable", "strSQL"},
          {"--library", "dao"},
          {"--host", "vb"},
          {"--database", R"-(C:\Data\Sales.mdb)-"},
          {"--execute"},
          {"--no-insert-variables"}},
         "DELETE Orders.*\r\nFROM Orders\r\nWHERE (((Orders.Shipped)=Yes));",
         {
             R"-(    Dim bResponse As Byte)-",
             R"-(    Dim strSQL As String)-",
             R"-(    On Error GoTo ErrorHandler)-",
             R"-(    strSQL = "DELETE Orders.*")-",
             R"-(    strSQL = strSQL &"  FROM Orders")-",
             R"-(    strSQL = strSQL &"  WHERE (((Orders.Shipped)=Yes));")-",
             R"-(    Set ws = DBEngine.Workspaces(0))-",
             R"-(    Set db = ws.OpenDatabase("C:\Data\Sales.mdb"))-",
             R"-(    db.Execute strSQL )-",
             R"-(ErrorHandler:)-",
             R"-(    bResponse = msgbox(err.number & " " & err.description,vbcritical))-",
         }},
        {"StartValuesWithDeclaredVariables",
         {{"--dim-variables"}},
         R"-(SELECT t.Name FROM t WHERE (((t.Name)="aaaa") AND ((t.Qty)=1111));)-",
         {
             R"-(    Dim sSQL As String)-",
             R"-(    Dim var0 As String)-",
             R"-(    Dim var1 As Variant)-",
             R"-(    sSQL = "SELECT t.Name ")-",
             R"-(    sSQL = sSQL &"  FROM t ")-",
             R"-(    sSQL = sSQL &"  WHERE (((t.Name)=" & "'" & var0 & "'" & ") ")-",
             R"-(    sSQL = sSQL &"  AND ((t.Qty)=" & var1 & "));")-",
         }},
    };
    return cases;
}

enum class ValueForm { Separate, Joined };

std::vector<std::string> Arguments(const GoldenCase& golden, ValueForm form) {
    std::vector<std::string> args;
    for (const auto& flag : golden.flags) {
        if (flag.size() == 1) {
            args.push_back(flag[0]);
        } else if (form == ValueForm::Joined) {
            args.push_back(flag[0] + "=" + flag[1]);
        } else {
            args.insert(args.end(), flag.begin(), flag.end());
        }
    }
    return args;
}

class GoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenTest, BuildsThePrintedTextWithEitherValueForm) {
    const GoldenCase& golden = GetParam();
    const std::string expected = CrLfLines(golden.expected);
    for (ValueForm form : {ValueForm::Separate, ValueForm::Joined}) {
        SCOPED_TRACE(form == ValueForm::Joined ? "--flag=value" : "--flag value");
        const CliRun run = RunCli(Arguments(golden, form), golden.sql);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, expected);
    }
}

TEST_P(GoldenTest, ReadsTheSameFromAFileAsFromStandardInput) {
    const GoldenCase& golden = GetParam();
    std::vector<std::string> args = Arguments(golden, ValueForm::Separate);
    const CliRun fromStdin = RunCli(args, golden.sql);
    args.push_back(WriteTempFile("query.sql", golden.sql));
    const CliRun fromFile = RunCli(args);
    EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
    EXPECT_EQ(fromFile.out, fromStdin.out);
    args.back() = "-";
    EXPECT_EQ(RunCli(args, golden.sql).out, fromStdin.out);
}

INSTANTIATE_TEST_SUITE_P(PrintedExamples, GoldenTest, ::testing::ValuesIn(GoldenCases()),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace corvane::cli::testing
