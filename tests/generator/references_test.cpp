// References of a query to forms, reports, TempVars and its own declared parameters, built
// as criteria variables: the text of each build beside its query and settings, byte for
// byte, the variables the dialog is asked for, and the code read back.
#include <corvane/extract_sql.h>

#include "corpus.h"
#include "query_references.h"
#include "reference_variables.h"
#include "test_support.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

// Checks how query references turn into generated Visual Basic code by building fixed queries and
// comparing the result with text written out in full. The query constants come first and are
// shared by several tests, so changing one shifts the expected text, the suggested names and the
// read-back results together. The small option functions stack settings on one base, and a table
// pairs queries, options and answers with the code expected. Later tests go past the table: the
// setting turned off, the questions put to the user, extraction back to SQL, and the detail
// functions that find references and read the PARAMETERS clause.
constexpr std::string_view kBetween =
    "SELECT * FROM Orders WHERE Orders.ShippedDate Between [Forms]![Sales by Year "
    "Dialog]![BeginningDate] And [Forms]![Sales by Year Dialog]![EndingDate];";
// Both prompts are declared and used, so nothing is left of the clause once they become variables.
// The space in each name also exercises naming: [Beginning Date] becomes dBeginning_Date.
constexpr std::string_view kPrompt =
    "PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime;\r\nSELECT OrderID FROM Orders "
    "WHERE OrderDate Between [Beginning Date] And [Ending Date];";
// Mixes declared and undeclared references. CustomerID and EmpID take their types from the clause,
// although [TempVars]![EmpID] is declared with brackets and used without them; the column, the
// "Ship Name" entry and the report control have no declaration and become Variants. In Shown =
// [Shown] only the bracketed side is the parameter. [Unused] has no use in the SELECT, so its
// declaration is the one that must survive in the built clause.
constexpr std::string_view kChain =
    "PARAMETERS Forms!Orders!Sub.Form!CustomerID Text (255), [TempVars]![EmpID] Long, [Shown] Bit, "
    "[Unused] Short;\r\nSELECT * FROM Orders WHERE CustomerID = Forms!Orders!Sub.Form!CustomerID "
    "AND City = [Forms]![Main]![Sub].[Form]![cboCity].Column(1) AND EmployeeID = TempVars!EmpID "
    "AND ShipName = TempVars(\"Ship Name\") AND Shown = [Shown] AND Total > "
    "Reports!Sales!txtTotal.Value;";
// Only forms!f!c and Forms![F]![C] count here, and they are one control in two spellings. The rest
// must stay as text: a quoted string in either quote style, a line comment, a block comment, the
// two-part [Forms]![X], and a control followed by .Visible.
constexpr std::string_view kText =
    "SELECT 'Forms!A!B' AS a, \"[Forms]![X]![Y]\" AS b, [Forms]![X] AS c FROM t -- "
    "Forms!F!C\r\nWHERE x = forms!f!c /* [TempVars]![t] */ AND y = Forms!F!C.Visible AND z = "
    "Forms![F]![C]";
// Combines a declared reference, an undeclared one and the literal "aaaa", which becomes a
// variable as well. The literal stands last in the text, yet the rows using this query list its
// answer, sName, first.
constexpr std::string_view kOrder =
    "PARAMETERS [Forms]![Orders]![OrderID] Long;\r\nSELECT * FROM Invoices WHERE "
    "Invoices.OrderID=[Forms]![Orders]![OrderID] AND Invoices.Customer = Forms!Orders!Customer AND "
    "Name = \"aaaa\"";

// The bare Rate and Due are columns and the bracketed ones are the declared parameters, so only
// the right side of each comparison is replaced. Qty has no declaration and is therefore a
// Variant.
constexpr std::string_view kNumbers =
    "PARAMETERS [Rate] Double, [Due] DateTime;\r\nSELECT * FROM t WHERE Rate > [Rate] AND Due "
    "< [Due] AND Qty = Forms!F!Qty";

// Base of the other option sets. It names no procedure, so expected text built straight from it
// begins with the Dim lines and has no Sub or End Sub around it.
GenerationOptions WithReferences() {
    GenerationOptions o;
    o.references = true;
    o.dimVariables = true;
    return o;
}

// The host decides who fills the variables: for Access the code assigns them from the forms, while
// for Visual Basic it writes a "The caller sets" comment for each one.
GenerationOptions InProcedure(HostKind host) {
    GenerationOptions o = WithReferences();
    o.procedureKind = ProcedureKind::Procedure;
    o.procedureName = "P";
    o.hostKind = host;
    return o;
}

// Pass true only together with answers for the variables, or with prompts that accept the
// suggestion; with false the names and types are made automatically.
GenerationOptions Access(bool chooseNames) {
    GenerationOptions o = InProcedure(HostKind::Access);
    o.chooseVariableNames = chooseNames;
    return o;
}

GenerationOptions VisualBasic() { return InProcedure(HostKind::VisualBasic); }

