// Save as Module and Code to SQL: what is refused before any file dialog, the exact bytes
// planned, and what the Code to SQL window shows for code it reads and code it cannot.
#include <corvane/module_file.h>
#include <corvane/rewrite_code.h>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

GenerationOptions ModuleOptions(std::string name, HostKind host, CodePage page) {
    GenerationOptions options;
    options.moduleName = std::move(name);
    options.hostKind = host;
    options.codePage = page;
    return options;
}

constexpr std::string_view kCode =
    "Sub Temp_Procedure()\n    sSQL = \"SELECT * FROM Caf\xC3\xA9;\"\nEnd Sub\n";

TEST(ModuleSave, PlansTheWholeFileNamedAfterTheModule) {
    const ModuleSavePlan plan =
        PlanModuleSave(kCode, ModuleOptions("Orders", HostKind::Access, CodePage::None));
    EXPECT_EQ(plan.refusal, std::nullopt);
    EXPECT_EQ(plan.suggestedName, "Orders.bas");
    EXPECT_EQ(plan.bytes,
              "Attribute VB_Name = \"Orders\"\r\nOption Compare Database\r\nOption Explicit\r\n"
              "Sub Temp_Procedure()\r\n    sSQL = \"SELECT * FROM Caf\xE9;\"\r\nEnd Sub\r\n");
}

TEST(ModuleSave, AnEmptyNameMeansModule1InVisualBasicsCodePage) {
    const ModuleSavePlan plan =
        PlanModuleSave(kCode, ModuleOptions("", HostKind::VisualBasic, CodePage::None));
    EXPECT_EQ(plan.suggestedName, "Module1.bas");
    EXPECT_EQ(plan.bytes,
              "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n"
              "Sub Temp_Procedure()\r\n    sSQL = \"SELECT * FROM Caf\xE9;\"\r\nEnd Sub\r\n");
}

TEST(ModuleSave, AFileNameTypedWithoutBasGetsIt) {
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"Orders", "Orders.bas"},
        {"Orders.bas", "Orders.bas"},
        {"Orders.BAS", "Orders.BAS"},
        {"/home/me/Orders", "/home/me/Orders.bas"},
        {"C:\\Mod\\Orders.txt", "C:\\Mod\\Orders.txt.bas"},
        {"Orders.bas.old", "Orders.bas.old.bas"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9.bas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(WithModuleExtension(c.typed), c.saved);
    }
}

TEST(ModuleSave, AModuleNamedLikeItsProcedureIsRefused) {
    const ModuleSavePlan plan =
        PlanModuleSave(kCode, ModuleOptions("TEMP_PROCEDURE", HostKind::Access, CodePage::None));
    EXPECT_EQ(plan.refusal, ModuleNameTakenMessage("TEMP_PROCEDURE"));
    EXPECT_TRUE(plan.bytes.empty());
}

