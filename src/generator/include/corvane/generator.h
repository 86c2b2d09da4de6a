// Corvane's code generator: turns a query's SQL text and a set of options into the
// source of a Visual Basic / VBA procedure that builds that SQL in a string variable.
//
// The library has no user interface and does no I/O. The two things a build may ask
// of the user (an error message box and the variable dialog) are reached through
// BuildPrompts, which the windows, the command-line tool and the tests implement.
//
// All text is UTF-8. Every character count or position counts Unicode code points;
// case-insensitive comparisons fold ASCII letters only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

enum class ProcedureKind { None, Procedure, Function };
enum class DataLibrary { None, ADO, DAO };
enum class HostKind { None, VisualBasic, Access };
// How the criteria variables reach the query: concatenated into the SQL text (None), or
// as DAO query-definition parameters or ADO command parameters.
enum class ParameterStyle { None, DAO, ADO };
// The OLE DB provider the ADO connection string names (see providers.h).
enum class Provider { Jet351, Jet4, Ace12, Ace16 };
// The Windows code page the generated text is held to (see code_page.h). None sets no
// limit on the literals; a module file is then written in 1252.
enum class CodePage {
    None,
    Ascii,
    Windows1250,
    Windows1251,
    Windows1252,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258
};

// Every setting that shapes one build. A default-constructed value holds the start
// values of a freshly opened options dialog and empty committed values.
struct GenerationOptions {
    ProcedureKind procedureKind = ProcedureKind::None;
    std::string procedureName;  // committed
    bool errorChecking = false;
    bool lineFeed = false;
    bool extraSpace = false;
    std::string sqlVariable = "sSQL";  // empty means "sSQL"
    DataLibrary dataLibrary = DataLibrary::None;
    HostKind hostKind = HostKind::None;
    bool connectDatabase = false;
    std::string databasePath;  // committed (set by Browse)
    bool openRecordset = false;
    std::string recordsetName;  // committed
    std::string recordsetType;  // committed
    bool loopRecords = false;
    bool addNew = false;
    bool edit = false;
    bool execute = false;
    bool insertVariables = true;
    bool dimVariables = false;
    bool chooseVariableNames = false;

    // Settings beyond the options dialog. Their defaults give the text written without them.
    ParameterStyle parameters = ParameterStyle::None;
    bool localeSafe = false;  // dates and decimal numbers written the same in every locale
    Provider provider = Provider::Jet351;
    CodePage codePage = CodePage::None;
    std::string moduleName;  // the name Save as Module gives the module; builds do not read it

    bool operator==(const GenerationOptions&) const = default;
};

// Why the chosen parameter style cannot work with the rest of the options: the query
// definition or command needs connection code of its own library (DAO: Connect Database
// and a host, so that db is declared and set; ADO: Connect Database, so that cn is open),
// and something has to run it (Open Recordset or Execute). Front ends refuse such options
// before a build (model::DataOptionProblems); a build given them anyway writes the
// criteria variables as if no parameters were chosen.
enum class ParameterObstacle { None, NoConnection, NothingRunsIt };
ParameterObstacle ParametersObstacle(const GenerationOptions& options);

// The parameter style a build with these options writes: the chosen one, or None when
// it cannot work (ParametersObstacle).
ParameterStyle EffectiveParameters(const GenerationOptions& options);

// The cursor-type constants the options dialog offers, in list order: five for ADO,
// four for DAO and for no library.
const std::vector<std::string>& RecordsetTypesFor(DataLibrary library);

// The ten type names of the variable dialog, in the dialog's option index order
// (Variant, String, Byte, Integer, Long, Currency, Single, Double, Boolean, Date).
const std::vector<std::string>& VariableTypeNames();

// True when the name contains a blank (U+0020); no other white space counts.
bool HasSpace(std::string_view name);

// The names the options dialog proposes.
inline constexpr std::string_view kDefaultProcedureName = "Temp_Procedure";
inline constexpr std::string_view kDefaultFunctionName = "Temp_Function";
inline constexpr std::string_view kDefaultRecordsetName = "rs";

