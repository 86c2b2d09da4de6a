// The name checks and the data-access checks, as every front end gets them.
#include <corvane/vba_names.h>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::With;

TEST(Checks, HasSpaceLooksForBlanksOnly) {
    EXPECT_TRUE(HasSpace(" "));
    EXPECT_TRUE(HasSpace("a b"));
    EXPECT_FALSE(HasSpace("a\tb"));
    EXPECT_FALSE(HasSpace(""));
}

TEST(Checks, NamesAreRefusedWhenEmptyOrHoldingABlank) {
    const struct {
        const char* name;
        bool empty;
        bool spaced;
    } names[] = {
        {"", true, false},
        {" ", false, true},
        {" Lead", false, true},
        {"Trail ", false, true},
        {"in side", false, true},
        {"tab\there", false, false},
        {"line\r\nend", false, false},
        {"no\xc2\xa0"
         "break",
         false, false},  // U+00A0 is not the blank
        {"Temp_Procedure", false, false},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        const std::optional<Refusal> procedure = ProcedureNameRefusal(n.name);
        const std::optional<Refusal> variable = VariableNameRefusal(n.name);
        if (n.empty) {
            EXPECT_EQ(procedure, (Refusal{"You must enter a Procedure / Function Name",
                                          FocusTarget::ProcedureName}));
            EXPECT_EQ(variable,
                      (Refusal{"You must enter a variable name..", FocusTarget::VariableName}));
        } else if (n.spaced) {
            EXPECT_EQ(procedure, (Refusal{"No spaces allowed in procedure / function name..",
                                          FocusTarget::ProcedureName}));
            EXPECT_EQ(variable,
                      (Refusal{"No spaces allowed in variable name..", FocusTarget::VariableName}));
        } else {
            EXPECT_EQ(procedure, std::nullopt);
            EXPECT_EQ(variable, std::nullopt);
        }
    }
}

TEST(Checks, DatabasePathsAreTextTheConnectionCodeHolds) {
    const std::string another = " Please choose another database file.";
    const struct {
        const char* name;
        std::string path;
        std::optional<std::string> problem;
    } paths[] = {
        {"empty", "", std::nullopt},
        {"plain", "C:\\Data\\Sales.mdb", std::nullopt},
        {"letters outside ASCII, ; and blanks",
         "C:\\Daten; 2026\\M\xC3\xBCller \xF0\x9F\x98\x80.mdb", std::nullopt},
        {"no-break space and U+2028",
         "a\xC2\xA0"
         "b\xE2\x80\xA8"
         "c",
         std::nullopt},
        {"a tab", "C:\\a\tb.mdb",
         "The database path holds the control character U+0009 at character 5." + another},
        {"a line break", "C:\\a.mdb\r\n",
         "The database path holds the control character U+000D at character 9." + another},
        {"NUL", std::string("C:\\\0x", 5),
         "The database path holds the control character U+0000 at character 4." + another},
        {"ESC after a letter outside ASCII", "\xC3\xA9\x1B",
         "The database path holds the control character U+001B at character 2." + another},
        {"DEL", "x\x7F",
         "The database path holds the control character U+007F at character 2." + another},
        {"U+0085", "\xC2\x85",
         "The database path holds the control character U+0085 at character 1." + another},
        {"a byte that is not UTF-8", "C:\\\xE9t\xE9.mdb",
         "The database path is not UTF-8 text at character 4." + another},
        {"a cut sequence", "ab\xE2\x82",
         "The database path is not UTF-8 text at character 3." + another},
        {"as long as it may be", std::string(kMaxDatabasePathLength, 'd'), std::nullopt},
        {"longer", std::string(kMaxDatabasePathLength + 1, 'd'),
         "The database path is longer than 600 characters, more than the connection code can "
         "hold." +
             another},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(DatabasePathProblem(p.path), p.problem);
        // A path that Browse chose reaches the build without Apply: the build refuses it.
        GenerationOptions options;
        options.databasePath = p.path;
        const std::optional<Refusal> refusal = BuildRefusal(options);
        EXPECT_EQ(refusal ? std::optional<std::string>(refusal->message) : std::nullopt, p.problem);
    }
}