TEST(ModuleSave, RefusesBeforeAnyFileDialog) {
    const struct {
        const char* what;
        std::string_view code;
        GenerationOptions options;
        std::string message;
    } cases[] = {
        {"empty output", "", ModuleOptions("Orders", HostKind::None, CodePage::None),
         std::string(kModuleNeedsProcedure)},
        {"no procedure", "sSQL = \"SELECT 1\"\r\n",
         ModuleOptions("Orders", HostKind::None, CodePage::None),
         std::string(kModuleNeedsProcedure)},
        {"not a name", kCode, ModuleOptions("Order Lines", HostKind::None, CodePage::None),
         std::string(kModuleNameNotAName)},
        {"character outside ASCII", kCode, ModuleOptions("Orders", HostKind::None, CodePage::Ascii),
         "Line 2 holds the character \"\xC3\xA9\" (U+00E9), which ASCII cannot hold.."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ModuleSavePlan plan = PlanModuleSave(c.code, c.options);
        EXPECT_EQ(plan.refusal, c.message);
        EXPECT_EQ(plan.bytes, "");
    }
}

TEST(ModuleSave, AFailedWriteNamesTheFileAndTheReason) {
    EXPECT_EQ(ModuleSavedMessage("C:\\Users\\me\\Documents\\Orders.bas"),
              "Saved the module as C:\\Users\\me\\Documents\\Orders.bas.");
    EXPECT_EQ(ModuleWriteFailedMessage("/ro/Orders.bas", "Permission denied"),
              "Could not write the module file /ro/Orders.bas: Permission denied");
}

TEST(CodeToSql, ReadsTheSqlAndSaysFromWhichVariable) {
    CodeToSqlFormState state = CodeToSqlStartState();
    EXPECT_EQ(state.lblStatus, kCodeToSqlPrompt);
    state.txtCode =
        "Dim sSQL As String\nsSQL = \"SELECT * \" & vbCrLf\nsSQL = sSQL & \"FROM T;\"\n";
    const CodeToSqlFormState read = PressConvert(state);
    EXPECT_EQ(read.txtSqlOut, "SELECT * \r\nFROM T;");
    EXPECT_EQ(read.lblStatus, "SQL read from sSQL");
    EXPECT_EQ(read.errorLine, 0);
    EXPECT_EQ(read.txtCode, state.txtCode);
}

TEST(CodeToSql, AnErrorEmptiesTheSqlAndGivesItsLineAndColumn) {
    CodeToSqlFormState state = CodeToSqlStartState();
    state.txtCode = "sSQL = \"SELECT * \"\nsSQL = sSQL & \"FROM T\"\n";
    state = PressConvert(state);
    ASSERT_EQ(state.txtSqlOut, "SELECT * FROM T") << "the first conversion reads";
    state.txtCode = "sSQL = \"SELECT * \"\nsSQL = sSQL & 1.5\n";
    state = PressConvert(state);
    EXPECT_EQ(state.txtSqlOut, "");
    EXPECT_EQ(state.errorLine, 2);
    EXPECT_EQ(state.errorColumn, 15);
    EXPECT_TRUE(state.lblStatus.starts_with("Error at line 2, column 15: ")) << state.lblStatus;
}

TEST(CodeToSql, RewriteWritesTheCodeAnewAndSaysWhatChanged) {
    const std::string code =
        "s = \"SELECT * FROM t WHERE a = '\" & x & \"' AND b = \" & y\r\n"
        "CurrentDb.Execute s\r\n"
        "s = \"SELECT * FROM \" & sTable\r\n"
        "CurrentDb.Execute s\r\n"
        "s = \"DELETE FROM t WHERE a = \" & z\r\n"
        "db.Execute s, dbFailOnError\r\n";
    struct Case {
        const char* name;
        std::string code;
        ParameterStyle parameters;
        std::string status;
    };
    const std::vector<Case> cases = {
        {"parameters, one statement left", code, ParameterStyle::DAO,
         "2 statements rewritten with 3 parameters; 1 left as it was: line 3"},
        {"values", code, ParameterStyle::None,
         "1 statement rewritten with 1 value; 1 left as it was: line 3"},
        {"one of each", "s = \"SELECT * FROM t WHERE a = \" & x\r\nrs.Open s, cn\r\n",
         ParameterStyle::ADO, "1 statement rewritten with 1 parameter"},
        {"all left",
         "s = \"SELECT \" & f\r\nCurrentDb.Execute s\r\n"
         "t = \"DELETE FROM x WHERE a = \" & y\r\nDoCmd.RunSQL t\r\n",
         ParameterStyle::DAO, "No statement rewritten; 2 left as they were: lines 1, 4"},
        {"nothing to rewrite", "MsgBox \"x\"\r\n", ParameterStyle::DAO, "No statement to rewrite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CodeToSqlFormState state = CodeToSqlStartState();
        state.txtCode = c.code;
        GenerationOptions options;
        options.parameters = c.parameters;
        state = PressRewrite(state, options);
        EXPECT_EQ(state.lblStatus, c.status);
        EXPECT_EQ(state.txtCode, c.code) << "the pasted code is never altered";
        EXPECT_EQ(state.txtSqlOut, RewriteCode(c.code, options).code);
        EXPECT_EQ(state.errorLine, 0);
    }
}

TEST(CodeToSql, RewriteOfUnreadableCodeGivesItsPlace) {
    CodeToSqlFormState state = CodeToSqlStartState();
    state.txtSqlOut = "earlier";
    state.txtCode = "s = \"SELECT\r\nCurrentDb.Execute s\r\n";
    state = PressRewrite(state, GenerationOptions{});
    EXPECT_EQ(state.txtSqlOut, "");
    EXPECT_EQ(state.errorLine, 1);
    EXPECT_EQ(state.errorColumn, 5);
    EXPECT_TRUE(state.lblStatus.starts_with("Error at line 1, column 5: ")) << state.lblStatus;
}

}  // namespace
}  // namespace corvane::model