// Dates then go through Format$ with a fixed pattern and a Double through Trim$(Str$()), so the
// SQL text does not follow the regional settings of the machine that runs the code. Variants are
// still joined as they are.
GenerationOptions LocaleSafe() {
    GenerationOptions o = WithReferences();
    o.localeSafe = true;
    return o;
}

// The data library has to match the parameter style, so it is derived from it here. Connecting and
// executing are both on, which is why the expected code also opens the database and runs the
// statement. Choosing names is on too, so a test without answers must switch it off again.
GenerationOptions Parameters(ParameterStyle style, HostKind host) {
    GenerationOptions o = InProcedure(host);
    o.dataLibrary = style == ParameterStyle::DAO ? DataLibrary::DAO : DataLibrary::ADO;
    o.connectDatabase = true;
    o.execute = true;
    o.parameters = style;
    o.chooseVariableNames = true;
    return o;
}

// DAO is paired with Access, where the code can use CurrentDb and read the forms itself. ADO is
// paired with Visual Basic, so that code opens its own connection and leaves the references to the
// caller.
GenerationOptions Dao() { return Parameters(ParameterStyle::DAO, HostKind::Access); }
GenerationOptions Ado() { return Parameters(ParameterStyle::ADO, HostKind::VisualBasic); }

// Filled by position in the table, so the order of the fields must stay in step with every row.
struct Row {
    const char* name;
    // A view only: it must point at text that outlives the table, as the constants above do.
    std::string_view sql;
    GenerationOptions options;
    // Empty where names are made automatically; otherwise one name and type for each variable of
    // the query.
    std::vector<VariableAnswer> answers;
    std::string expected;
};