// The four values the options dialog commits on Apply (and Browse, for the path).
// They are never cleared; an empty box leaves the previous value in place.
struct CommittedValues {
    std::string procedureName;
    std::string recordsetName;
    std::string recordsetType;
    std::string databasePath;
};

// `options` with every empty name that the code would write filled in, so that a build
// never writes "Sub " or "Dim  as Recordset": the procedure's name (with Procedure or
// Function), the recordset's name and cursor type (with Open Recordset) are taken from
// `shown`, what the options dialog shows, where that holds a name VBA takes, and
// otherwise are the dialog's defaults (the first cursor type of the library's list).
GenerationOptions WithNamesFilledIn(GenerationOptions options, const CommittedValues& shown = {});

struct VariableRow {
    std::string variableName;
    std::string typeName;
};

// The user's answer in the variable dialog: the name (the typed name on OK, "Var" on
// Cancel) and the tag of the type option selected when the dialog was hidden.
struct VariableAnswer {
    std::string name;
    std::string typeName;
};

// The name the variable dialog hands back on Cancel.
inline constexpr std::string_view kCancelledVariableName = "Var";

// What a build asks of the user. Both calls are modal: they return when the user has
// answered. The title of every message is "Error", with the stop icon and one OK button.
class DeclaredNames;

class BuildPrompts {
  public:
    virtual ~BuildPrompts() = default;
    virtual void ShowError(const std::string& message) = 0;
    // Shows the variable dialog with the given context snippet.
    virtual VariableAnswer AskVariable(const std::string& snippet) = 0;
    // The call a build makes: the variable dialog, told the names the procedure declares
    // so far, so that its OK can refuse a name VBA would reject
    // (DeclaredNames::VariableRefusal). By default the dialog is asked without them.
    virtual VariableAnswer AskNewVariable(const std::string& snippet,
                                          const DeclaredNames& declared) {
        (void)declared;
        return AskVariable(snippet);
    }
};

enum class BuildOutcome {
    Complete,   // text is the whole generated code
    Abandoned,  // a substitution or declaration step failed: text is empty
    Failed,     // the SQL could not be read (unmatched delimiter, memory): text is partial
};

struct BuildResult {
    BuildOutcome outcome = BuildOutcome::Complete;
    std::string text;     // exactly what the output box receives
    std::string message;  // the message shown through BuildPrompts; empty when complete
};

// The generator's state for the program's whole run: the committed option values and
// what the last build left behind (its text, its variables and the last dialog exchange).
class Generator {
  public:
    CommittedValues committed;

    // Returns `live` with its four committed fields replaced by the committed values.
    GenerationOptions WithCommitted(GenerationOptions live) const;

    // Performs one build of `sqlSource` with `options` taken as they stand, but for an
    // empty name the code would write, which is filled in (WithNamesFilledIn). The result
    // is kept until the next build (take a reference to avoid copying a large text).
    const BuildResult& BuildCode(std::string_view sqlSource, const GenerationOptions& options,
                                 BuildPrompts& prompts);

    // The text the last build made: the result's text, or "Error" after an abandoned build.
    const std::string& codeText() const;
    const std::vector<VariableRow>& variableTable() const { return variableTable_; }
    std::uint8_t variableCount() const { return static_cast<std::uint8_t>(variableTable_.size()); }
    const std::string& variableSnippet() const { return variableSnippet_; }
    const std::string& chosenVariableName() const { return chosenVariableName_; }

  private:
    BuildResult Build(std::string_view sqlSource, const GenerationOptions& options,
                      BuildPrompts& prompts, std::string code);

    BuildResult last_;
    std::vector<VariableRow> variableTable_;
    std::string variableSnippet_;
    std::string chosenVariableName_;
};

// The message shown when a substitution step fails.
inline constexpr std::string_view kFormattingVariablesError =
    "Error encountered formatting variables, please check variable information...";
// The message shown when the declaration step fails.
inline constexpr std::string_view kDimensioningVariablesError =
    "Error encountered dimensioning variables, please check variable information...";

}  // namespace corvane
