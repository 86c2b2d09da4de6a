// RewriteCode on hand-written modules that join values into their SQL: each rewritten
// module is compared whole with what it must be, and every one is checked to give the
// original's query with parameters where the values were, to keep VBA's line limits and
// to read as statements again.
#include <corvane/extract_sql.h>
#include <corvane/rewrite_code.h>
#include <corvane/wildcards.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "utf8.h"
#include "vba_tokens.h"

namespace corvane {
namespace {

std::string Module(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

GenerationOptions With(ParameterStyle parameters, DataLibrary library = DataLibrary::None,
                       bool localeSafe = false) {
    GenerationOptions options;
    options.parameters = parameters;
    options.dataLibrary = library;
    options.localeSafe = localeSafe;
    return options;
}

// The query of the original with its values, and of the rewritten code with its
// parameters, each value or parameter as "?": the two must be one query.
std::string ValuesAsMarks(std::string sql) {
    static const std::regex quoted(
        R"('[^']*(1111|aaaa|qqqq|11/11/11)[^']*'|"[^"]*(1111|aaaa|qqqq|yyyy)[^"]*")");
    static const std::regex bare(R"(#11/11/11#|\b(1111|aaaa|qqqq)\b|"yyyy")");
    sql = std::regex_replace(sql, quoted, "?");
    return std::regex_replace(sql, bare, "?");
}
std::string ParametersAsMarks(std::string sql) {
    static const std::regex clause(R"(^PARAMETERS [^;]*; )");
    static const std::regex marker(R"(\[[A-Za-z_0-9]+\])");
    sql = std::regex_replace(sql, clause, "");
    return std::regex_replace(sql, marker, "?");
}

// Every statement reads with balanced parentheses and & between operands; no line is
// longer than the VBA editor takes.
void ExpectReadableVba(const std::string& code) {
    detail::VbaStatementReader reader(code);
    std::vector<detail::VbaToken> tokens;
    while (reader.Next(tokens)) {
        int depth = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const std::string_view text = reader.Text(tokens[i]);
            if (text == "(") ++depth;
            if (text == ")") --depth;
            EXPECT_GE(depth, 0);
            if (text == "&") {
                ASSERT_LT(i + 1, tokens.size());
                EXPECT_NE(reader.Text(tokens[i + 1]), "&");
            }
        }
        EXPECT_EQ(depth, 0);
    }
    EXPECT_FALSE(reader.error().has_value());
    std::size_t start = 0;
    while (start < code.size()) {
        std::size_t end = code.find_first_of("\r\n", start);
        if (end == std::string::npos) end = code.size();
        EXPECT_LE(detail::CodePointCount(code.substr(start, end - start)), 1023u);
        start = end + 1;
    }
}

struct RewriteCase {
    const char* name;
    std::string code;
    GenerationOptions options;
    std::string rewritten;
    int statements;
    int parameters;
    std::vector<LeftStatement> left = {};
};

const std::vector<RewriteCase>& Cases() {
    static const std::vector<RewriteCase> cases = {
        {"DAO: text, a date, a LIKE and a number, opened with its options",
         Module({"Sub FindCustomers()", "    Dim s As String", "    Dim rs As DAO.Recordset",
                 "    s = \"SELECT * FROM Customers WHERE City = '\" & Me.txtCity & \"'\"",
                 "    s = s & \" AND Since > #\" & Format(dFrom, \"mm/dd/yyyy\") & \"#\"",
                 "    s = s & \" AND Name LIKE '*\" & Replace(sName, \"'\", \"''\") & \"*'\"",
                 "    s = s & \" AND Qty > \" & Nz(Me.txtQty, 0) ' at least",
                 "    Set rs = CurrentDb.OpenRecordset(s, dbOpenSnapshot)", "End Sub"}),
         With(ParameterStyle::DAO),
         Module({"Sub FindCustomers()", "    Dim s As String", "    Dim rs As DAO.Recordset",
                 "    s = \"PARAMETERS [txtCity] Text (255), [dFrom] DateTime, [sName] Text (255), "
                 "[txtQty] IEEEDouble; \"",
                 "    s = s & \"SELECT * FROM Customers WHERE City = [txtCity]\"",
                 "    s = s & \" AND Since > [dFrom]\"", "    s = s & \" AND Name LIKE [sName]\"",
                 "    s = s & \" AND Qty > [txtQty]\" ' at least", "    Dim qdf As QueryDef",
                 "    Set qdf = CurrentDb.CreateQueryDef(\"\", s)",
                 "    qdf.Parameters(\"txtCity\").Value = Me.txtCity",
                 "    qdf.Parameters(\"dFrom\").Value = dFrom",
                 "    qdf.Parameters(\"sName\").Value = \"*\" & sName & \"*\"",
                 "    qdf.Parameters(\"txtQty\").Value = Nz(Me.txtQty, 0)",
                 "    Set rs = qdf.OpenRecordset(dbOpenSnapshot)", "End Sub"}),
         1, 4},
        {"DAO: a WHERE built apart, two statements, an Execute with options",
         Module(
             {"Sub DeleteOld()", "    Dim sSQL As String, sWhere As String",
              "    sWhere = \" WHERE ID = \" & CLng(Forms!Orders!ID)",
              "    sSQL = \"DELETE FROM Orders\" & sWhere",
              "    CurrentDb.Execute sSQL, dbFailOnError",
              "    sSQL = \"UPDATE Stock SET Qty = Qty - \" & rs!Qty & \" WHERE Item = \"\"\" & _",
              "        rs!Item & \"\"\"\"", "    db.Execute sSQL", "End Sub"}),
         With(ParameterStyle::DAO),
         Module({"Sub DeleteOld()", "    Dim sSQL As String, sWhere As String",
                 "    sWhere = \" WHERE ID = [pID]\"", "    sSQL = \"PARAMETERS [pID] Long; \"",
                 "    sSQL = sSQL & \"DELETE FROM Orders\" & sWhere", "    Dim qdf As QueryDef",
                 "    Set qdf = CurrentDb.CreateQueryDef(\"\", sSQL)",
                 "    qdf.Parameters(\"pID\").Value = CLng(Forms!Orders!ID)",
                 "    qdf.Execute dbFailOnError",
                 "    sSQL = \"PARAMETERS [pQty] IEEEDouble, [pItem] Text (255); \"",
                 "    sSQL = sSQL & \"UPDATE Stock SET Qty = Qty - [pQty] WHERE Item = [pItem]\"",
                 "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
                 "    qdf.Parameters(\"pQty\").Value = rs!Qty",
                 "    qdf.Parameters(\"pItem\").Value = rs!Item", "    qdf.Execute", "End Sub"}),
         2, 3},
        {"DAO: form references into a form's record source, LF line ends",
         Module({"Private Sub cmdFind_Click()", "    Dim sSQL As String",
                 "    sSQL = \"SELECT * FROM Customers WHERE City = \"\"\" & Forms!frmFind!txtCity "
                 "& \"\"\"\" _",
                 "        & \" AND Region = '\" & rs!Region & \"'\"", "    Me.RecordSource = sSQL",
                 "End Sub"},
                "\n"),
         With(ParameterStyle::DAO),
         Module({"Private Sub cmdFind_Click()", "    Dim sSQL As String",
                 "    sSQL = \"PARAMETERS [txtCity] Text (255), [pRegion] Text (255); \"",
                 "    sSQL = sSQL & \"SELECT * FROM Customers WHERE City = [txtCity] AND Region = "
                 "[pRegion]\"",
                 "    Dim qdf As QueryDef", "    Set qdf = CurrentDb.CreateQueryDef(\"\", sSQL)",
                 "    qdf.Parameters(\"txtCity\").Value = Forms!frmFind!txtCity",
                 "    qdf.Parameters(\"pRegion\").Value = rs!Region",
                 "    Set Me.Recordset = qdf.OpenRecordset", "End Sub"},
                "\n"),
         1, 2},
        {"DAO: the locale-safe and PQ forms, a saved query definition, then one of its own",
         Module({"Sub Archive(ByVal cutOff As Date)", "    Dim q As DAO.QueryDef",
                 "    s = \"UPDATE Orders SET Note = '\" & PQ(sNote, \"'\") & \"'\"",
                 "    s = s & \" WHERE OrderDate < #\" & Format$(cutOff, \"yyyy\\-mm\\-dd "
                 "hh\\:nn\\:ss\") & \"#\"",
                 "    s = s & \" AND Amount >= \" & Trim$(Str$(dMin)) & \" AND Kind = \" & CStr(k)",
                 "    Set q = db.CreateQueryDef(\"qryArchive\", s)", "    q.Execute dbFailOnError",
                 "    t = \"DELETE FROM Orders WHERE ID = \" & nId", "    db.Execute t"}),
         With(ParameterStyle::DAO),
         Module({"Sub Archive(ByVal cutOff As Date)", "    Dim q As DAO.QueryDef",
                 "    s = \"PARAMETERS [sNote] Text (255), [cutOff] DateTime, [dMin] IEEEDouble, "
                 "[k] Text (255); \"",
                 "    s = s & \"UPDATE Orders SET Note = [sNote]\"",
                 "    s = s & \" WHERE OrderDate < [cutOff]\"",
                 "    s = s & \" AND Amount >= [dMin] AND Kind = [k]\"",
                 "    Set q = db.CreateQueryDef(\"qryArchive\", s)",
                 "    q.Parameters(\"sNote\").Value = sNote",
                 "    q.Parameters(\"cutOff\").Value = cutOff",
                 "    q.Parameters(\"dMin\").Value = dMin", "    q.Parameters(\"k\").Value = k",
                 "    q.Execute dbFailOnError", "    t = \"PARAMETERS [nId] IEEEDouble; \"",
                 "    t = t & \"DELETE FROM Orders WHERE ID = [nId]\"", "    Dim qdf As QueryDef",
                 "    Set qdf = db.CreateQueryDef(\"\", t)",
                 "    qdf.Parameters(\"nId\").Value = nId", "    qdf.Execute"}),
         2, 5},
        {"ADO: a recordset opened with options, a list of values, a LIKE, an Execute",
         Module({"Sub Load(cn As ADODB.Connection)", "    Dim rs As New ADODB.Recordset",
                 "    Dim sql As String",
                 "    sql = \"SELECT Name FROM Staff WHERE Dept = '\" & Me.cboDept & \"' AND Grade "
                 "IN (\" & CInt(Me.txtLow) & \", \" & CInt(Me.txtHigh) & \")\"",
                 "    sql = sql & \" AND Name LIKE '\" & Me.txtName & \"*'\"",
                 "    rs.Open sql, cn, adOpenStatic, adLockReadOnly",
                 "    cn.Execute \"DELETE FROM Log\", , adExecuteNoRecords", "    Dim u As String",
                 "    u = \"UPDATE Staff SET Seen = Now() WHERE ID = \" & CLng(Me.txtID)",
                 "    cn.Execute u, , adExecuteNoRecords", "End Sub"}),
         With(ParameterStyle::ADO),
         Module({"Sub Load(cn As ADODB.Connection)",
                 "    Dim rs As New ADODB.Recordset",
                 "    Dim sql As String",
                 "    sql = \"SELECT Name FROM Staff WHERE Dept = ? AND Grade IN (?, ?)\"",
                 "    sql = sql & \" AND Name LIKE ?\"",
                 "    Dim cmd As Command",
                 "    Set cmd = New Command",
                 "    Set cmd.ActiveConnection = cn",
                 "    cmd.CommandText = sql",
                 "    cmd.Parameters.Append cmd.CreateParameter(\"cboDept\", adVarWChar, "
                 "adParamInput, 255, Me.cboDept)",
                 "    cmd.Parameters.Append cmd.CreateParameter(\"txtLow\", adSmallInt, "
                 "adParamInput, 0, CInt(Me.txtLow))",
                 "    cmd.Parameters.Append cmd.CreateParameter(\"txtHigh\", adSmallInt, "
                 "adParamInput, 0, CInt(Me.txtHigh))",
                 "    cmd.Parameters.Append cmd.CreateParameter(\"txtName\", adVarWChar, "
                 "adParamInput, 255, Me.txtName & \"%\")",
                 "    rs.Open cmd, , adOpenStatic, adLockReadOnly",
                 "    cn.Execute \"DELETE FROM Log\", , adExecuteNoRecords",
                 "    Dim u As String",
                 "    u = \"UPDATE Staff SET Seen = Now() WHERE ID = ?\"",
                 "    Set cmd = New Command",
                 "    Set cmd.ActiveConnection = cn",
                 "    cmd.CommandText = u",
                 "    cmd.Parameters.Append cmd.CreateParameter(\"txtID\", adInteger, "
                 "adParamInput, 0, CLng(Me.txtID))",
                 "    cmd.Execute , , adExecuteNoRecords",
                 "End Sub"}),
         2, 5},
        {"None: text escaped, dates and numbers locale-safe, wildcards of ADO",
         Module({"Sub Find()",
                 "    s = \"SELECT * FROM t WHERE City = '\" & Me.txtCity & \"' AND Since > #\" & "
                 "Format(dFrom, \"mm/dd/yyyy\") & \"#\"",
                 "    s = s & \" AND Price < \" & dMax & \" AND Name LIKE '*\" & "
                 "Replace(sName, \"'\", \"''\") & \"*'\"",
                 "    cn.Execute s", "End Sub"}),
         With(ParameterStyle::None, DataLibrary::ADO, true),
         Module(
             {"Sub Find()",
              "    s = \"SELECT * FROM t WHERE City = '\" & Replace(Me.txtCity, \"'\", \"''\") & "
              "\"' AND Since > #\" & Format$(dFrom, \"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & \"#\"",
              "    s = s & \" AND Price < \" & Trim$(Str$(dMax)) & \" AND Name LIKE '%\" & "
              "Replace(sName, \"'\", \"''\") & \"%'\"",
              "    cn.Execute s", "End Sub"}),
         1, 3},
        {"DAO: patterns written with ANSI's wildcards come out in DAO's",
         Module({"s = \"SELECT * FROM t WHERE a LIKE '%\" & x & \"%' AND b LIKE 'a_c'\"",
                 "Set rs = db.OpenRecordset(s)"}),
         [] {
             GenerationOptions options = With(ParameterStyle::DAO);
             options.wildcards = Wildcards::Ansi;
             return options;
         }(),
         Module({"s = \"PARAMETERS [x] Text (255); \"",
                 "s = s & \"SELECT * FROM t WHERE a LIKE [x] AND b LIKE 'a?c'\"",
                 "Dim qdf As QueryDef", "Set qdf = db.CreateQueryDef(\"\", s)",
                 "qdf.Parameters(\"x\").Value = \"*\" & x & \"*\"", "Set rs = qdf.OpenRecordset"}),
         1, 1},
        {"a value in a field name is left, the statement beside it is not",
         Module({"Sub Sorted()", "    s = \"SELECT * FROM t ORDER BY \" & Me.cboSort",
                 "    Set rs = CurrentDb.OpenRecordset(s)",
                 "    s = \"SELECT * FROM t WHERE ID = \" & Me.txtID",
                 "    Set rs = CurrentDb.OpenRecordset(s)", "End Sub"}),
         With(ParameterStyle::DAO),
         Module({"Sub Sorted()", "    s = \"SELECT * FROM t ORDER BY \" & Me.cboSort",
                 "    Set rs = CurrentDb.OpenRecordset(s)",
                 "    s = \"PARAMETERS [txtID] IEEEDouble; \"",
                 "    s = s & \"SELECT * FROM t WHERE ID = [txtID]\"", "    Dim qdf As QueryDef",
                 "    Set qdf = CurrentDb.CreateQueryDef(\"\", s)",
                 "    qdf.Parameters(\"txtID\").Value = Me.txtID", "    Set rs = qdf.OpenRecordset",
                 "End Sub"}),
         1,
         1,
         {{2, 39,
           "a value is joined into a table or field name or a keyword, which a parameter "
           "cannot be"}}},
    };
    return cases;
}

TEST(RewriteCode, RewritesEachStyleIntoTheCodeItMustBe) {
    for (const RewriteCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const RewrittenCode result = RewriteCode(c.code, c.options);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.code, c.rewritten);
        EXPECT_EQ(result.statementsRewritten, c.statements);
        EXPECT_EQ(result.parametersWritten, c.parameters);
        EXPECT_EQ(result.left, c.left);
        ExpectReadableVba(result.code);
    }
}

TEST(RewriteCode, TheRewrittenCodeBuildsTheOriginalQueryWithParametersForItsValues) {
    for (const RewriteCase& c : Cases()) {
        if (c.options.parameters == ParameterStyle::None || !c.left.empty()) continue;
        SCOPED_TRACE(c.name);
        const ExtractedSql before = ExtractSql(c.code);
        const ExtractedSql after = ExtractSql(RewriteCode(c.code, c.options).code);
        ASSERT_TRUE(before.ok) << before.error;
        ASSERT_TRUE(after.ok) << after.error;
        EXPECT_EQ(after.variableName, before.variableName);
        // The patterns' wildcards are those of the library that runs the query.
        const DataLibrary library =
            c.options.parameters == ParameterStyle::DAO ? DataLibrary::DAO : DataLibrary::ADO;
        const std::string query =
            TranslateLikeWildcards(before.sql, c.options.wildcards, *LibraryWildcards(library));
        EXPECT_EQ(ParametersAsMarks(after.sql), ValuesAsMarks(query));
        if (c.options.parameters == ParameterStyle::DAO) {
            EXPECT_EQ(after.sql.rfind("PARAMETERS [", 0), 0u) << after.sql;
        }
    }
}

struct LeftCase {
    const char* name;
    std::string code;
    ParameterStyle parameters;
    LeftStatement left;
};

TEST(RewriteCode, WhatCannotBeRewrittenStaysAsItWasAndIsListedWithItsPlace) {
    const std::vector<LeftCase> cases = {
        {"a table name",
         "s = \"SELECT * FROM [\" & Me.cboTable & \"]\"\r\nCurrentDb.Execute s\r\n",
         ParameterStyle::DAO,
         {1, 25, "table or field name"}},
        {"a keyword",
         "s = \"SELECT * FROM t WHERE \" & sCondition\r\nCurrentDb.Execute s\r\n",
         ParameterStyle::None,
         {1, 32, "keyword"}},
        {"a field in the select list",
         "s = \"SELECT a, \" & sField & \" FROM t\"\r\nSet rs = db.OpenRecordset(s)\r\n",
         ParameterStyle::DAO,
         {1, 20, "field name"}},
        {"TOP",
         "s = \"SELECT TOP \" & n & \" * FROM t\"\r\nSet rs = db.OpenRecordset(s)\r\n",
         ParameterStyle::DAO,
         {1, 21, "keyword"}},
        {"a loop",
         "s = \"SELECT * FROM t WHERE ID IN (0\"\r\nFor i = 1 To 3\r\n    s = s & \",\" & i\r\n"
         "Next\r\ns = s & \")\"\r\nCurrentDb.Execute s\r\n",
         ParameterStyle::None,
         {3, 5, "in a loop"}},
        {"passed out of a function",
         "Function Q() As String\r\n    s = \"SELECT * FROM t WHERE a = \" & x\r\n    Q = s\r\n"
         "    CurrentDb.Execute s\r\nEnd Function\r\n",
         ParameterStyle::DAO,
         {3, 9, "passed out of the procedure"}},
        {"passed to another procedure",
         "s = \"SELECT * FROM t WHERE a = \" & x\r\nLogIt s\r\nCurrentDb.Execute s\r\n",
         ParameterStyle::ADO,
         {2, 7, "passed out of the procedure"}},
        {"DoCmd.RunSQL",
         "s = \"DELETE FROM t WHERE a = \" & x\r\nDoCmd.RunSQL s\r\n",
         ParameterStyle::DAO,
         {2, 1, "QueryDef"}},
        {"under a condition",
         "s = \"SELECT * FROM t WHERE 1 = 1\"\r\nIf x > 0 Then s = s & \" AND a = \" & x\r\n"
         "Set rs = db.OpenRecordset(s)\r\n",
         ParameterStyle::DAO,
         {3, 1, "condition"}},
        {"rs.Open with DAO parameters",
         "s = \"SELECT * FROM t WHERE a = \" & x\r\nrs.Open s, cn\r\n",
         ParameterStyle::DAO,
         {2, 1, "ADO"}},
        {"OpenRecordset with ADO parameters",
         "s = \"SELECT * FROM t WHERE a = \" & x\r\nSet rs = db.OpenRecordset(s)\r\n",
         ParameterStyle::ADO,
         {2, 1, "DAO"}},
        {"a date with more between its # signs",
         "s = \"SELECT * FROM t WHERE d = #\" & d & \" 10:00#\"\r\nCurrentDb.Execute s\r\n",
         ParameterStyle::DAO,
         {1, 37, "date"}},
        {"an unclosed quote",
         "s = \"SELECT * FROM t WHERE a = '\" & x\r\nCurrentDb.Execute s\r\n",
         ParameterStyle::DAO,
         {1, 37, "never closed"}},
    };
    for (const LeftCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RewrittenCode result = RewriteCode(c.code, With(c.parameters));
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.statementsRewritten, 0);
        ASSERT_EQ(result.left.size(), 1u);
        EXPECT_EQ(result.left[0].line, c.left.line) << result.left[0].reason;
        EXPECT_EQ(result.left[0].column, c.left.column) << result.left[0].reason;
        EXPECT_NE(result.left[0].reason.find(c.left.reason), std::string::npos)
            << result.left[0].reason;
    }
}

TEST(RewriteCode, CodeWithoutStatementsStaysByteForByteAndUnreadableCodeIsAnError) {
    const std::string plain = "Sub X()\r\n    MsgBox \"hi\"\r\n    s = \"a\" & b\r\nEnd Sub";
    const RewrittenCode same = RewriteCode(plain, With(ParameterStyle::DAO));
    ASSERT_TRUE(same.ok);
    EXPECT_EQ(same.code, plain);
    EXPECT_TRUE(same.left.empty());
    const RewrittenCode bad =
        RewriteCode("s = \"a\r\nCurrentDb.Execute s\r\n", With(ParameterStyle::DAO));
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(bad.line, 1);
    EXPECT_EQ(bad.column, 5);
    EXPECT_TRUE(bad.code.empty());
}

}  // namespace
}  // namespace corvane