// In these rows the Dim lines list String and Variant variables before the other types, while
// assignments and caller comments follow the order of first use. With kChain, vtxtTotal is
// declared before lEmpID but assigned last. The type also sets the quoting: a Date is wrapped in #
// marks, whereas the same control as a Variant is joined bare, since its type is unknown when the
// code is built.
const std::vector<Row>& Rows() {
    // The last two rows build the same query in two ways. DAO keeps the references in the SQL and
    // adds the missing ones to the clause, so sName and Forms!Orders!Customer join the declared
    // OrderID, and each is then set by name. ADO drops the clause and writes a ? for each use; the
    // markers have no names, so the parameters must be appended in text order: lOrderID,
    // sCustomer, sName.
    static const std::vector<Row> rows = {
        {"locale-safe: decimals through Str$, dates through Format$, a Variant as it is",
         kNumbers,
         LocaleSafe(),
         {},
         JoinCrLf({"    Dim sSQL As String", "    Dim vQty As Variant", "    Dim dblRate As Double",
                   "    Dim dDue As Date", "    ' The caller sets dblRate to [Rate]",
                   "    ' The caller sets dDue to [Due]", "    vQty = Forms!F!Qty",
                   "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM t \"",
                   "    sSQL = sSQL &\"  WHERE Rate > \" & Trim$(Str$(dblRate)) & \" \"",
                   "    sSQL = sSQL &\"  AND Due < \" & \"#\" & Format$(dDue, "
                   "\"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & \"#\" & \" \"",
                   "    sSQL = sSQL &\"  AND Qty = \" & vQty & \"\""})},
        {"the Between pair, with the types chosen",
         kBetween,
         Access(true),
         {{"dFrom", "Date"}, {"dTo", "Date"}},
         JoinCrLf({"Sub P", "    Dim sSQL As String", "    Dim dFrom As Date",
                   "    Dim dTo As Date",
                   "    dFrom = [Forms]![Sales by Year Dialog]![BeginningDate]",
                   "    dTo = [Forms]![Sales by Year Dialog]![EndingDate]",
                   "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM Orders \"",
                   "    sSQL = sSQL &\"  WHERE Orders.ShippedDate \"",
                   "    sSQL = sSQL &\"  Between \" & \"#\" & dFrom & \"#\" & \" \"",
                   "    sSQL = sSQL &\"  And \" & \"#\" & dTo & \"#\" & \";\"", "End Sub "})},
        {"the Between pair, automatic: Variant controls are joined bare",
         kBetween,
         Access(false),
         {},
         JoinCrLf({"Sub P", "    Dim sSQL As String", "    Dim vBeginningDate As Variant",
                   "    Dim vEndingDate As Variant",
                   "    vBeginningDate = [Forms]![Sales by Year Dialog]![BeginningDate]",
                   "    vEndingDate = [Forms]![Sales by Year Dialog]![EndingDate]",
                   "    sSQL = \"SELECT * \"", "    sSQL = sSQL &\"  FROM Orders \"",
                   "    sSQL = sSQL &\"  WHERE Orders.ShippedDate \"",
                   "    sSQL = sSQL &\"  Between \" & vBeginningDate & \" \"",
                   "    sSQL = sSQL &\"  And \" & vEndingDate & \";\"", "End Sub "})},
        {"a declared prompt: its declaration goes, the caller sets it",
         kPrompt,
         Access(false),
         {},
         JoinCrLf({"Sub P", "    Dim sSQL As String", "    Dim dBeginning_Date As Date",
                   "    Dim dEnding_Date As Date",
                   "    ' The caller sets dBeginning_Date to [Beginning Date]",
                   "    ' The caller sets dEnding_Date to [Ending Date]",
                   "    sSQL = \"SELECT OrderID \"", "    sSQL = sSQL &\"  FROM Orders \"",
                   "    sSQL = sSQL &\"  WHERE OrderDate \"",
                   "    sSQL = sSQL &\"  Between \" & \"#\" & dBeginning_Date & \"#\" & \" \"",
                   "    sSQL = sSQL &\"  And \" & \"#\" & dEnding_Date & \"#\" & \";\"",
                   "End Sub "})},
        {"a declared prompt, locale-safe, without a procedure",
         kPrompt,
         LocaleSafe(),
         {},
         JoinCrLf({"    Dim sSQL As String", "    Dim dBeginning_Date As Date",
                   "    Dim dEnding_Date As Date",
                   "    ' The caller sets dBeginning_Date to [Beginning Date]",
                   "    ' The caller sets dEnding_Date to [Ending Date]",
                   "    sSQL = \"SELECT OrderID \"", "    sSQL = sSQL &\"  FROM Orders \"",
                   "    sSQL = sSQL &\"  WHERE OrderDate \"",
                   "    sSQL = sSQL &\"  Between \" & \"#\" & Format$(dBeginning_Date, "
                   "\"yyyy\\-mm\\-dd hh\\:nn\\:ss\") & \"#\" & \" \"",
                   "    sSQL = sSQL &\"  And \" & \"#\" & Format$(dEnding_Date, \"yyyy\\-mm\\-dd "
                   "hh\\:nn\\:ss\") & \"#\" & \";\""})},
        {"subforms, a column, TempVars, a report, declared types",
         kChain,
         Access(false),
         {},
         JoinCrLf({"Sub P",
                   "    Dim sSQL As String",
                   "    Dim sCustomerID As String",
                   "    Dim vcboCityColumn1 As Variant",
                   "    Dim vShip_Name As Variant",
                   "    Dim vtxtTotal As Variant",
                   "    Dim lEmpID As Long",
                   "    Dim bShown As Boolean",
                   "    sCustomerID = Forms!Orders!Sub.Form!CustomerID",
                   "    vcboCityColumn1 = [Forms]![Main]![Sub].[Form]![cboCity].Column(1)",
                   "    lEmpID = TempVars!EmpID",
                   "    vShip_Name = TempVars(\"Ship Name\")",
                   "    ' The caller sets bShown to [Shown]",
                   "    vtxtTotal = Reports!Sales!txtTotal.Value",
                   "    sSQL = \"PARAMETERS [Unused] Short;\"",
                   "    sSQL = sSQL &\"  SELECT * \"",
                   "    sSQL = sSQL &\"  FROM Orders \"",
                   "    sSQL = sSQL &\"  WHERE CustomerID = \" & \"'\" & PQ(sCustomerID,\"'\") & "
                   "\"'\" & \" \"",
                   "    sSQL = sSQL &\"  AND City = \" & vcboCityColumn1 & \" \"",
                   "    sSQL = sSQL &\"  AND EmployeeID = \" & lEmpID & \" \"",
                   "    sSQL = sSQL &\"  AND ShipName = \" & vShip_Name & \" \"",
                   "    sSQL = sSQL &\"  AND Shown = \" & bShown & \" \"",
                   "    sSQL = sSQL &\"  AND Total > \" & vtxtTotal & \";\"",
                   "End Sub "})},
        {"Visual Basic cannot read forms: the caller sets them",
         kChain,
         VisualBasic(),
         {},
         JoinCrLf({"Sub P",
                   "    Dim sSQL As String",
                   "    Dim sCustomerID As String",
                   "    Dim vcboCityColumn1 As Variant",
                   "    Dim vShip_Name As Variant",
                   "    Dim vtxtTotal As Variant",
                   "    Dim lEmpID As Long",
                   "    Dim bShown As Boolean",
                   "    ' The caller sets sCustomerID to Forms!Orders!Sub.Form!CustomerID",
                   "    ' The caller sets vcboCityColumn1 to "
                   "[Forms]![Main]![Sub].[Form]![cboCity].Column(1)",
                   "    ' The caller sets lEmpID to TempVars!EmpID",
                   "    ' The caller sets vShip_Name to TempVars(\"Ship Name\")",
                   "    ' The caller sets bShown to [Shown]",
                   "    ' The caller sets vtxtTotal to Reports!Sales!txtTotal.Value",
                   "    sSQL = \"PARAMETERS [Unused] Short;\"",
                   "    sSQL = sSQL &\"  SELECT * \"",
                   "    sSQL = sSQL &\"  FROM Orders \"",
                   "    sSQL = sSQL &\"  WHERE CustomerID = \" & \"'\" & PQ(sCustomerID,\"'\") & "
                   "\"'\" & \" \"",
                   "    sSQL = sSQL &\"  AND City = \" & vcboCityColumn1 & \" \"",
                   "    sSQL = sSQL &\"  AND EmployeeID = \" & lEmpID & \" \"",
                   "    sSQL = sSQL &\"  AND ShipName = \" & vShip_Name & \" \"",
                   "    sSQL = sSQL &\"  AND Shown = \" & bShown & \" \"",
                   "    sSQL = sSQL &\"  AND Total > \" & vtxtTotal & \";\"",
                   "End Sub "})},
        {"references in values and comments stay text",
         kText,
         Access(false),
         {},
         JoinCrLf({"Sub P", "    Dim sSQL As String", "    Dim vc As Variant", "    vc = forms!f!c",
                   "    sSQL = \"SELECT 'Forms!A!B' AS a,\"",
                   "    sSQL = sSQL &\"  \"\"[Forms]![X]![Y]\"\" AS b,\"",
                   "    sSQL = sSQL &\"  [Forms]![X] AS c \"",
                   "    sSQL = sSQL &\"  FROM t -- Forms!F!C\" & vbCrLf & \"\"",
                   "    sSQL = sSQL &\"  WHERE x = \" & vc & \" /* [TempVars]![t] */ \"",
                   "    sSQL = sSQL &\"  AND y = Forms!F!C.Visible \"",
                   "    sSQL = sSQL &\"  AND z = \" & vc & \"\"", "End Sub "})},
        {"DAO parameters keep the references, declared in the clause",
         kOrder,
         Dao(),
         {{"sName", "String"}, {"lOrderID", "Long"}, {"sCustomer", "String"}},
         JoinCrLf(
             {"Sub P",
              "    Dim sSQL As String",
              "    Dim sName As String",
              "    Dim sCustomer As String",
              "    Dim lOrderID As Long",
              "    Dim db as Database",
              "    Dim qdf As QueryDef",
              "    lOrderID = [Forms]![Orders]![OrderID]",
              "    sCustomer = Forms!Orders!Customer",
              "    sSQL = \"PARAMETERS [sName] Text (255), Forms!Orders!Customer Text (255), \"",
              "    sSQL = sSQL &\"[Forms]![Orders]![OrderID] Long;\"",
              "    sSQL = sSQL &\"  SELECT * \"",
              "    sSQL = sSQL &\"  FROM Invoices \"",
              "    sSQL = sSQL &\"  WHERE Invoices.OrderID=[Forms]![Orders]![OrderID] \"",
              "    sSQL = sSQL &\"  AND Invoices.Customer = Forms!Orders!Customer \"",
              "    sSQL = sSQL &\"  AND Name = [sName]\"",
              "    Set db = CurrentDb",
              "    Set qdf = db.CreateQueryDef(\"\", sSQL)",
              "    qdf.Parameters(\"sName\").Value = sName",
              "    qdf.Parameters(\"[Forms]![Orders]![OrderID]\").Value = lOrderID",
              "    qdf.Parameters(\"Forms!Orders!Customer\").Value = sCustomer",
              "    qdf.Execute dbFailOnError",
              "    Set qdf = Nothing",
              "End Sub "})},
        {"ADO parameters: a ? for each use in text order",
         kOrder,
         Ado(),
         {{"sName", "String"}, {"lOrderID", "Long"}, {"sCustomer", "String"}},
         JoinCrLf({"Sub P",
                   "    Dim sSQL As String",
                   "    Dim sName As String",
                   "    Dim sCustomer As String",
                   "    Dim lOrderID As Long",
                   "    Dim cn as Connection",
                   "    Dim cmd As Command",
                   "    ' The caller sets lOrderID to [Forms]![Orders]![OrderID]",
                   "    ' The caller sets sCustomer to Forms!Orders!Customer",
                   "    sSQL = \"SELECT * \"",
                   "    sSQL = sSQL &\"  FROM Invoices \"",
                   "    sSQL = sSQL &\"  WHERE Invoices.OrderID=? \"",
                   "    sSQL = sSQL &\"  AND Invoices.Customer = ? \"",
                   "    sSQL = sSQL &\"  AND Name = ?\"",
                   "    Set cn = New Connection",
                   "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security "
                   "Info=False;Data Source=\"",
                   "    Set cmd = New Command",
                   "    Set cmd.ActiveConnection = cn",
                   "    cmd.CommandText = sSQL",
                   "    cmd.Parameters.Append cmd.CreateParameter(\"lOrderID\", adInteger, "
                   "adParamInput, 0, lOrderID)",
                   "    cmd.Parameters.Append cmd.CreateParameter(\"sCustomer\", adVarWChar, "
                   "adParamInput, 255, sCustomer)",
                   "    cmd.Parameters.Append cmd.CreateParameter(\"sName\", adVarWChar, "
                   "adParamInput, 255, sName)",
                   "    cmd.Execute , , adExecuteNoRecords",
                   "    Set cmd = Nothing",
                   "End Sub "})},
    };
    return rows;
}

