#include "cli_options.h"

#include <corvane/code_page.h>
#include <corvane/forms_model/checks.h>
#include <corvane/forms_model/setting_words.h>
#include <corvane/providers.h>
#include <corvane/wildcards.h>

#include <utility>

#include "text_compare.h"

namespace corvane::cli {
namespace {

using Apply = std::string (*)(std::string_view, CliRequest&, ParseNotes&);

std::string Joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) out += ", ";
        out += word;
    }
    return out;
}

std::string SetWrapper(ProcedureKind kind, std::string_view name, CliRequest& request,
                       ParseNotes& notes) {
    ++notes.wrapperFlags;
    request.options.procedureKind = kind;
    request.options.procedureName = std::string(name);
    return {};
}

// Sets `field` to the value whose command-line word is `value` (ASCII letters folded with
// `foldCase`); otherwise says which words the flag takes.
template <typename Value>
std::string PickWord(std::string_view flag, std::string_view value, bool foldCase, Value& field,
                     std::string (*listed)(const std::vector<std::string>&)) {
    if (const std::optional<Value> picked = model::FromCliWord<Value>(value, foldCase)) {
        field = *picked;
        return {};
    }
    return "bad value for --" + std::string(flag) + ": '" + std::string(value) + "' (" +
           listed(model::CliWords<Value>()) + ")";
}

// "a or b", "a, b or c".
std::string OrList(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i) {
        list += i == 0 ? "" : i + 1 == words.size() ? " or " : ", ";
        list += words[i];
    }
    return list;
}

std::string OneOfList(const std::vector<std::string>& words) { return "one of " + Joined(words); }

std::string SetLibrary(std::string_view value, CliRequest& request, ParseNotes&) {
    return PickWord("library", value, true, request.options.dataLibrary, OrList);
}

std::string SetHost(std::string_view value, CliRequest& request, ParseNotes&) {
    return PickWord("host", value, true, request.options.hostKind, OrList);
}

// Any of the nine cursor constants is accepted whatever the library: the dialog, too,
// can leave a committed ADO constant in force after a switch to DAO.
std::string SetCursor(std::string_view value, CliRequest& request, ParseNotes&) {
    std::vector<std::string> all;
    for (const CursorType& type : CursorTypes()) all.emplace_back(type.constant);
    for (const auto& type : all) {
        if (EqualsIgnoringAsciiCase(value, type)) {
            request.options.recordsetType = type;
            return {};
        }
    }
    return "bad value for --cursor: '" + std::string(value) + "' (one of " + Joined(all) + ")";
}

// NAME[:TYPE]; the text after the last colon must be one of the ten type names.
std::string AddVarAnswer(std::string_view value, CliRequest& request, ParseNotes&) {
    VarAnswer answer{std::string(value), {}};
    const auto colon = value.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view type = value.substr(colon + 1);
        for (const auto& name : VariableTypeNames()) {
            if (EqualsIgnoringAsciiCase(type, name)) answer.typeName = name;
        }
        if (answer.typeName.empty()) {
            return "bad type in --var " + std::string(value) + ": '" + std::string(type) +
                   "' (one of " + Joined(VariableTypeNames()) + ")";
        }
        answer.name = std::string(value.substr(0, colon));
    }
    request.varAnswers.push_back(std::move(answer));
    request.options.chooseVariableNames = true;
    return {};
}

std::string SetParameters(std::string_view value, CliRequest& request, ParseNotes&) {
    return PickWord("parameters", value, true, request.options.parameters, OrList);
}

std::string SetProvider(std::string_view value, CliRequest& request, ParseNotes&) {
    return PickWord("provider", value, false, request.options.provider, OneOfList);
}

std::string SetCodePage(std::string_view value, CliRequest& request, ParseNotes&) {
    return PickWord("code-page", value, false, request.options.codePage, OneOfList);
}

std::string SetWildcards(std::string_view value, CliRequest& request, ParseNotes&) {
    return PickWord("wildcards", value, false, request.options.wildcards, OneOfList);
}

template <bool GenerationOptions::*Field, bool Value = true>
std::string SetSwitch(std::string_view, CliRequest& request, ParseNotes&) {
    request.options.*Field = Value;
    return {};
}

}  // namespace

