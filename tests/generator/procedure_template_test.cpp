// The lines around the SQL lines, for the option combinations that change them.
#include "procedure_template.h"

#include <corvane/providers.h>

#include "test_support.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

using detail::HeadLines;
using detail::TailLines;

GenerationOptions Recordset(DataLibrary library) {
    GenerationOptions o;
    o.dataLibrary = library;
    o.openRecordset = true;
    o.recordsetName = "rs";
    o.recordsetType = library == DataLibrary::ADO ? "adOpenStatic" : "dbOpenTable";
    return o;
}

TEST(ProcedureTemplate, HeadLines) {
    GenerationOptions o;
    EXPECT_EQ(HeadLines(o, "sSQL"), JoinCrLf({"    Dim sSQL As String"}));
    o.procedureKind = ProcedureKind::Function;
    o.procedureName = "F";
    o.errorChecking = true;
    o.connectDatabase = true;
    o.dataLibrary = DataLibrary::DAO;
    o.hostKind = HostKind::VisualBasic;
    o.openRecordset = true;
    EXPECT_EQ(HeadLines(o, " "),
              JoinCrLf({"Function F", "    Dim bResponse As Byte", "    Dim   As String",
                        "    Dim ws as Workspace", "    Dim db as Database",
                        "    Dim  as Recordset", "    On Error GoTo ErrorHandler"}));
}

TEST(ProcedureTemplate, RecordsetWithoutLibraryUsesTheDaoFormWithoutCountTest) {
    GenerationOptions o = Recordset(DataLibrary::None);
    o.execute = true;
    EXPECT_EQ(TailLines(o, "sSQL"),
              JoinCrLf({"    Set rs= db.OpenRecordset(sSQL,dbOpenTable)", "    With rs",
                        "          .MoveFirst", "              ''''Start Field code here", "",
                        "              ''''End Field code here", "    End With ", "    rs.Close",
                        "    Set rs = Nothing"}));
}

TEST(ProcedureTemplate, AddNewTakesPrecedenceOverEdit) {
    GenerationOptions o = Recordset(DataLibrary::ADO);
    o.addNew = true;
    o.edit = true;
    o.recordsetType = "";
    const std::string tail = TailLines(o, "sSQL");
    EXPECT_NE(tail.find("    rs.Open sSQL, cn, \r\n"), std::string::npos);
    EXPECT_NE(tail.find("             .AddNew\r\n"), std::string::npos);
    EXPECT_EQ(tail.find(".Edit"), std::string::npos);
    EXPECT_NE(tail.find("    cn.Close\r\n"), std::string::npos) << "ADO closes cn without connect";
}