// A mismatch does not stop the loop, so one run reports every row that differs.
TEST(References, BuildIntoCodeThatDeclaresAssignsAndJoinsOrBindsThem) {
    for (const Row& row : Rows()) {
        // Puts the row's name in the failure message; without it two long texts would differ with
        // no hint of which case they belong to.
        SCOPED_TRACE(row.name);
        const std::string text = BuildText(row.sql, row.options, row.answers);
        EXPECT_EQ(text, row.expected);
        // An empty string means no limit is exceeded. This also guards the table itself: expected
        // text updated to match a new build still fails if VBA could not take it.
        EXPECT_EQ(VbaLimitBreach(text), "");
    }
}

// With the setting off, no variables are made: both prompts keep their declarations and their
// uses, and the only Dim is the one for sSQL.
TEST(References, OffTheyStayInTheSqlAsBefore) {
    // Starts from the options of the table's automatic prompt row, so the two expected texts
    // differ by this one setting alone.
    GenerationOptions off = Access(false);
    off.references = false;
    EXPECT_EQ(
        BuildText(kPrompt, off),
        JoinCrLf({"Sub P", "    Dim sSQL As String",
                  "    sSQL = \"PARAMETERS [Beginning Date] DateTime,\"",
                  "    sSQL = sSQL &\"  [Ending Date] DateTime;\"",
                  "    sSQL = sSQL &\"  SELECT OrderID \"", "    sSQL = sSQL &\"  FROM Orders \"",
                  "    sSQL = sSQL &\"  WHERE OrderDate \"",
                  "    sSQL = sSQL &\"  Between [Beginning Date] \"",
                  "    sSQL = sSQL &\"  And [Ending Date];\"", "End Sub "}));
}

