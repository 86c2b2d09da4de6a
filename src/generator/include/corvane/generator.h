// Corvane's code generator: turns a query's SQL text and a set of options into the
// source of a Visual Basic / VBA procedure that builds that SQL in a string variable.
//
// The library has no user interface, does no I/O and starts no thread (a long text's
// pieces run on the caller's Executor). The two things a build may ask of its caller (to
// show an error, and to name a criteria variable and pick its type) go through
// BuildPrompts, which every front end and the tests implement.
//
// All text is UTF-8. Every character count or position counts Unicode code points;
// case-insensitive comparisons fold ASCII letters only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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
// The wildcards the pasted SQL's LIKE patterns are written with (see wildcards.h):
// Access's * ? # (as the query designer writes them) or ANSI's % _.
enum class Wildcards { Access, Ansi };

// Every setting that shapes one build. A default-constructed value gives the defaults:
// no procedure, the SQL in "sSQL", no data library, criteria placeholders replaced by
// variables, and empty names (a build fills in the ones it writes: WithNamesFilledIn).
struct GenerationOptions {
    ProcedureKind procedureKind = ProcedureKind::None;
    std::string procedureName;  // the Sub's or Function's name
    bool errorChecking = false;
    bool lineFeed = false;
    bool extraSpace = false;
    std::string sqlVariable = "sSQL";  // empty means "sSQL"
    DataLibrary dataLibrary = DataLibrary::None;
    HostKind hostKind = HostKind::None;
    bool connectDatabase = false;
    std::string databasePath;  // the database file the connection code opens
    bool openRecordset = false;
    std::string recordsetName;
    std::string recordsetType;  // a cursor-type constant (RecordsetTypesFor)
    bool loopRecords = false;
    bool addNew = false;
    bool edit = false;
    bool execute = false;
    bool insertVariables = true;
    bool dimVariables = false;
    bool chooseVariableNames = false;

    // Settings added since the first version; their defaults give the text written
    // without them.
    ParameterStyle parameters = ParameterStyle::None;
    bool localeSafe = false;  // dates and decimal numbers written the same in every locale
    Provider provider = Provider::Jet351;
    CodePage codePage = CodePage::None;
    Wildcards wildcards = Wildcards::Access;
    std::string moduleName;  // the name Save as Module gives the module; builds do not read it
    // References to forms, reports, TempVars and the query's declared parameters become
    // criteria variables (with insertVariables).
    bool references = false;

    bool operator==(const GenerationOptions&) const = default;
};

// Why the chosen parameter style cannot work with the rest of the options, in the order
// the windows report them: something has to run the query definition or command (Open
// Recordset or Execute); it is made on its own library's connection (DAO: the database
// Connect Database declares; ADO: the connection it opens); and that connection code is
// written only for a host (MS Access or Visual Basic). Empty without parameters. Every
// front end refuses such options before a build (model::BuildRefusal); a build given them
// anyway writes the criteria variables as if no parameters were chosen.
enum class ParameterProblem { NothingRunsIt, NoConnection, NoHost };
std::vector<ParameterProblem> ParameterProblems(const GenerationOptions& options);

// The parameter style a build with these options writes: the chosen one, or None when
// it cannot work (ParameterProblems).
ParameterStyle EffectiveParameters(const GenerationOptions& options);

// A cursor-type constant a recordset can be opened with.
struct CursorType {
    std::string_view constant;  // "adOpenDynamic", "dbOpenSnapShot", ...
    DataLibrary library;        // ADO or DAO (whose constants serve without a library too)
    bool updatable;             // AddNew and Edit can work on a recordset opened with it
};

// ADO's five, then DAO's four, each library's default first.
std::span<const CursorType> CursorTypes();

// The row of a constant (exact spelling); null for any other text.
const CursorType* CursorTypeOf(std::string_view constant);

// The cursor-type constants a recordset can be opened with, the default first: five for
// ADO, four for DAO and for no library.
const std::vector<std::string>& RecordsetTypesFor(DataLibrary library);

// A VBA type a criteria variable can be declared as, with everything the code written
// for it depends on.
struct VariableType {
    std::string_view name;     // as declared and as the variable dialog offers it: "String"
    std::string_view jetType;  // in a DAO PARAMETERS clause: "Text (255)", ...
    std::string_view adoType;  // the ADO DataTypeEnum constant: "adVarWChar", ...
    int adoSize;               // Command.CreateParameter's size: 255 for text, else 0
    bool viaStr;               // a decimal number: locale-safe, its value goes through Str$
};