TEST(Checks, DataOptionProblemsComeInApplysOrder) {
    const std::string noLibrary = "You must select DAO or ADO if you are opening a recordset";
    const std::string noHost = "You must select MSAccess or Visual Basic if you choose ADO or DAO";
    const auto options = [](bool recordset, DataLibrary library, HostKind host) {
        GenerationOptions o;
        o.openRecordset = recordset;
        o.dataLibrary = library;
        o.hostKind = host;
        return o;
    };
    const struct {
        GenerationOptions options;
        std::vector<std::string> problems;
    } cases[] = {
        {options(false, DataLibrary::None, HostKind::None), {}},
        {options(true, DataLibrary::None, HostKind::Access), {noLibrary}},
        {options(true, DataLibrary::ADO, HostKind::None), {noHost}},
        {options(false, DataLibrary::DAO, HostKind::None), {noHost}},
        {options(true, DataLibrary::DAO, HostKind::VisualBasic), {}},
        // A host without a library is never a problem.
        {options(false, DataLibrary::None, HostKind::VisualBasic), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(DataOptionProblems(c.options), c.problems);
}

TEST(Checks, ParametersAreWrittenExactlyWhereApplyLetsThemThrough) {
    // Over every combination of the settings parameters depend on: options Apply accepts
    // get their parameters written, and options a build would write without them are
    // refused (the command line refuses with the first of these messages).
    for (int bits = 0; bits < 2 * 3 * 3 * 2 * 2 * 2; ++bits) {
        GenerationOptions o;
        int rest = bits;
        const auto take = [&rest](int choices) {
            const int value = rest % choices;
            rest /= choices;
            return value;
        };
        o.parameters = take(2) == 0 ? ParameterStyle::DAO : ParameterStyle::ADO;
        o.dataLibrary = static_cast<DataLibrary>(take(3));
        o.hostKind = static_cast<HostKind>(take(3));
        o.connectDatabase = take(2) == 1;
        o.openRecordset = take(2) == 1;
        o.execute = take(2) == 1;
        SCOPED_TRACE(bits);
        const bool accepted = DataOptionProblems(o).empty();
        const ParameterStyle written = EffectiveParameters(o);
        if (accepted) {
            EXPECT_EQ(written, o.parameters);
        }
        if (written == ParameterStyle::None) {
            EXPECT_FALSE(accepted);
        }
        if (!ParameterRefusals(o).empty()) {
            EXPECT_EQ(written, ParameterStyle::None);
        }
    }
}

TEST(Checks, EveryBuildRefusesNamesVbaRejectsThenParametersThatCannotWork) {
    const auto procedure = [](const char* name) {
        return With(GenerationOptions{}, [&](auto& o) {
            o.procedureKind = ProcedureKind::Procedure;
            o.procedureName = name;
        });
    };
    const GenerationOptions daoAlone =
        With(GenerationOptions{}, [](auto& o) { o.parameters = ParameterStyle::DAO; });
    const struct {
        const char* what;
        GenerationOptions options;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"start values", {}, std::nullopt},
        {"procedure Select", procedure("Select"),
         Refusal{*NameRefusal("Select"), FocusTarget::ProcedureName}},
        {"procedure with a blank", procedure("Temp Procedure"),
         Refusal{"No spaces allowed in procedure / function name..", FocusTarget::ProcedureName}},
        {"an empty procedure name is the default", procedure(""), std::nullopt},
        {"SQL variable with a blank",
         With(GenerationOptions{}, [](auto& o) { o.sqlVariable = "my sql"; }),
         Refusal{*NameRefusal("my sql"), FocusTarget::SqlVariable}},
        {"recordset named as the ADO connection",
         With(GenerationOptions{},
              [](auto& o) {
                  o.dataLibrary = DataLibrary::ADO;
                  o.connectDatabase = true;
                  o.openRecordset = true;
                  o.recordsetName = "cn";
              }),
         Refusal{"cn is already the name of the connection. Please choose another name.",
                 FocusTarget::RecordsetName}},
        {"DAO parameters alone", daoAlone,
         Refusal{"You must check Open Recordset or Execute if you use parameters",
                 FocusTarget::Parameters}},
        {"a bad name before unworkable parameters",
         With(daoAlone, [](auto& o) { o.sqlVariable = "Select"; }),
         Refusal{*NameRefusal("Select"), FocusTarget::SqlVariable}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BuildRefusal(c.options), c.refusal);
    }
}

TEST(Checks, FocusTargetsNameTheirControls) {
    EXPECT_EQ(ObjectName(FocusTarget::ProcedureName), "txtProcFunction");
    EXPECT_EQ(ObjectName(FocusTarget::RecordsetName), "txtRecSetName");
    EXPECT_EQ(ObjectName(FocusTarget::SqlVariable), "txtString");
    EXPECT_EQ(ObjectName(FocusTarget::VariableName), "txtVar");
    EXPECT_EQ(ObjectName(FocusTarget::Unchanged), "");
}

// Text that is not Unicode text gets corvane-cli's words wherever it is typed, and every
// box that hands text on is named as the user knows it, never by its object name.
TEST(InvalidText, EveryBoxIsNamedInTheCommandLinesWords) {
    EXPECT_EQ(InvalidUtf16Message("q.sql", "byte offset 6"),
              "invalid UTF-16 in q.sql at byte offset 6: save it as UTF-8 (or UTF-16 with a byte "
              "order mark) and try again");
    EXPECT_EQ(InvalidBoxTextMessage("txtSql", 3),
              "invalid UTF-16 in the SQL box at character 3: save it as UTF-8 (or UTF-16 with a "
              "byte order mark) and try again");
    for (const std::string_view box :
         {"txtSql", "txtVBA", "txtCode", "txtProcFunction", "txtRecSetName", "txtString", "txtVar",
          "txtModuleName", "txtFileName"}) {
        const std::string message = InvalidBoxTextMessage(box, 1);
        EXPECT_EQ(message.find(box), std::string::npos) << message;
        EXPECT_TRUE(message.starts_with("invalid UTF-16 in the ")) << message;
    }
}

}  // namespace
}  // namespace corvane::model