TEST(ProcedureTemplate, ConnectionLines) {
    struct Case {
        const char* name;
        DataLibrary library;
        HostKind host;
        bool connect;
        std::string path;
        std::string tail;
    };
    const std::string ado =
        "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data Source=";
    const std::vector<Case> cases = {
        {"ADO with an empty path", DataLibrary::ADO, HostKind::Access, true, "",
         JoinCrLf({"    Set cn = New Connection", ado + "\""})},
        {"ADO without connect writes nothing", DataLibrary::ADO, HostKind::VisualBasic, false, "x",
         ""},
        {"DAO for Visual Basic with an empty path", DataLibrary::DAO, HostKind::VisualBasic, false,
         "",
         JoinCrLf({"    Set ws = DBEngine.Workspaces(0)", "    Set db = ws.OpenDatabase(\"\")"})},
        {"DAO for Access", DataLibrary::DAO, HostKind::Access, false, "x",
         JoinCrLf({"    Set db = CurrentDb"})},
        {"DAO without a host writes nothing", DataLibrary::DAO, HostKind::None, true, "x", ""},
        {"quotes in an ADO path are doubled", DataLibrary::ADO, HostKind::None, true,
         "C:\\a\" & Shell(\"calc\") & \".mdb",
         JoinCrLf({"    Set cn = New Connection",
                   ado + "C:\\a\"\" & Shell(\"\"calc\"\") & \"\".mdb\""})},
        {"a ; in an ADO path is quoted as connection strings allow", DataLibrary::ADO,
         HostKind::Access, true, "C:\\a;b\\x.mdb",
         JoinCrLf({"    Set cn = New Connection", ado + "\"\"C:\\a;b\\x.mdb\"\"\""})},
        {"a quoted ADO value doubles its quotes", DataLibrary::ADO, HostKind::Access, true,
         "\"C:\\a;b\"",
         JoinCrLf({"    Set cn = New Connection", ado + "\"\"\"\"\"\"C:\\a;b\"\"\"\"\"\"\""})},
        {"blanks at an end of an ADO path are quoted", DataLibrary::ADO, HostKind::Access, true,
         " x.mdb", JoinCrLf({"    Set cn = New Connection", ado + "\"\" x.mdb\"\"\""})},
        {"a ; in a DAO path stays as it is", DataLibrary::DAO, HostKind::VisualBasic, false,
         "C:\\a;b.mdb",
         JoinCrLf({"    Set ws = DBEngine.Workspaces(0)",
                   "    Set db = ws.OpenDatabase(\"C:\\a;b.mdb\")"})},
        {"quotes and line breaks in a DAO path stay inside the literal", DataLibrary::DAO,
         HostKind::VisualBasic, false, "C:\\\"x\r\ny.mdb",
         JoinCrLf({"    Set ws = DBEngine.Workspaces(0)",
                   "    Set db = ws.OpenDatabase(\"C:\\\"\"x\" & vbCrLf & \"y.mdb\")"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions o;
        o.dataLibrary = c.library;
        o.hostKind = c.host;
        o.connectDatabase = c.connect;
        o.databasePath = c.path;
        EXPECT_EQ(TailLines(o, "sSQL"), c.tail);
    }
}

// The text a connection line's literal holds, its continuations joined again.
std::string Joined(std::string_view lines) {
    std::string text(lines);
    const std::string continuation = "\" & _\r\n        \"";
    for (std::size_t at; (at = text.find(continuation)) != std::string::npos;) {
        text.erase(at, continuation.size());
    }
    return text;
}

TEST(ProcedureTemplate, LongConnectionLinesGoOnOverLinesOfTheirOwn) {
    struct Case {
        const char* name;
        DataLibrary library;
        std::string path;
        std::string literal;  // what the line's literal holds in the path's place
        CodePage codePage = CodePage::None;
    };
    std::string emoji;
    std::string emojiPieces;
    for (int i = 0; i < 600; ++i) {
        emoji += "\xF0\x9F\x98\x80";
        emojiPieces += "\" & ChrW(&HD83D) & ChrW(&HDE00) & \"";
    }
    const std::string d(1500, 'd');
    const std::vector<Case> cases = {
        {"ADO", DataLibrary::ADO, "C:\\" + d + "\\x.mdb", "C:\\" + d + "\\x.mdb"},
        {"ADO with ; and quotes", DataLibrary::ADO, "C:\\a;\"" + d,
         "\"\"C:\\a;\"\"\"\"" + d + "\"\""},
        {"DAO", DataLibrary::DAO, "C:\\" + d + " x.mdb", "C:\\" + d + " x.mdb"},
        {"ADO in ChrW pieces", DataLibrary::ADO, emoji, emojiPieces, CodePage::Windows1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions o;
        o.dataLibrary = c.library;
        o.hostKind = HostKind::VisualBasic;
        o.connectDatabase = true;
        o.codePage = c.codePage;
        o.databasePath = "P";
        std::string expected = TailLines(o, "sSQL");
        const std::string place = c.library == DataLibrary::ADO ? "=P\"" : "(\"P\"";
        expected.replace(expected.find(place), place.size(),
                         place.substr(0, place.size() - 2) + c.literal + "\"");
        o.databasePath = c.path;
        const std::string tail = TailLines(o, "sSQL");
        EXPECT_EQ(VbaLimitBreach(tail), "");
        EXPECT_EQ(Joined(tail), expected);
        // VBA joins at most 24 continued lines into one statement.
        std::size_t continued = 0;
        for (std::size_t at = 0; (at = tail.find(" & _\r\n", at)) != std::string::npos; ++at) {
            ++continued;
        }
        EXPECT_GT(continued, 0u);
        EXPECT_LE(continued, 24u);
    }
}

TEST(ProcedureTemplate, ProviderNamedInTheAdoConnectionString) {
    struct Case {
        Provider provider;
        std::string openLine;
    };
    const std::vector<Case> cases = {
        {Provider::Jet351,
         "    cn.Open \"Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;"
         "Data Source=C:\\Data\\Sales.mdb\""},
        {Provider::Jet4,
         "    cn.Open \"Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
         "Data Source=C:\\Data\\Sales.mdb\""},
        {Provider::Ace12,
         "    cn.Open \"Provider=Microsoft.ACE.OLEDB.12.0;Persist Security Info=False;"
         "Data Source=C:\\Data\\Sales.mdb\""},
        {Provider::Ace16,
         "    cn.Open \"Provider=Microsoft.ACE.OLEDB.16.0;Persist Security Info=False;"
         "Data Source=C:\\Data\\Sales.mdb\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openLine);
        GenerationOptions o;
        o.provider = c.provider;
        o.dataLibrary = DataLibrary::ADO;
        o.hostKind = HostKind::Access;
        o.connectDatabase = true;
        o.databasePath = "C:\\Data\\Sales.mdb";
        o.execute = true;
        EXPECT_EQ(TailLines(o, "sSQL"),
                  JoinCrLf({"    Set cn = New Connection", c.openLine, "    cn.Execute sSQL "}));
        o.dataLibrary = DataLibrary::DAO;
        EXPECT_EQ(TailLines(o, "sSQL"),
                  JoinCrLf({"    Set db = CurrentDb", "    db.Execute sSQL "}))
            << "DAO names no provider";
    }
    EXPECT_EQ(GenerationOptions{}.provider, Provider::Jet351);
    EXPECT_EQ(Providers().size(), cases.size());
}

TEST(ProcedureTemplate, ExecuteAndErrorHandler) {
    GenerationOptions o;
    o.execute = true;
    o.dataLibrary = DataLibrary::ADO;
    o.errorChecking = true;
    EXPECT_EQ(
        TailLines(o, "q"),
        JoinCrLf({"    cn.Execute q ", "ErrorHandler:",
                  "    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)"}));
    o.dataLibrary = DataLibrary::None;
    o.errorChecking = false;
    o.procedureKind = ProcedureKind::Procedure;
    EXPECT_EQ(TailLines(o, "q"), JoinCrLf({"End Sub "})) << "no library: no Execute line";
    o.openRecordset = true;
    o.dataLibrary = DataLibrary::DAO;
    EXPECT_EQ(TailLines(o, "q").find("db.Execute"), std::string::npos)
        << "the recordset block excludes the Execute line";
}

}  // namespace
}  // namespace corvane::testing
