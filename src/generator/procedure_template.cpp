#include "procedure_template.h"

#include <corvane/providers.h>

#include "literal_text.h"
#include "long_lines.h"

namespace corvane::detail {

namespace {

class Lines {
  public:
    void Add(std::string_view line) {
        text_ += line;
        text_ += "\r\n";
    }
    template <typename... Pieces>
    void Join(const Pieces&... pieces) {
        ((text_ += pieces), ...);
        text_ += "\r\n";
    }
    // Lines that end in CR LF already.
    void AddLines(std::string_view lines) { text_ += lines; }
    std::string Take() { return std::move(text_); }

  private:
    std::string text_;
};

bool Is(DataLibrary library, const GenerationOptions& o) { return o.dataLibrary == library; }

// "    Dim ws as Workspace": `as` spelled as the template spells it for that object.
std::string ObjectDim(std::string_view name, std::string_view as) {
    for (const ObjectVariable& object : ObjectVariables()) {
        if (object.name == name) {
            return "    Dim " + std::string(name) + " " + std::string(as) + " " +
                   std::string(object.typeName);
        }
    }
    return {};
}

}  // namespace

std::string HeadLines(const GenerationOptions& o, std::string_view sqlName) {
    Lines lines;
    if (o.procedureKind == ProcedureKind::Procedure) lines.Join("Sub ", o.procedureName);
    if (o.procedureKind == ProcedureKind::Function) lines.Join("Function ", o.procedureName);
    if (o.errorChecking) lines.Add("    Dim bResponse As Byte");
    lines.Join("    Dim ", sqlName, " As String");
    // The connection and recordset declarations spell "as" in lower case (as required).
    if (o.connectDatabase && Is(DataLibrary::DAO, o) && o.hostKind == HostKind::VisualBasic) {
        lines.Add(ObjectDim("ws", "as"));
    }
    if (o.connectDatabase && Is(DataLibrary::ADO, o)) lines.Add(ObjectDim("cn", "as"));
    if (o.connectDatabase && Is(DataLibrary::DAO, o)) lines.Add(ObjectDim("db", "as"));
    // The query definition or command, declared with the connection it is made on
    // (parameters are written only with Connect Database).
    if (o.parameters == ParameterStyle::DAO) lines.Add(ObjectDim("qdf", "As"));
    if (o.parameters == ParameterStyle::ADO) lines.Add(ObjectDim("cmd", "As"));
    if (o.openRecordset) lines.Join("    Dim ", o.recordsetName, " as Recordset");
    if (o.errorChecking) lines.Add("    On Error GoTo ErrorHandler");
    return lines.Take();
}

namespace {

// The value of Data Source as a connection string holds it: a value with a ";" (which
// would end it), a quote at its start or a blank at either end is written between
// double quotes, each double quote inside doubled; any other value stands as it is.
std::string DataSourceValue(std::string_view path) {
    const bool plain = path.find(';') == std::string_view::npos &&
                       (path.empty() || (path.front() != '"' && path.front() != '\'' &&
                                         path.front() != ' ' && path.back() != ' '));
    if (plain) return std::string(path);
    std::string quoted = "\"";
    for (char c : path) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}

// A connection line longer than VBA takes goes on over further lines with " & _"; the
// literal is cut only where SQL lines are.
std::string WithinLineLimit(std::string line, std::size_t leadLength) {
    line += "\r\n";
    const SqlLinesLayout layout{0, line.size(), leadLength, "        ", 0, {}, " & _"};
    SplitLongSqlLines(line, layout);
    line.resize(line.size() - 2);
    return line;
}

void ConnectionLines(Lines& lines, const GenerationOptions& o) {
    if (o.connectDatabase && Is(DataLibrary::ADO, o)) {
        lines.Add("    Set cn = New Connection");
        const std::string_view open = "    cn.Open ";
        lines.Add(WithinLineLimit(
            std::string(open) + "\"Provider=" + std::string(ProviderInfoOf(o.provider).oleDbName) +
                ";" + "Persist Security Info=False;" +
                "Data Source=" + LiteralContent(DataSourceValue(o.databasePath), o.codePage) + "\"",
            open.size()));
    }
    // DAO under Visual Basic opens the workspace and database even without Connect
    // Database, which only adds their declarations (as required).
    if (Is(DataLibrary::DAO, o) && o.hostKind == HostKind::VisualBasic) {
        lines.Add("    Set ws = DBEngine.Workspaces(0)");
        const std::string_view open = "    Set db = ws.OpenDatabase(";
        lines.Add(WithinLineLimit(
            std::string(open) + "\"" + LiteralContent(o.databasePath, o.codePage) + "\")",
            open.size()));
    }
    if (Is(DataLibrary::DAO, o) && o.hostKind == HostKind::Access)
        lines.Add("    Set db = CurrentDb");
}

void ReleaseParameterLines(Lines& lines, const GenerationOptions& o) {
    if (o.parameters == ParameterStyle::DAO) lines.Add("    Set qdf = Nothing");
    if (o.parameters == ParameterStyle::ADO) lines.Add("    Set cmd = Nothing");
}

void RecordsetLines(Lines& lines, const GenerationOptions& o, std::string_view sqlName) {
    const std::string& rs = o.recordsetName;
    const bool ado = Is(DataLibrary::ADO, o);
    const bool dao = Is(DataLibrary::DAO, o);
    const bool updating = o.addNew || o.edit;
    if (ado) {
        lines.Join("    Set ", rs, " = New Recordset");
        lines.Join("    ", rs, ".cursorlocation= aduseclient");
        if (o.parameters == ParameterStyle::ADO) {
            lines.Join("    ", rs, ".Open cmd, , ", o.recordsetType);
        } else {
            lines.Join("    ", rs, ".Open ", sqlName, ", cn, ", o.recordsetType);
        }
    } else if (o.parameters == ParameterStyle::DAO) {
        lines.Join("    Set ", rs, " = qdf.OpenRecordset(", o.recordsetType, ")");
    } else {
        lines.Join("    Set ", rs, "= db.OpenRecordset(", sqlName, ",", o.recordsetType, ")");
    }
    lines.Join("    With ", rs);
    if (dao) lines.Add("       IF .Recordcount > 0 Then");
    lines.Add("          .MoveFirst");
    if (o.loopRecords) lines.Add("          Do until .EOF");
    if (o.addNew) lines.Add("             .AddNew");
    if (o.edit && !o.addNew) lines.Add("             .Edit");
    lines.Add(updating ? "                ''''Start Field code here"
                       : "              ''''Start Field code here");
    lines.Add("");
    if (updating) {
        lines.Add("                  ''''End Field code here");
        lines.Add("              .Update");
    } else {
        lines.Add("              ''''End Field code here");
    }
    if (o.loopRecords) {
        lines.Add("              .MoveNext");
        lines.Add("          Loop");
    }
    // Several lines end in a blank: "End If ", "End With ", "Exit Sub " (as required).
    if (dao) lines.Add("       End If ");
    lines.Add("    End With ");
    lines.Join("    ", rs, ".Close");
    if (ado) lines.Add("    cn.Close");
    lines.Join("    Set ", rs, " = Nothing");
    ReleaseParameterLines(lines, o);
    if (ado) lines.Add("    Set cn = Nothing");
}

}  // namespace

std::string TailLines(const GenerationOptions& o, std::string_view sqlName,
                      std::string_view parameterSetup) {
    Lines lines;
    ConnectionLines(lines, o);
    lines.AddLines(parameterSetup);
    if (o.openRecordset) {
        RecordsetLines(lines, o, sqlName);
    } else if (o.execute && o.parameters == ParameterStyle::DAO) {
        lines.Add("    qdf.Execute dbFailOnError");
        ReleaseParameterLines(lines, o);
    } else if (o.execute && o.parameters == ParameterStyle::ADO) {
        lines.Add("    cmd.Execute , , adExecuteNoRecords");
        ReleaseParameterLines(lines, o);
    } else if (o.execute && Is(DataLibrary::DAO, o)) {
        lines.Join("    db.Execute ", sqlName, " ");
    } else if (o.execute && Is(DataLibrary::ADO, o)) {
        lines.Join("    cn.Execute ", sqlName, " ");
    }
    if (o.errorChecking && o.procedureKind == ProcedureKind::Procedure) lines.Add("    Exit Sub ");
    if (o.errorChecking && o.procedureKind == ProcedureKind::Function) {
        lines.Add("    Exit Function ");
    }
    if (o.errorChecking) {
        lines.Add("ErrorHandler:");
        lines.Add("    bResponse = msgbox(err.number & \" \" & err.description,vbcritical)");
    }
    if (o.procedureKind == ProcedureKind::Procedure) lines.Add("End Sub ");
    if (o.procedureKind == ProcedureKind::Function) lines.Add("End Function");
    return lines.Take();
}

}  // namespace corvane::detail
