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
};

std::string_view ObjectName(FocusTarget target);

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

// Whether VBA itself would accept the name (reserved words, characters, length). This is
// the one place that check is made; the options dialog's Apply and the variable dialog's
// OK run it after the checks above have passed.
std::optional<Refusal> VbaNameRefusal(std::string_view name, FocusTarget focus);

// The data-access checks of Apply, in order: a recordset needs a library, a library needs
// a host, then the ParameterProblems. The dialog stops at the first; the command line
// reports them all.
std::vector<std::string> DataOptionProblems(const GenerationOptions& options);

// Why parameters cannot work with the other settings, in order: they need a statement
// that takes them (Open Recordset or Execute), then the matching library's connection
// code (a QueryDef is made on the DAO database, a Command on the ADO connection). Empty
// without parameters. The options dialog's and the More Options window's Apply stop at
// the first.
std::vector<std::string> ParameterProblems(const GenerationOptions& options);

}  // namespace corvane::model
