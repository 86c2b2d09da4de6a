// The text of each generation setting beyond the options dialog, on small queries, and
// of all of them at once: byte for byte, and read back with ExtractSql to the query each
// one builds.
#include <corvane/extract_sql.h>

#include <functional>

#include "test_support.h"

namespace corvane::testing {
namespace {

const std::string kLikeAndNumber =
    "SELECT t.Name FROM t WHERE t.City LIKE \"*aaaa*\" AND t.Qty=1111;";
const std::string kDateNumberBoolean =
    "SELECT * FROM t WHERE t.Due=#11/11/11# AND t.Price=1111 AND t.Ok=\"yyyy\";";
const std::string kPatternAndRepeatedNumber =
    "SELECT * FROM t WHERE t.A='%aaaa%' OR t.B=1111 OR t.C=1111;";
const std::string kQuotedTexts =
    "SELECT * FROM t WHERE t.Name=\"qqqq\" OR t.Alias='qqqq' OR t.A LIKE 'aaaa%' OR t.B='aaaa';";
const std::string kEveryKind =
    "SELECT * FROM t WHERE t.Note LIKE '%aaaa%' AND t.Code LIKE '1111*' AND "
    "t.Due=#11/11/11# AND t.Price=1111;";

struct ModeCase {
    std::string name;
    std::string sql;
    std::function<void(GenerationOptions&)> set;
    std::vector<VariableAnswer> answers;
    std::vector<std::string> expected;
    std::string sqlBack;  // what ExtractSql reads out of the code
};

void DaoAccess(GenerationOptions& o) {
    o.dataLibrary = DataLibrary::DAO;
    o.hostKind = HostKind::Access;
    o.connectDatabase = true;
}

void AdoConnected(GenerationOptions& o) {
    o.dataLibrary = DataLibrary::ADO;
    o.hostKind = HostKind::VisualBasic;
    o.connectDatabase = true;
}

const std::vector<VariableAnswer> kEveryKindAnswers = {
    {"note", "String"}, {"code", "Double"}, {"price", "Currency"}, {"due", "Date"}};

std::vector<ModeCase> Cases() {
    return {
        {"LocaleSafeConcatenation",
         kDateNumberBoolean,
         [](GenerationOptions& o) { o.localeSafe = true; },
         {{"p", "Double"}, {"d", "Date"}, {"ok", "Boolean"}},
         {"    Dim sSQL As String", "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.Due=\" & \"#\" & Format$(d, \"yyyy\\-mm\\-dd "
          "hh\\:nn\\:ss\") & \"#\" & \" \"",
          "    sSQL = sSQL &\"  AND t.Price=\" & Trim$(Str$(p)) & \" \"",
          "    sSQL = sSQL &\"  AND t.Ok=\" & ok & \";\""},
         // Without Dim lines, every variable of unknown type reads back as a number.
         "SELECT *   FROM t   WHERE t.Due=#11/11/11#   AND t.Price=1111   AND t.Ok=1111;"},
        {"LocaleSafeInsideValues",
         kEveryKind,
         [](GenerationOptions& o) { o.localeSafe = true; },
         kEveryKindAnswers,
         {"    Dim sSQL As String", "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.Note LIKE '%\" & note & \"%' \"",
          "    sSQL = sSQL &\"  AND t.Code LIKE '\" & Trim$(Str$(code)) & \"*' \"",
          "    sSQL = sSQL &\"  AND t.Due=\" & \"#\" & Format$(due, \"yyyy\\-mm\\-dd "
          "hh\\:nn\\:ss\") & \"#\" & \" \"",
          "    sSQL = sSQL &\"  AND t.Price=\" & Trim$(Str$(price)) & \";\""},
         "SELECT *   FROM t   WHERE t.Note LIKE '%1111%'   AND t.Code LIKE '1111*'   AND "
         "t.Due=#11/11/11#   AND t.Price=1111;"},
        {"DaoParametersWithARecordset",
         kLikeAndNumber,
         [](GenerationOptions& o) {
             DaoAccess(o);
             o.openRecordset = true;
             o.parameters = ParameterStyle::DAO;
         },
         {},
         {"    Dim sSQL As String",
          "    Dim db as Database",
          "    Dim qdf As QueryDef",
          "    Dim rs as Recordset",
          "    sSQL = \"PARAMETERS [var0] Text (255), [var1] Value; \"",
          "    sSQL = sSQL &\"SELECT t.Name \"",
          "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.City LIKE [var0] \"",
          "    sSQL = sSQL &\"  AND t.Qty=[var1];\"",
          "    Set db = CurrentDb",
          "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
          "    qdf.Parameters(\"var0\").Value = \"*\" & var0 & \"*\"",
          "    qdf.Parameters(\"var1\").Value = var1",
          "    Set rs = qdf.OpenRecordset(dbOpenDynaset)",
          "    With rs",
          "       IF .Recordcount > 0 Then",
          "          .MoveFirst",
          "              ''''Start Field code here",
          "",
          "              ''''End Field code here",
          "       End If ",
          "    End With ",
          "    rs.Close",
          "    Set rs = Nothing",
          "    Set qdf = Nothing"},
         "PARAMETERS [var0] Text (255), [var1] Value; SELECT t.Name   FROM t   WHERE t.City "
         "LIKE [var0]   AND t.Qty=[var1];"},
        {"DaoParametersExecutedWithDeclarations",
         kDateNumberBoolean,
         [](GenerationOptions& o) {
             o.dataLibrary = DataLibrary::DAO;
             o.hostKind = HostKind::VisualBasic;
             o.connectDatabase = true;
             o.databasePath = "C:\\db.mdb";
             o.execute = true;
             o.dimVariables = true;
             o.parameters = ParameterStyle::DAO;
         },
         {{"p", "Double"}, {"d", "Date"}, {"ok", "Boolean"}},
         {"    Dim sSQL As String",
          "    Dim p As Double",
          "    Dim d As Date",
          "    Dim ok As Boolean",
          "    Dim ws as Workspace",
          "    Dim db as Database",
          "    Dim qdf As QueryDef",
          "    sSQL = \"PARAMETERS [d] DateTime, [p] IEEEDouble, [pok] Bit; \"",
          "    sSQL = sSQL &\"SELECT * \"",
          "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.Due=[d] \"",
          "    sSQL = sSQL &\"  AND t.Price=[p] \"",
          "    sSQL = sSQL &\"  AND t.Ok=[pok];\"",
          "    Set ws = DBEngine.Workspaces(0)",
          "    Set db = ws.OpenDatabase(\"C:\\db.mdb\")",
          "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
          "    qdf.Parameters(\"d\").Value = d",
          "    qdf.Parameters(\"p\").Value = p",
          "    qdf.Parameters(\"pok\").Value = ok",
          "    qdf.Execute dbFailOnError",
          "    Set qdf = Nothing"},
         "PARAMETERS [d] DateTime, [p] IEEEDouble, [pok] Bit; SELECT *   FROM t   WHERE "
         "t.Due=[d]   AND t.Price=[p]   AND t.Ok=[pok];"},
        {"DaoParametersQuotedTextsWithoutPq",
         kQuotedTexts,
         [](GenerationOptions& o) {
             DaoAccess(o);
             o.execute = true;
             o.parameters = ParameterStyle::DAO;
         },
         {{"q", "String"}, {"q", "String"}, {"s", "String"}, {"s", "String"}},
         {"    Dim sSQL As String", "    Dim db as Database", "    Dim qdf As QueryDef",
          "    sSQL = \"PARAMETERS [s] Text (255), [q] Text (255), [q_2] Text (255); \"",
          "    sSQL = sSQL &\"SELECT * \"", "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.Name=[s] \"", "    sSQL = sSQL &\"  OR t.Alias=[s] \"",
          "    sSQL = sSQL &\"  OR t.A LIKE [q] \"", "    sSQL = sSQL &\"  OR t.B=[q_2];\"",
          "    Set db = CurrentDb", "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
          "    qdf.Parameters(\"s\").Value = s", "    qdf.Parameters(\"q\").Value = q & \"%\"",
          "    qdf.Parameters(\"q_2\").Value = q", "    qdf.Execute dbFailOnError",
          "    Set qdf = Nothing"},
         "PARAMETERS [s] Text (255), [q] Text (255), [q_2] Text (255); SELECT *   FROM t   "
         "WHERE t.Name=[s]   OR t.Alias=[s]   OR t.A LIKE [q]   OR t.B=[q_2];"},
        {"DaoParameterUsedTwiceIsDeclaredOnce",
         kPatternAndRepeatedNumber,
         [](GenerationOptions& o) {
             DaoAccess(o);
             o.execute = true;
             o.parameters = ParameterStyle::DAO;
         },
         {{"s", "String"}, {"n", "Long"}, {"n", "Long"}},
         {"    Dim sSQL As String", "    Dim db as Database", "    Dim qdf As QueryDef",
          "    sSQL = \"PARAMETERS [s] Text (255), [n] Long; \"", "    sSQL = sSQL &\"SELECT * \"",
          "    sSQL = sSQL &\"  FROM t \"", "    sSQL = sSQL &\"  WHERE t.A=[s] \"",
          "    sSQL = sSQL &\"  OR t.B=[n] \"", "    sSQL = sSQL &\"  OR t.C=[n];\"",
          "    Set db = CurrentDb", "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
          "    qdf.Parameters(\"s\").Value = \"%\" & s & \"%\"",
          "    qdf.Parameters(\"n\").Value = n", "    qdf.Execute dbFailOnError",
          "    Set qdf = Nothing"},
         "PARAMETERS [s] Text (255), [n] Long; SELECT *   FROM t   WHERE t.A=[s]   OR "
         "t.B=[n]   OR t.C=[n];"},
        {"AdoParameterUsedTwiceIsAppendedTwice",
         kPatternAndRepeatedNumber,
         [](GenerationOptions& o) {
             AdoConnected(o);
             o.execute = true;
             o.parameters = ParameterStyle::ADO;
         },
         {{"s", "String"}, {"n", "Long"}, {"n", "Long"}},
         {"    Dim sSQL As String", "    Dim cn as Connection", "    Dim cmd As Command",
          "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.A=? \"", "    sSQL = sSQL &\"  OR t.B=? \"",
          "    sSQL = sSQL &\"  OR t.C=?;\"", "    Set cn = New Connection",
          "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data "
          "Source=\"",
          "    Set cmd = New Command", "    Set cmd.ActiveConnection = cn",
          "    cmd.CommandText = sSQL",
          "    cmd.Parameters.Append cmd.CreateParameter(\"s\", adVarWChar, adParamInput, 255, "
          "\"%\" & s & \"%\")",
          "    cmd.Parameters.Append cmd.CreateParameter(\"n\", adInteger, adParamInput, 0, n)",
          "    cmd.Parameters.Append cmd.CreateParameter(\"n\", adInteger, adParamInput, 0, n)",
          "    cmd.Execute , , adExecuteNoRecords", "    Set cmd = Nothing"},
         "SELECT *   FROM t   WHERE t.A=?   OR t.B=?   OR t.C=?;"},
        {"AdoParametersWithARecordset",
         kLikeAndNumber,
         [](GenerationOptions& o) {
             AdoConnected(o);
             o.hostKind = HostKind::Access;
             o.openRecordset = true;
             o.recordsetType = "adOpenStatic";
             o.parameters = ParameterStyle::ADO;
         },
         {},
         {"    Dim sSQL As String",
          "    Dim cn as Connection",
          "    Dim cmd As Command",
          "    Dim rs as Recordset",
          "    sSQL = \"SELECT t.Name \"",
          "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.City LIKE ? \"",
          "    sSQL = sSQL &\"  AND t.Qty=?;\"",
          "    Set cn = New Connection",
          "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data "
          "Source=\"",
          "    Set cmd = New Command",
          "    Set cmd.ActiveConnection = cn",
          "    cmd.CommandText = sSQL",
          "    cmd.Parameters.Append cmd.CreateParameter(\"var0\", adVarWChar, adParamInput, 255, "
          "\"%\" & var0 & \"%\")",
          "    cmd.Parameters.Append cmd.CreateParameter(\"var1\", adDouble, adParamInput, 0, "
          "var1)",
          "    Set rs = New Recordset",
          "    rs.cursorlocation= aduseclient",
          "    rs.Open cmd, , adOpenStatic",
          "    With rs",
          "          .MoveFirst",
          "              ''''Start Field code here",
          "",
          "              ''''End Field code here",
          "    End With ",
          "    rs.Close",
          "    cn.Close",
          "    Set rs = Nothing",
          "    Set cmd = Nothing",
          "    Set cn = Nothing"},
         "SELECT t.Name   FROM t   WHERE t.City LIKE ?   AND t.Qty=?;"},
        {"CodePageInsideAParameterValue",
         "SELECT * FROM t WHERE t.Note LIKE '%aaaa caf\xC3\xA9%' AND t.City=\"\xC5\x81\xC3\xB3"
         "d\xC5\xBA\";",
         [](GenerationOptions& o) {
             AdoConnected(o);
             o.execute = true;
             o.parameters = ParameterStyle::ADO;
             o.codePage = CodePage::Ascii;
         },
         {},
         {"    Dim sSQL As String", "    Dim cn as Connection", "    Dim cmd As Command",
          "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.Note LIKE ? \"",
          "    sSQL = sSQL &\"  AND t.City=\"\"\" & ChrW(321) & \"\" & ChrW(243) & \"d\" & "
          "ChrW(378) & \"\"\";\"",
          "    Set cn = New Connection",
          "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data "
          "Source=\"",
          "    Set cmd = New Command", "    Set cmd.ActiveConnection = cn",
          "    cmd.CommandText = sSQL",
          "    cmd.Parameters.Append cmd.CreateParameter(\"var0\", adVarWChar, adParamInput, 255, "
          "\"%\" & var0 & \" caf\" & ChrW(233) & \"%\")",
          "    cmd.Execute , , adExecuteNoRecords", "    Set cmd = Nothing"},
         "SELECT *   FROM t   WHERE t.Note LIKE ?   AND t.City=\"\xC5\x81\xC3\xB3"
         "d\xC5\xBA\";"},
        {"AceProvider",
         kLikeAndNumber,
         [](GenerationOptions& o) {
             AdoConnected(o);
             o.provider = Provider::Ace12;
             o.databasePath = "C:\\db.accdb";
             o.openRecordset = true;
         },
         {},
         {"    Dim sSQL As String",
          "    Dim cn as Connection",
          "    Dim rs as Recordset",
          "    sSQL = \"SELECT t.Name \"",
          "    sSQL = sSQL &\"  FROM t \"",
          "    sSQL = sSQL &\"  WHERE t.City LIKE \"\"%\" & var0 & \"%\"\" \"",
          "    sSQL = sSQL &\"  AND t.Qty=\" & var1 & \";\"",
          "    Set cn = New Connection",
          "    cn.Open \"Provider=Microsoft.ACE.OLEDB.12.0;Persist Security Info=False;Data "
          "Source=C:\\db.accdb\"",
          "    Set rs = New Recordset",
          "    rs.cursorlocation= aduseclient",
          "    rs.Open sSQL, cn, adOpenDynamic",
          "    With rs",
          "          .MoveFirst",
          "              ''''Start Field code here",
          "",
          "              ''''End Field code here",
          "    End With ",
          "    rs.Close",
          "    cn.Close",
          "    Set rs = Nothing",
          "    Set cn = Nothing"},
         // Without Dim lines, a variable inside a value reads back as a number.
         "SELECT t.Name   FROM t   WHERE t.City LIKE \"%1111%\"   AND t.Qty=1111;"},
        {"EverySettingWithAdo",
         kEveryKind,
         [](GenerationOptions& o) {
             o.procedureKind = ProcedureKind::Function;
             o.procedureName = "F";
             o.errorChecking = true;
             o.lineFeed = true;
             AdoConnected(o);
             o.databasePath = "C:\\db.accdb";
             o.provider = Provider::Ace16;
             o.openRecordset = true;
             o.loopRecords = true;
             o.dimVariables = true;
             o.parameters = ParameterStyle::ADO;
             o.localeSafe = true;
             o.codePage = CodePage::Windows1252;
             o.moduleName = "Queries";
         },
         kEveryKindAnswers,
         {"Function F",
          "    Dim bResponse As Byte",
          "    Dim sSQL As String",
          "    Dim note As String",
          "    Dim code As Double",
          "    Dim price As Currency",
          "    Dim due As Date",
          "    Dim cn as Connection",
          "    Dim cmd As Command",
          "    Dim rs as Recordset",
          "    On Error GoTo ErrorHandler",
          "    sSQL = \"SELECT * \" & vbCrLf",
          "    sSQL = sSQL &\"  FROM t \" & vbCrLf",
          "    sSQL = sSQL &\"  WHERE t.Note LIKE ? \" & vbCrLf",
          "    sSQL = sSQL &\"  AND t.Code LIKE ? \" & vbCrLf",
          "    sSQL = sSQL &\"  AND t.Due=? \" & vbCrLf",
          "    sSQL = sSQL &\"  AND t.Price=?;\"",
          "    Set cn = New Connection",
          "    cn.Open \"Provider=Microsoft.ACE.OLEDB.16.0;Persist Security Info=False;Data "
          "Source=C:\\db.accdb\"",
          "    Set cmd = New Command",
          "    Set cmd.ActiveConnection = cn",
          "    cmd.CommandText = sSQL",
          "    cmd.Parameters.Append cmd.CreateParameter(\"note\", adVarWChar, adParamInput, 255, "
          "\"%\" & note & \"%\")",
          "    cmd.Parameters.Append cmd.CreateParameter(\"code\", adVarWChar, adParamInput, 255, "
          "Trim$(Str$(code)) & \"%\")",
          "    cmd.Parameters.Append cmd.CreateParameter(\"due\", adDate, adParamInput, 0, due)",
          "    cmd.Parameters.Append cmd.CreateParameter(\"price\", adCurrency, adParamInput, 0, "
          "price)",
          "    Set rs = New Recordset",
          "    rs.cursorlocation= aduseclient",
          "    rs.Open cmd, , adOpenDynamic",
          "    With rs",
          "          .MoveFirst",
          "          Do until .EOF",
          "              ''''Start Field code here",
          "",
          "              ''''End Field code here",
          "              .MoveNext",
          "          Loop",
          "    End With ",
          "    rs.Close",
          "    cn.Close",
          "    Set rs = Nothing",
          "    Set cmd = Nothing",
          "    Set cn = Nothing",
          "    Exit Function ",
          "ErrorHandler:",
          "    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)",
          "End Function"},
         "SELECT * \r\n  FROM t \r\n  WHERE t.Note LIKE ? \r\n  AND t.Code LIKE ? \r\n  AND "
         "t.Due=? \r\n  AND t.Price=?;"},
        {"EverySettingWithDao",
         kEveryKind,
         [](GenerationOptions& o) {
             o.procedureKind = ProcedureKind::Procedure;
             o.procedureName = "P";
             o.errorChecking = true;
             o.extraSpace = true;
             DaoAccess(o);
             o.connectDatabase = true;
             o.openRecordset = true;
             o.edit = true;
             o.dimVariables = true;
             o.parameters = ParameterStyle::DAO;
             o.localeSafe = true;
             o.provider = Provider::Ace16;
             o.codePage = CodePage::Windows1252;
             o.moduleName = "Queries";
         },
         kEveryKindAnswers,
         {"Sub P",
          "    Dim bResponse As Byte",
          "    Dim sSQL As String",
          "    Dim note As String",
          "    Dim code As Double",
          "    Dim price As Currency",
          "    Dim due As Date",
          "    Dim db as Database",
          "    Dim qdf As QueryDef",
          "    Dim rs as Recordset",
          "    On Error GoTo ErrorHandler",
          "    sSQL = \"PARAMETERS [pnote] Text (255), [pcode] Text (255), [pdue] DateTime, "
          "[pprice] Currency;\"&\" \"",
          "    sSQL = sSQL &\"SELECT * \"&\" \"",
          "    sSQL = sSQL &\"  FROM t \"&\" \"",
          "    sSQL = sSQL &\"  WHERE t.Note LIKE [pnote] \"&\" \"",
          "    sSQL = sSQL &\"  AND t.Code LIKE [pcode] \"&\" \"",
          "    sSQL = sSQL &\"  AND t.Due=[pdue] \"&\" \"",
          "    sSQL = sSQL &\"  AND t.Price=[pprice];\"",
          "    Set db = CurrentDb",
          "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
          "    qdf.Parameters(\"pnote\").Value = \"%\" & note & \"%\"",
          "    qdf.Parameters(\"pcode\").Value = Trim$(Str$(code)) & \"*\"",
          "    qdf.Parameters(\"pdue\").Value = due",
          "    qdf.Parameters(\"pprice\").Value = price",
          "    Set rs = qdf.OpenRecordset(dbOpenDynaset)",
          "    With rs",
          "       IF .Recordcount > 0 Then",
          "          .MoveFirst",
          "             .Edit",
          "                ''''Start Field code here",
          "",
          "                  ''''End Field code here",
          "              .Update",
          "       End If ",
          "    End With ",
          "    rs.Close",
          "    Set rs = Nothing",
          "    Set qdf = Nothing",
          "    Exit Sub ",
          "ErrorHandler:",
          "    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)",
          "End Sub "},
         "PARAMETERS [pnote] Text (255), [pcode] Text (255), [pdue] DateTime, [pprice] "
         "Currency; SELECT *    FROM t    WHERE t.Note LIKE [pnote]    AND t.Code LIKE [pcode]  "
         "  AND t.Due=[pdue]    AND t.Price=[pprice];"},
    };
}

TEST(GenerationModes, EachSettingsTextAndTheQueryItBuilds) {
    for (const ModeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        GenerationOptions options;
        options.chooseVariableNames = !c.answers.empty();
        c.set(options);
        std::string expected;
        for (const std::string& line : c.expected) expected += line + "\r\n";
        const std::string text = BuildText(c.sql, options, c.answers);
        EXPECT_EQ(text, expected);
        const ExtractedSql back = ExtractSql(text);
        EXPECT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.sql, c.sqlBack);
    }
}

}  // namespace
}  // namespace corvane::testing