// The ten types, in the variable dialog's order (Variant, String, Byte, Integer, Long,
// Currency, Single, Double, Boolean, Date).
std::span<const VariableType> VariableTypes();

// The row of a type name, compared with ASCII letters folded (VBA names ignore case);
// null for a name that is none of the ten.
const VariableType* VariableTypeOf(std::string_view name);

// The ten types' names, in the same order.
const std::vector<std::string>& VariableTypeNames();

// The default names a build writes where the options give none.
inline constexpr std::string_view kDefaultProcedureName = "Temp_Procedure";
inline constexpr std::string_view kDefaultFunctionName = "Temp_Function";
inline constexpr std::string_view kDefaultRecordsetName = "rs";

// Names to fall back on where the options leave one empty (see WithNamesFilledIn): the
// windows pass what their options dialog shows.
struct NameDefaults {
    std::string procedure;  // the Sub's or Function's name
    std::string recordset;  // the recordset's name
    std::string cursor;     // the recordset's cursor-type constant

    bool operator==(const NameDefaults&) const = default;
};

// `options` with every empty name that the code would write filled in, so that a build
// never writes "Sub " or "Dim  as Recordset": the procedure's name (with Procedure or
// Function), the recordset's name and cursor type (with Open Recordset) are taken from
// `shown` where that holds a name VBA takes, and otherwise are the defaults above (the
// first cursor type of the library's list).
GenerationOptions WithNamesFilledIn(GenerationOptions options, const NameDefaults& shown = {});

struct VariableRow {
    std::string variableName;
    std::string typeName;
};

// The answer to BuildPrompts::AskVariable: the variable's name ("Var" when the user
// gave none) and one of VariableTypeNames().
struct VariableAnswer {
    std::string name;
    std::string typeName;
};

// What a build asks of its caller. Both calls return when the user has answered. A
// front end shows each message as an error ("Error", stop icon, one OK button).
class DeclaredNames;

class BuildPrompts {
  public:
    virtual ~BuildPrompts() = default;
    virtual void ShowError(const std::string& message) = 0;
    // Asks for a criteria variable's name and type; `snippet` is the text before the
    // placeholder (VariableQuestion::snippet).
    virtual VariableAnswer AskVariable(const std::string& snippet) = 0;
    // The call a build makes: AskVariable, told the names the procedure declares so
    // far, so that a name VBA would reject can be refused before it is answered
    // (DeclaredNames::VariableRefusal). By default AskVariable is asked without them.
    virtual VariableAnswer AskNewVariable(const std::string& snippet,
                                          const DeclaredNames& declared) {
        (void)declared;
        return AskVariable(snippet);
    }
    // The same for the variable of a reference the query makes to a form, a report, a
    // TempVar or a parameter it declares, with the name and type the build suggests. By
    // default AskNewVariable is asked, which does not show them.
    virtual VariableAnswer AskReferenceVariable(const std::string& snippet,
                                                const DeclaredNames& declared,
                                                const VariableAnswer& suggested) {
        (void)suggested;
        return AskNewVariable(snippet, declared);
    }
};

enum class BuildOutcome {
    Complete,   // text is the whole generated code
    Abandoned,  // a substitution or declaration step failed: text is empty
    Failed,     // the SQL could not be read (unmatched delimiter, memory): text is partial
};

struct BuildResult {
    BuildOutcome outcome = BuildOutcome::Complete;
    std::string text;     // the generated code, CR LF after every line
    std::string message;  // the message shown through BuildPrompts; empty when complete
    // The criteria variables made, in order: all of them when complete, those made before
    // the failure when abandoned, none when failed.
    std::vector<VariableRow> variables;
};

// Runs a build's independent jobs: a very long SQL text is written in pieces, and its
// edits applied in parts, side by side. The library starts no thread of its own; a front
// end that has threads passes an executor over them, and without one every job runs in
// turn on the building thread.
class Executor {
  public:
    virtual ~Executor() = default;
    // How many jobs can run at once, the calling thread's among them (at least 1).
    virtual std::size_t Slots() const = 0;
    // Runs job(0) … job(count - 1), each once, on the calling thread and any others, and
    // returns when all have ended. When jobs throw, the first exception is thrown here
    // once every job has ended. A job never calls Run.
    virtual void Run(std::size_t count, const std::function<void(std::size_t)>& job) = 0;
};