// Guards against the setting leaking into ordinary queries: if no reference is found, turning it
// on must not change a byte.
TEST(References, AQueryWithoutReferencesBuildsTheSameWithTheSettingOn) {
    // Near misses written by hand: plain literals, a declared [p] without a use beside an
    // undeclared [q], and tables or columns that are merely called Forms, TempVars or Reports.
    // [Forms]![F] and Reports!R have two parts where a control reference needs at least three.
    std::vector<std::string> queries = {
        "SELECT * FROM t WHERE a = \"aaaa\" AND b = 1111 AND c = #11/11/11#",
        "PARAMETERS [p] Long; SELECT * FROM t WHERE x = [q]",
        "SELECT Forms.x, [Forms]![F] FROM Forms WHERE TempVars = 1 AND Reports!R = 2"};
    for (const auto& path : CorpusQueries()) {
        std::string sql = ReadQuery(path);
        // Corpus queries that do hold references are left out, because their code is meant to
        // change with the setting.
        if (detail::ReadQueryReferences(sql, false).found.empty())
            queries.push_back(std::move(sql));
    }
    for (const std::string& sql : queries) {
        SCOPED_TRACE(sql.substr(0, 80));
        // Each option set is taken by value, so the loop body can alter it without touching the
        // next one.
        for (GenerationOptions options : {Access(false), Dao(), Ado(), LocaleSafe()}) {
            // Dao() and Ado() turn the questions on, and no answers are scripted here.
            options.chooseVariableNames = false;
            Generator generator;
            ScriptedPrompts prompts;
            const BuildResult on = generator.BuildCode(sql, options, prompts);
            // Kept as a separate string because the same generator runs again below before the two
            // are compared.
            const std::string onText = on.text;
            options.references = false;
            // A fresh set of prompts, so the second build starts from the same state as the first.
            ScriptedPrompts again;
            EXPECT_EQ(generator.BuildCode(sql, options, again).text, onText);
        }
    }
}

// Records what each question about a reference's variable suggests, and takes it.
class SuggestionPrompts : public ScriptedPrompts {
  public:
    // Returning the suggestion unchanged lets the build go on with it, so later suggestions have
    // to avoid the names already accepted. That is how a second Total_Due comes to be offered as
    // curTotal_Due_2.
    VariableAnswer AskReferenceVariable(const std::string& snippet, const DeclaredNames&,
                                        const VariableAnswer& suggested) override {
        // The list is inherited from the scripted prompts; the override has to fill it itself for
        // the snippet test below.
        snippets.push_back(snippet);
        suggestions.push_back(suggested.name + " As " + suggested.typeName);
        return suggested;
    }
    // In the order asked, each as "name As type", for example "dEnding_Date As Date".
    std::vector<std::string> suggestions;
};