const std::vector<CliOption>& CliOptions() {
    static const std::vector<CliOption> options = {
        {"procedure", "NAME",
         "\"{{frmOptions/Option1(1)/text}}\" with its name: wrap the code in Sub NAME",
         [](std::string_view v, CliRequest& r, ParseNotes& n) {
             return SetWrapper(ProcedureKind::Procedure, v, r, n);
         }},
        {"function", "NAME",
         "\"{{frmOptions/Option1(2)/text}}\" with its name: wrap the code in Function NAME",
         [](std::string_view v, CliRequest& r, ParseNotes& n) {
             return SetWrapper(ProcedureKind::Function, v, r, n);
         }},
        {"error-checking", "", "\"{{frmOptions/chkErr/text}}\": add an error handler",
         SetSwitch<&GenerationOptions::errorChecking>},
        {"vbcrlf", "", "\"{{frmOptions/chkVBCRLF/text}}\": end the SQL lines with & vbCrLf",
         SetSwitch<&GenerationOptions::lineFeed>},
        {"extra-space", "", "\"{{frmOptions/chkConcat/text}}\" (hidden in the dialog)",
         SetSwitch<&GenerationOptions::extraSpace>},
        {"sql-variable", "NAME",
         "\"{{frmOptions/lblString/text}}\" the SQL string variable, default sSQL",
         [](std::string_view v, CliRequest& r, ParseNotes&) {
             r.options.sqlVariable = std::string(v);
             return std::string();
         }},
        {"library", "ado|dao",
         "\"{{frmOptions/OptDatabase(0)/text}}\" / \"{{frmOptions/OptDatabase(1)/text}}\": the "
         "data library",
         SetLibrary},
        {"host", "vb|access",
         "\"{{frmOptions/OptVBAccess(0)/text}}\" / \"{{frmOptions/OptVBAccess(1)/text}}\": the "
         "host",
         SetHost},
        {"connect", "", "\"{{frmOptions/chkConnect/text}}\": write connection code",
         SetSwitch<&GenerationOptions::connectDatabase>},
        {"database", "PATH",
         "Browse (\"{{frmOptions/cmd(2)/tag}}\"): the database path written into the connection "
         "code",
         [](std::string_view v, CliRequest& r, ParseNotes&) {
             r.options.databasePath = std::string(v);
             return model::DatabasePathProblem(v).value_or(std::string());
         }},
        {"open-recordset", "", "\"{{frmOptions/chkOpenRecordset/text}}\": open a recordset",
         SetSwitch<&GenerationOptions::openRecordset>},
        {"recordset-name", "NAME",
         "\"{{frmOptions/lblRecSetName/text}}\" the recordset variable, default rs",
         [](std::string_view v, CliRequest& r, ParseNotes& n) {
             r.options.recordsetName = std::string(v);
             n.recordsetNameGiven = true;
             return std::string();
         }},
        {"cursor", "TYPE",
         "the cursor-type list: one of the nine constants, default the first of the library's list",
         SetCursor},
        {"loop", "", "\"{{frmOptions/chkLoop/text}}\"", SetSwitch<&GenerationOptions::loopRecords>},
        {"add-new", "", "\"{{frmOptions/chkAddNew/text}}\": prepare an AddNew block",
         SetSwitch<&GenerationOptions::addNew>},
        {"edit", "", "\"{{frmOptions/chkEdit/text}}\": prepare an Edit block",
         SetSwitch<&GenerationOptions::edit>},
        {"execute", "", "\"{{frmOptions/chkExecute/text}}\": execute the SQL as an action query",
         SetSwitch<&GenerationOptions::execute>},
        {"no-insert-variables", "",
         "\"{{frmOptions/chkVarInsert/text}}\" off: leave the criteria placeholders in the SQL",
         SetSwitch<&GenerationOptions::insertVariables, false>},
        {"dim-variables", "", "\"{{frmOptions/chkVarDim/text}}\": declare the inserted variables",
         SetSwitch<&GenerationOptions::dimVariables>},
        {"var", "NAME[:TYPE]",
         "\"{{frmOptions/chkVarName/text}}\": answers the next \"{{frmVar/frmVar/text}}\" dialog "
         "with its "
         "\"{{frmVar/Label2/text}}\" and type option",
         AddVarAnswer},
        {"parameters", "none|dao|ado",
         "\"{{frmMoreOptions/lblParameters/text}}\" hand the criteria variables to a DAO query "
         "definition or "
         "an ADO "
         "command as parameters instead of joining them into the SQL",
         SetParameters},
        {"locale-safe", "",
         "Locale-safe literals: dates through Format$ and Single, Double and Currency "
         "values through Str$, the same in every regional setting",
         SetSwitch<&GenerationOptions::localeSafe>},
        {"references", "",
         "\"{{frmMoreOptions/chkReferences/text}}\": form and report controls, TempVars and the "
         "query's "
         "declared parameters become criteria variables",
         SetSwitch<&GenerationOptions::references>},
        {"provider", "jet351|jet4|ace12|ace16",
         "\"{{frmMoreOptions/lblProvider/text}}\" the OLE DB provider of the ADO connection "
         "string, default "
         "jet351",
         SetProvider},
        {"code-page", "none|ascii|1250..1258",
         "\"{{frmMoreOptions/lblCodePage/text}}\" the Windows code page the text is held to, "
         "default none",
         SetCodePage},
        {"wildcards", "access|ansi",
         "\"{{frmMoreOptions/lblWildcards/text}}\" the LIKE patterns' wildcards, Access (* ? #, "
         "default) or "
         "ANSI (% _); with ADO (ANSI) or DAO (Access) code, patterns of the other set are "
         "translated",
         SetWildcards},
        {"module", "NAME",
         "Save as Module: write a .bas module named NAME (the bytes the VBA editor imports) "
         "instead of the text",
         [](std::string_view v, CliRequest& r, ParseNotes& n) {
             r.options.moduleName = std::string(v);
             n.moduleGiven = true;
             return std::string();
         }},
    };
    return options;
}

}  // namespace corvane::cli