// Every job in turn on the calling thread.
class InlineExecutor final : public Executor {
  public:
    std::size_t Slots() const override { return 1; }
    void Run(std::size_t count, const std::function<void(std::size_t)>& job) override;
};

// One question of a build: the name and type of a criteria variable.
struct VariableQuestion {
    // The generated text just before the placeholder: up to 30 characters, ending one
    // character before it, with the variables made so far in place.
    std::string snippet;
    // For the variable of a reference the query makes to a form, a report, a TempVar or
    // a parameter it declares: the name and type the build suggests.
    std::optional<VariableAnswer> suggested;
    // The names the procedure declares so far, so that a name VBA would reject can be
    // refused before it is answered (DeclaredNames::VariableRefusal).
    const DeclaredNames* declared = nullptr;
};

class Generator;
namespace detail {
struct BuildState;
}

// A build under way, which asks its questions one at a time and waits in between:
//
//     BuildSteps build = generator.Start(sql, options);
//     while (const VariableQuestion* question = build.NextVariable())
//         build.Answer(AskTheUser(*question));
//     const BuildResult& result = build.Finish();
//
// Questions come only when the options choose variable names. The SQL text and the
// generator must stay as they are until Finish.
class BuildSteps {
  public:
    BuildSteps(BuildSteps&&) noexcept;
    BuildSteps& operator=(BuildSteps&&) noexcept;
    ~BuildSteps();

    // The next question, valid until it is answered; the same one again while it is not.
    // Null when no question is left (or the build has ended early: Finish tells why).
    const VariableQuestion* NextVariable();
    // Names the variable of the question NextVariable gave; without one, does nothing.
    void Answer(VariableAnswer answer);
    // Ends the build. Variables never asked are named as a build that asks nothing names
    // them. The result is the generator's, kept until its next build.
    const BuildResult& Finish();

  private:
    friend class Generator;
    BuildSteps(Generator& generator, std::unique_ptr<detail::BuildState> state);

    Generator* generator_;
    std::unique_ptr<detail::BuildState> state_;
};

// Builds code. One Generator may serve many builds: each build writes its text into
// the memory the previous one used, so keep one for a run of builds.
class Generator {
  public:
    // `executor`, when given, runs the jobs of a long text's build and must outlive the
    // generator; the text written is the same with any executor and without one.
    explicit Generator(Executor* executor = nullptr) : executor_(executor) {}

    // Starts a build of `sqlSource` with `options` taken as they stand, but for an empty
    // name the code would write, which is filled in (WithNamesFilledIn). The SQL lines
    // are written here; the variables are made as the questions are answered.
    BuildSteps Start(std::string_view sqlSource, const GenerationOptions& options);

    // Performs one build, asking `prompts` each question in turn. The result is kept
    // until the next build (take a reference to avoid copying a large text).
    const BuildResult& BuildCode(std::string_view sqlSource, const GenerationOptions& options,
                                 BuildPrompts& prompts);

    // The last finished build's result (empty and Complete before the first).
    const BuildResult& lastResult() const { return last_; }

  private:
    friend class BuildSteps;

    Executor* executor_;
    BuildResult last_;
};

// The message shown when a substitution step fails.
inline constexpr std::string_view kFormattingVariablesError =
    "Error encountered formatting variables, please check variable information...";
// The message shown when the declaration step fails.
inline constexpr std::string_view kDimensioningVariablesError =
    "Error encountered dimensioning variables, please check variable information...";

// The message shown when ADO parameters would be bound to the wrong places: the SQL
// holds a ? marker of its own, and ADO binds its parameters by position.
inline constexpr std::string_view kOwnQuestionMarkError =
    "The SQL holds a ? of its own outside its values and comments. ADO binds parameters by "
    "position, so each would take the place of the one before it: remove the ? or choose no "
    "parameters..";

// The message shown when DAO parameters would have to be declared in a PARAMETERS
// clause of the query's own that cannot be read.
inline constexpr std::string_view kUnreadableParametersClauseError =
    "The SQL starts with a PARAMETERS clause that cannot be read, so the parameters cannot be "
    "declared in it: write each declaration as a name and a type, separated by commas, end "
    "the clause with ; or choose no parameters.";

}  // namespace corvane