// Each reference is asked about once however often it is used, and the type comes from the
// PARAMETERS clause where there is one, else Variant.
TEST(References, TheDialogIsAskedInOrderOfFirstUseWithANameAndTypeSuggested) {
    struct Case {
        const char* name;
        std::string_view sql;
        std::vector<std::string> suggestions;
    };
    // In the clash case [sql] would give ssql, which VBA takes for the sSQL already declared
    // because it ignores case, so ssql_2 is offered; the spelling comes from the use, not from the
    // declared [SQL]. [Total Due] and [Total-Due] both reduce to Total_Due and need a number as
    // well. In the type case the prefix runs straight into the name: [e] Double gives dbl plus e,
    // and Short maps to Integer.
    const std::vector<Case> cases = {
        {"controls, subforms, TempVars and reports; types from the declarations",
         kChain,
         {"sCustomerID As String", "vcboCityColumn1 As Variant", "lEmpID As Long",
          "vShip_Name As Variant", "bShown As Boolean", "vtxtTotal As Variant"}},
        {"declared prompts", kPrompt, {"dBeginning_Date As Date", "dEnding_Date As Date"}},
        {"one control in two spellings is one variable", kText, {"vc As Variant"}},
        {"a name the procedure declares already is made new",
         "PARAMETERS [SQL] Text, [Total Due] Currency, [Total-Due] Currency;\r\n"
         "SELECT * FROM t WHERE a = [sql] AND b = [Total Due] AND c = [Total-Due]",
         {"ssql_2 As String", "curTotal_Due As Currency", "curTotal_Due_2 As Currency"}},
        {"every Jet type name",
         "PARAMETERS [a] DateTime, [b] Text (50), [c] Long, [d] Short, [e] Double, [f] Currency,"
         " [g] Bit, [h] Byte, [i] IEEESingle, [j] Value, [k] Memo, [l] YesNo;\r\n"
         "SELECT [a],[b],[c],[d],[e],[f],[g],[h],[i],[j],[k],[l] FROM t",
         {"da As Date", "sb As String", "lc As Long", "id As Integer", "dble As Double",
          "curf As Currency", "bg As Boolean", "byth As Byte", "sngi As Single", "vj As Variant",
          "sk As String", "bl As Boolean"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions options = WithReferences();
        options.chooseVariableNames = true;
        Generator generator;
        SuggestionPrompts prompts;
        const BuildResult& built = generator.BuildCode(c.sql, options, prompts);
        // Checked as well as the list, so a build that stops after its last question does not
        // pass.
        EXPECT_EQ(built.outcome, BuildOutcome::Complete) << built.message;
        EXPECT_EQ(prompts.suggestions, c.suggestions);
    }
}

// The user sees generated code rather than the pasted query, which tells them where in the
// statement the value will go.
TEST(References, TheDialogShowsTheSqlBeforeTheFirstUse) {
    GenerationOptions options = WithReferences();
    options.chooseVariableNames = true;
    Generator generator;
    SuggestionPrompts prompts;
    generator.BuildCode(kBetween, options, prompts);
    // Must stop the test on failure, since the next line reads the first element.
    ASSERT_EQ(prompts.snippets.size(), 2u);
    // The snippet starts at the closing quote of the WHERE line and ends at the word before the
    // reference, without the space that follows it in the built string.
    EXPECT_EQ(prompts.snippets[0], "\"\r\n    sSQL = sSQL &\"  Between");
}

// Round trip: the variables, # marks and quotes added by the build must vanish and the reference
// text must return, whether it stood in an assignment or in a "The caller sets" comment.
TEST(References, CodeReadBackGivesTheReferencesAgain) {
    struct Case {
        const char* name;
        std::string_view sql;
        GenerationOptions options;
        std::string back;
    };
    // The spacing is that of the built strings, not of the pasted query: "SELECT * " joined to "
    // FROM Orders " gives three spaces. Declarations dropped by the build do not come back, so the
    // prompts return without their PARAMETERS clause, while [Unused] keeps its own. A control used
    // in two spellings returns in the first one, since a single variable stood for both.
    const std::vector<Case> cases = {
        {"the Between pair as dates", kBetween, Access(true),
         "SELECT *   FROM Orders   WHERE Orders.ShippedDate   Between [Forms]![Sales by Year "
         "Dialog]![BeginningDate]   And [Forms]![Sales by Year Dialog]![EndingDate];"},
        {"the prompts the caller sets, locale-safe", kPrompt, LocaleSafe(),
         "SELECT OrderID   FROM Orders   WHERE OrderDate   Between [Beginning Date]   And "
         "[Ending Date];"},
        {"Visual Basic's comments", kChain, VisualBasic(),
         "PARAMETERS [Unused] Short;  SELECT *   FROM Orders   WHERE CustomerID = "
         "Forms!Orders!Sub.Form!CustomerID   AND City = "
         "[Forms]![Main]![Sub].[Form]![cboCity].Column(1)   AND EmployeeID = TempVars!EmpID   "
         "AND ShipName = TempVars(\"Ship Name\")   AND Shown = [Shown]   AND Total > "
         "Reports!Sales!txtTotal.Value;"},
        {"one control in two spellings comes back in its first", kText, Access(false),
         "SELECT 'Forms!A!B' AS a,  \"[Forms]![X]![Y]\" AS b,  [Forms]![X] AS c   FROM t -- "
         "Forms!F!C\r\n  WHERE x = forms!f!c /* [TempVars]![t] */   AND y = Forms!F!C.Visible   "
         "AND z = forms!f!c"},
    };
    // Given to every case, though only the first one has the choice of names turned on.
    std::vector<VariableAnswer> dates = {{"dFrom", "Date"}, {"dTo", "Date"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = BuildText(c.sql, c.options, dates);
        const ExtractedSql back = ExtractSql(text);
        // Leaves the whole test on failure, with the extractor's error shown, because the SQL
        // would mean nothing then.
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.sql, c.back) << text;
    }
}

// A variable stands for its reference only while that is its one certain value. Here v is later
// set to 2, so its place reads 2. The change to w happens only if x holds, so its value is unsure
// and the extractor puts 1111 there instead of Forms!F!D.
TEST(References, AssignedAgainOrInABranchTheyAreNoReferenceAnyMore) {
    const std::string code =
        JoinCrLf({"    v = Forms!F!C", "    w = Forms!F!D", "    If x Then w = 1", "    v = 2",
                  "    sSQL = \"a=\" & v & \" b=\" & w"});
    const ExtractedSql back = ExtractSql(code);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.sql, "a=2 b=1111");
}

// Calls the finder directly, with no declared names, so only the built-in forms of reference can
// match.
TEST(References, AreRecognisedOnlyInTheirOwnShapes) {
    struct Case {
        std::string_view sql;
        std::vector<std::string> found;
    };
    // Case is ignored, subforms may nest, and a trailing .Value or .Column with a number belongs
    // to the reference; Column(x) does not, so that control is not matched at all. An empty
    // TempVars name, another property, a method call, a longer name such as MyForms and a
    // qualifier such as t. all rule a match out. So does a line break inside brackets, though the
    // search goes on and finds the next reference.
    const std::vector<Case> cases = {
        {"[Forms]![F]![C]", {"[Forms]![F]![C]"}},
        {"x=FORMS!F!C.VALUE+1", {"FORMS!F!C.VALUE"}},
        {"Forms![Main]![Sub].[Form]![C] Forms!Main!Sub.Form!Inner.Form!C",
         {"Forms![Main]![Sub].[Form]![C]", "Forms!Main!Sub.Form!Inner.Form!C"}},
        {"Reports!R!C.Column(2), Reports!R!C.Column(x)", {"Reports!R!C.Column(2)"}},
        {"TempVars!x [TempVars]![y z] TempVars(\"a b\") TempVars('c') TempVars(\"\")",
         {"TempVars!x", "[TempVars]![y z]", "TempVars(\"a b\")", "TempVars('c')"}},
        {"Forms!F Forms!F!C!D Forms!F!C.Visible Forms!F!C.SetFocus() MyForms!F!C t.Forms!F!C", {}},
        {"'Forms!F!C' \"Forms!F!C\" -- Forms!F!C\r\n/* Forms!F!C */ [Forms!F!C]", {}},
        {"[Forms]![F\r\n]![C] Forms!F!C", {"Forms!F!C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        std::vector<std::string> found;
        for (const detail::FoundReference& f : detail::FindReferences(c.sql, 0, {})) {
            // Cut from the query by position, so the test checks both ends of the match and its
            // spelling.
            found.emplace_back(c.sql.substr(f.at.begin, f.at.size()));
        }
        EXPECT_EQ(found, c.found);
    }
}

// Of the six items only [from] and [Until] count. A bare from may be a keyword or column, t.[From]
// is a column of t, [From].a treats the name as a table, and the quoted one is text. Case is
// ignored, and Until matches in brackets although it was declared without them.
TEST(References, DeclaredNamesCountOnlyInBracketsAfterTheClause) {
    const std::string_view sql =
        "PARAMETERS [From] DateTime, Until DateTime;\r\n"
        "SELECT [from], from, t.[From], [Until], 'x [From]', [From].a FROM t";
    const auto clause = detail::ReadParametersClause(sql);
    ASSERT_TRUE(clause);
    // Has to hold before the second declaration is read below.
    ASSERT_EQ(clause->declarations.size(), 2u);
    EXPECT_EQ(clause->declarations[1].typeText, "DateTime");
    std::vector<std::string> found;
    // The search starts where the clause ends; from the beginning it would take the declarations
    // themselves for uses.
    for (const detail::FoundReference& f :
         detail::FindReferences(sql, clause->whole.end, clause->declarations)) {
        found.emplace_back(sql.substr(f.at.begin, f.at.size()));
    }
    EXPECT_EQ(found, (std::vector<std::string>{"[from]", "[Until]"}));
}

// The undeclared TempVars!x is entered in the clause under the spelling of its first use, with the
// type Value for a Variant, and TEMPVARS!X is rewritten to match. A trailing .Value goes too, so
// [forms]![f]![c].Value becomes [Forms]![F]![C] as declared.
TEST(References, WithDaoEveryUseIsSpelledAsItsParameter) {
    // Jet takes each spelling for a parameter of its own: spelled otherwise than the one
    // declared and set, a use would stop the query with "Too few parameters".
    const std::string text = BuildText(
        "PARAMETERS [Forms]![F]![C] Long;\r\nSELECT * FROM t WHERE a = Forms!F!C AND b = "
        "[forms]![f]![c].Value AND c = TempVars!x AND d = TEMPVARS!X",
        Dao(), {{"lC", "Long"}, {"vX", "Variant"}});
    // Joins the built string back into one statement, so the spellings can be compared without the
    // line splitting.
    const ExtractedSql back = ExtractSql(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(
        back.sql,
        "PARAMETERS TempVars!x Value, [Forms]![F]![C] Long;  SELECT *   FROM t   WHERE a = "
        "[Forms]![F]![C]   AND b = [Forms]![F]![C]   AND c = TempVars!x   AND d = TempVars!x");
    // The name passed to Parameters must be spelled as in the clause as well, or the value would
    // be set on a parameter the query does not have.
    EXPECT_NE(text.find("    qdf.Parameters(\"[Forms]![F]![C]\").Value = lC\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("    qdf.Parameters(\"TempVars!x\").Value = vX\r\n"), std::string::npos);
}

// There is no partial result: if any piece of the clause cannot be read, no declarations are
// returned at all.
TEST(References, TheClauseIsReadOnlyWhole) {
    struct Case {
        std::string_view sql;
        std::vector<std::string> types;  // none: the clause is not read
    };
    // The comma in Decimal (10, 2) belongs to the type and does not end the declaration. Line
    // breaks are accepted before the keyword, after it and between declarations, but not between a
    // name and its type. A missing semicolon or a quoted string in place of a size leaves the
    // clause unread.
    const std::vector<Case> cases = {
        {"PARAMETERS [a] Decimal (10, 2), [b] Text (255);\r\nSELECT 1",
         {"Decimal (10, 2)", "Text (255)"}},
        {"\r\n PARAMETERS\r\n[a] Long,\r\nForms!F!C Bit; SELECT 1", {"Long", "Bit"}},
        {"PARAMETERS d[;Forms![m]!c''", {}},
        {"PARAMETERS [a] Text 'x;' SELECT 1", {}},
        {"PARAMETERS [a] Long SELECT 1", {}},
        {"PARAMETERS [a]\r\nLong; SELECT 1", {}},
        {"PARAMETERS aaaa\r", {}},
        {"PARAMETERS [Forms]![s]!N", {}},
        {"PARAMETERS ''--\"\n;\"qqqq\"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        // The keyword check is the weaker one: it holds for every case here, including those whose
        // clause cannot be read.
        EXPECT_TRUE(detail::StartsWithParametersKeyword(c.sql));
        std::vector<std::string> types;
        // When the clause is not read the list stays empty, which is what those cases expect.
        if (const auto clause = detail::ReadParametersClause(c.sql)) {
            for (const detail::DeclaredParameter& d : clause->declarations)
                types.push_back(d.typeText);
        }
        EXPECT_EQ(types, c.types);
    }
}

// Counting from 1, with the line break as two characters, the stray quote before x is character
// 35. The clause and its line break take up 22 of those, so counting from the SELECT would give 13
// and point the user to the wrong place.
TEST(References, AnUnmatchedDelimiterIsToldAtItsPlaceInThePastedQuery) {
    const std::string sql = "PARAMETERS [a] Long;\r\nSELECT [a], 'x FROM t";
    Generator generator;
    ScriptedPrompts on;
    const std::string message = generator.BuildCode(sql, WithReferences(), on).message;
    EXPECT_NE(message.find("at character 35 "), std::string::npos) << message;
    GenerationOptions off = WithReferences();
    off.references = false;
    ScriptedPrompts plain;
    // The message must be the same with the setting off, when the clause is left where it is.
    EXPECT_EQ(generator.BuildCode(sql, off, plain).message, message);
}

// Too many references end the build with an outcome and a message for the caller to show.
TEST(References, MoreThanABuildCanMakeAbandonTheBuild) {
    std::string sql = "SELECT * FROM t WHERE x IN (";
    // The number makes each control a different one, C0 to C255. Repeating one control would need
    // a single variable and would not reach the limit.
    for (int i = 0; i < 256; ++i) sql += "Forms!F!C" + std::to_string(i) + ",";
    // A last plain value closes the list after the trailing comma, so the count of references is
    // the one unusual thing about the query.
    sql += "0)";
    Generator generator;
    ScriptedPrompts prompts;
    const BuildResult& built = generator.BuildCode(sql, WithReferences(), prompts);
    EXPECT_EQ(built.outcome, BuildOutcome::Abandoned);
    EXPECT_EQ(built.message, kFormattingVariablesError);
}

}  // namespace
}  // namespace corvane::testing
