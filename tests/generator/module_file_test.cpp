// Generated code written as a module file the VBA editor imports.
#include <corvane/module_file.h>

#include <functional>
#include <string>
#include <vector>

#include "test_support.h"
#include "worked_examples.h"

namespace corvane::testing {
namespace {

const std::string kProcedure = JoinCrLf({"Sub Q", "    sSQL = \"x\"", "End Sub "});

TEST(ModuleFile, HeaderThenTheCodeAsBuilt) {
    const std::string& code = examples::DaoAccessProcedure().expected;
    struct Case {
        HostKind host;
        std::string header;
    };
    const std::vector<Case> cases = {
        {HostKind::Access, JoinCrLf({"Attribute VB_Name = \"modOrders\"", "Option Compare Database",
                                     "Option Explicit"})},
        {HostKind::VisualBasic, JoinCrLf({"Attribute VB_Name = \"modOrders\"", "Option Explicit"})},
        {HostKind::None, JoinCrLf({"Attribute VB_Name = \"modOrders\"", "Option Explicit"})},
    };
    for (const Case& c : cases) {
        const ModuleFile file = WriteModuleFile(code, "modOrders", c.host, CodePage::None);
        ASSERT_TRUE(file.written) << file.message;
        EXPECT_EQ(file.bytes, c.header + code);
        EXPECT_TRUE(file.message.empty());
    }
}

TEST(ModuleFile, CrLfLineEndsOnly) {
    struct Case {
        const char* name;
        std::string code;
    };
    const std::vector<Case> cases = {
        {"LF", "Sub Q\n    sSQL = \"x\"\nEnd Sub \n"},
        {"lone CR", "Sub Q\r    sSQL = \"x\"\rEnd Sub \r"},
        {"mixed", "Sub Q\r\n    sSQL = \"x\"\nEnd Sub \r"},
        {"last line not ended", "Sub Q\r\n    sSQL = \"x\"\r\nEnd Sub "},
    };
    const std::string header = JoinCrLf({"Attribute VB_Name = \"M\"", "Option Explicit"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ModuleFile file = WriteModuleFile(c.code, "M", HostKind::VisualBasic, CodePage::None);
        ASSERT_TRUE(file.written) << file.message;
        EXPECT_EQ(file.bytes, header + kProcedure);
    }
}

TEST(ModuleFile, BytesInTheChosenCodePageOr1252) {
    struct Case {
        CodePage page;
        std::string literal;  // UTF-8 in the code
        std::string bytes;    // in the file
    };
    const std::vector<Case> cases = {
        {CodePage::None, "Café €", "Caf\xE9 \x80"},
        {CodePage::Windows1252, "Café €", "Caf\xE9 \x80"},
        {CodePage::Windows1250, "Łódź",
         "\xA3\xF3"
         "d\x9F"},
        {CodePage::Windows1251, "Жук", "\xC6\xF3\xEA"},
        {CodePage::Ascii, "plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.literal);
        const std::string code = JoinCrLf({"Sub Q", "    sSQL = \"" + c.literal + "\"", "End Sub"});
        const ModuleFile file = WriteModuleFile(code, "M", HostKind::Access, c.page);
        ASSERT_TRUE(file.written) << file.message;
        EXPECT_EQ(file.bytes, JoinCrLf({"Attribute VB_Name = \"M\"", "Option Compare Database",
                                        "Option Explicit", "Sub Q",
                                        "    sSQL = \"" + c.bytes + "\"", "End Sub"}));
    }
}

TEST(ModuleFile, NameMustBeAVbaNameOfAtMost31Characters) {
    struct Case {
        std::string name;
        std::string_view message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"modOrders", ""},
        {"M", ""},
        {"Orders_2026", ""},
        {std::string(31, 'a'), ""},
        {"", kModuleNameMissing},
        {std::string(32, 'a'), kModuleNameTooLong},
        {"2026Orders", kModuleNameNotAName},
        {"_Orders", kModuleNameNotAName},
        {"my module", kModuleNameNotAName},
        {" M", kModuleNameNotAName},
        {"Orders-1", kModuleNameNotAName},
        {"Módulo", kModuleNameNotAName},
        {"M\"", kModuleNameNotAName},
        {"M\r\nOption", kModuleNameNotAName},
        {std::string(40, 'a') + " ", kModuleNameNotAName},
        {"Select", "Select is a word that VBA reserves. Please choose another name."},
        {"VB_Name", "VB_Name is a word that VBA reserves. Please choose another name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModuleNameProblem(c.name), c.message);
        const ModuleFile file =
            WriteModuleFile(kProcedure, c.name, HostKind::Access, CodePage::None);
        EXPECT_EQ(file.written, c.message.empty());
        EXPECT_EQ(file.message, c.message);
        EXPECT_EQ(file.bytes.empty(), !file.written);
    }
}

TEST(ModuleFile, CodeMustBeASubOrFunction) {
    struct Case {
        std::string code;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {JoinCrLf({"Function Temp_Function", "End Function"}), true},
        {JoinCrLf({"", "  ' a note", "sub q", "End Sub"}), true},
        {JoinCrLf({"Private Function F() As Long", "End Function"}), true},
        {JoinCrLf({"Public Static Sub S", "End Sub"}), true},
        {"", false},
        {JoinCrLf({"", "   "}), false},
        {examples::DaoActionQuery().expected, false},
        {JoinCrLf({"    Dim sSQL As String", "Sub Q", "End Sub"}), false},
        {JoinCrLf({"Sub ", "End Sub"}), false},
        {JoinCrLf({"Subroutine Q", "End Sub"}), false},
        {JoinCrLf({"Function", "End Function"}), false},
        {JoinCrLf({"' Sub Q"}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ModuleFile file = WriteModuleFile(c.code, "M", HostKind::Access, CodePage::None);
        EXPECT_EQ(file.written, c.accepted);
        EXPECT_EQ(file.message, c.accepted ? "" : kModuleNeedsProcedure);
    }
    EXPECT_EQ(WriteModuleFile("", "", HostKind::Access, CodePage::None).message, kModuleNameMissing)
        << "the name is judged first";
}

TEST(ModuleFile, RefusesACharacterTheCodePageCannotHold) {
    struct Case {
        CodePage page;
        std::string code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {CodePage::None, JoinCrLf({"Sub Q", "    sSQL = \"Жук\"", "End Sub"}),
         "Line 2 holds the character \"Ж\" (U+0416), which code page 1252 cannot hold.."},
        {CodePage::Windows1251, JoinCrLf({"Sub Q", "' ok: Жук", "    sSQL = \"Café\"", "End Sub"}),
         "Line 3 holds the character \"é\" (U+00E9), which code page 1251 cannot hold.."},
        {CodePage::Ascii, "Sub Q\n\n\n    sSQL = \"😀\"\nEnd Sub",
         "Line 4 holds the character \"😀\" (U+1F600), which ASCII cannot hold.."},
        {CodePage::Windows1252, JoinCrLf({"Sub Q", "    sSQL = \"a\u0081b\""}),
         "Line 2 holds the character U+0081, which code page 1252 cannot hold.."},
        {CodePage::Windows1252, JoinCrLf({"Sub Q", "    sSQL = \"a\u2028b\""}),
         "Line 2 holds the character U+2028, which code page 1252 cannot hold.."},
        {CodePage::Windows1252, JoinCrLf({"Sub Q", "End Sub", "'\xC3"}),
         "Line 3 holds bytes that are not UTF-8 text.."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ModuleFile file = WriteModuleFile(c.code, "M", HostKind::Access, c.page);
        EXPECT_FALSE(file.written);
        EXPECT_TRUE(file.bytes.empty());
        EXPECT_EQ(file.message, c.message);
    }
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

// The procedure built from `sql` with `options` as the module file writes it.
ModuleFile ModuleOf(std::string_view sql, const GenerationOptions& options,
                    std::string_view moduleName = "Queries") {
    const std::string code = BuildText(sql, options);
    return WriteModuleFile(code, moduleName, options.hostKind, options.codePage);
}

GenerationOptions Procedure(std::function<void(GenerationOptions&)> change) {
    GenerationOptions o;
    o.procedureKind = ProcedureKind::Procedure;
    o.procedureName = "GetOrders";
    change(o);
    return o;
}

TEST(ModuleFile, DeclaresWhatTheCodeUsesWithoutDeclaringItAndKeepsTheCode) {
    const std::string kEveryJoin =
        "SELECT * FROM t WHERE a=\"aaaa\" AND b='aaaa' AND c=1111 AND d=#11/11/11# AND "
        "e='qqqq' AND f=\"yyyy\";";
    struct Case {
        const char* what;
        std::string sql;
        GenerationOptions options;
        std::vector<std::string> declarations;  // between Option Explicit and the code
    };
    const std::vector<Case> cases = {
        {"criteria variables as their joins show them",
         kEveryJoin,
         Procedure([](auto&) {}),
         {"Private var0 As String", "Private var01 As Variant", "Private var3 As Variant",
          "Private var4 As Date", "Private var2 As String", "Private var5 As Variant", ""}},
        {"locale-safe joins",
         "SELECT * FROM t WHERE c=1111 AND d=#11/11/11#;",
         Procedure([](auto& o) { o.localeSafe = true; }),
         {"Private var0 As Double", "Private var1 As Date", ""}},
        {"Dimension Variables declares them itself",
         kEveryJoin,
         Procedure([](auto& o) { o.dimVariables = true; }),
         {}},
        {"DAO under Access without Connect Database",
         "SELECT a FROM t;",
         Procedure([](auto& o) {
             o.dataLibrary = DataLibrary::DAO;
             o.hostKind = HostKind::Access;
             o.openRecordset = true;
         }),
         {"Private db As Database", ""}},
        {"DAO under Visual Basic without Connect Database",
         "SELECT a FROM t;",
         Procedure([](auto& o) {
             o.dataLibrary = DataLibrary::DAO;
             o.hostKind = HostKind::VisualBasic;
             o.execute = true;
         }),
         {"Private ws As Workspace", "Private db As Database", ""}},
        {"ADO without Connect Database",
         "SELECT a FROM t WHERE b=1111;",
         Procedure([](auto& o) {
             o.dataLibrary = DataLibrary::ADO;
             o.hostKind = HostKind::VisualBasic;
             o.openRecordset = true;
         }),
         {"Private var0 As Variant", "Private cn As Connection", ""}},
        {"Connect Database declares them itself",
         "SELECT a FROM t;",
         Procedure([](auto& o) {
             o.dataLibrary = DataLibrary::ADO;
             o.hostKind = HostKind::VisualBasic;
             o.connectDatabase = true;
             o.openRecordset = true;
         }),
         {}},
        {"DAO parameters hand the variables on",
         "SELECT a FROM t WHERE b='aaaa';",
         Procedure([](auto& o) {
             o.dataLibrary = DataLibrary::DAO;
             o.hostKind = HostKind::Access;
             o.connectDatabase = true;
             o.execute = true;
             o.parameters = ParameterStyle::DAO;
         }),
         {"Private var0 As Variant", ""}},
        {"ADO parameters hand the variables on",
         "SELECT a FROM t WHERE b=1111 AND c LIKE '%aaaa%';",
         Procedure([](auto& o) {
             o.dataLibrary = DataLibrary::ADO;
             o.hostKind = HostKind::VisualBasic;
             o.connectDatabase = true;
             o.execute = true;
             o.parameters = ParameterStyle::ADO;
         }),
         {"Private var1 As Variant", "Private var0 As Variant", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string code = BuildText(c.sql, c.options);
        const ModuleFile file =
            WriteModuleFile(code, "Queries", c.options.hostKind, c.options.codePage);
        ASSERT_TRUE(file.written) << file.message;
        std::string header = "Attribute VB_Name = \"Queries\"\r\n";
        if (c.options.hostKind == HostKind::Access) header += "Option Compare Database\r\n";
        header += "Option Explicit\r\n";
        for (const std::string& line : c.declarations) header += line + "\r\n";
        EXPECT_EQ(file.bytes, header + code);
    }
}

TEST(ModuleFile, RefusesANameItsCodeHoldsAlready) {
    const GenerationOptions options = Procedure([](GenerationOptions& o) {
        o.dataLibrary = DataLibrary::DAO;
        o.hostKind = HostKind::Access;
        o.openRecordset = true;
    });
    const std::string sql = "SELECT a FROM t WHERE b=1111;";
    // The procedure, the SQL string and the recordset it declares, and the variable and
    // the database the module declares for it; ASCII letters in any case.
    for (const char* taken : {"GetOrders", "getorders", "sSQL", "rs", "var0", "DB"}) {
        SCOPED_TRACE(taken);
        const ModuleFile file = ModuleOf(sql, options, taken);
        EXPECT_FALSE(file.written);
        EXPECT_TRUE(file.bytes.empty());
        EXPECT_EQ(file.message, ModuleNameTakenMessage(taken));
    }
    EXPECT_TRUE(ModuleOf(sql, options, "Orders").written);
    EXPECT_EQ(ModuleNameTakenMessage("sSQL"),
              "Module name sSQL is a name of its code already (the procedure or one of its "
              "variables). Please choose another module name..");
}

}  // namespace
}  // namespace corvane::testing
