// The checks the windows make before they let a build start or a name through, with
// their messages. A refusal names the control that gets the focus afterwards.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::model {

// The controls a rule or a refusal moves the focus to; the view maps them to its widgets
// (ObjectName gives the object name, e.g. "txtProcFunction").
enum class FocusTarget {
    Unchanged,      // the focus stays where it is
    ProcedureName,  // txtProcFunction
    RecordsetName,  // txtRecSetName
    SqlVariable,    // txtString
    VariableName,   // txtVar
    Parameters,     // cboParameters (More Options)
    ModuleName,     // txtModuleName (More Options)
    SqlBox,         // txtSql (main window)
    OutputBox,      // txtVBA (main window)
    Provider,       // cboProvider (More Options)
};

std::string_view ObjectName(FocusTarget target);

// True when the name contains a blank (U+0020); no other white space counts.
bool HasSpace(std::string_view name);

// A check that failed: the message the front end shows (in the "Error" message box) and
// where the focus goes once the user has read it.
struct Refusal {
    std::string message;
    FocusTarget focus = FocusTarget::Unchanged;

    bool operator==(const Refusal&) const = default;
};

// The name box check that every button of the options dialog runs while Procedure or
// Function is selected: empty, then containing a blank.
std::optional<Refusal> ProcedureNameRefusal(std::string_view name);

// The name check of the variable dialog's OK: empty, then containing a blank.
std::optional<Refusal> VariableNameRefusal(std::string_view name);

// Whether VBA itself would accept the name (reserved words, characters, length), for a
// single name: the variable dialog's OK runs it after the checks above have passed.
// Apply judges its names together (OptionNamesRefusal), so that repeats are refused too.
std::optional<Refusal> VbaNameRefusal(std::string_view name, FocusTarget focus);

// Apply's check of the names the code writes, all at once: the first of the procedure's,
// the SQL variable's and the recordset's names that VBA would not take or that another
// name of the procedure already is, with the focus on its box. `options` holds the names
// as the build writes them (WithNamesFilledIn).
std::optional<Refusal> ApplyNamesRefusal(const GenerationOptions& options);

// Longer database paths are refused: VBA joins at most 25 lines into one statement,
// and a path of this many characters fits the connection line's in any code page,
// however many of its characters become ChrW pieces.
inline constexpr std::size_t kMaxDatabasePathLength = 600;

// Apply's and --database's check of the database path (as Browse or the command line
// gives it): the connection code holds it only when it is UTF-8 text without control
// characters (U+0000 to U+001F, U+007F to U+009F) and not too long. Empty when it
// passes, else the message.
std::optional<std::string> DatabasePathProblem(std::string_view path);

// The data-access checks of Apply, in order: a recordset needs a library, a library needs
// a host, then the ParameterRefusals' messages (each message once), then the
// ProviderFileProblem. The dialog stops at
// the first; the command line reports them all.
std::vector<std::string> DataOptionProblems(const GenerationOptions& options);

// Why parameters cannot work with the other settings (corvane::ParameterProblems), each as
// the windows say it, with the focus on the parameters' list. Empty without parameters.
std::vector<Refusal> ParameterRefusals(const GenerationOptions& options);

// Whether a build with these settings may start, as every build checks it (the toolbar's
// Build, both Applies, the page's scripting call and the command line): the names the
// code writes (a procedure name holding a blank, then ApplyNamesRefusal), the
// DatabasePathProblem, the first of the ParameterRefusals, then the ProviderFileProblem
// (with the focus on the provider's list). Empty names are judged as the build fills
// them in (WithNamesFilledIn).
std::optional<Refusal> BuildRefusal(const GenerationOptions& options);

// Why the ADO connection cannot open its database: an .accdb file (the name's ending,
// letters in any case) with a Jet provider, which reads .mdb files only. Empty when the
// code opens no ADO connection or the provider opens the file. Every build refuses it
// (BuildRefusal); the options dialog's Apply as one of its data checks.
std::string ProviderFileProblem(const GenerationOptions& options);

}  // namespace corvane::model
