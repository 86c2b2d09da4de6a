// The name checks and the data-access checks, as every front end gets them.
#include <optional>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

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

TEST(Checks, ParametersNeedTheirLibrarysConnectionAndSomethingToRunThem) {
    const std::string daoConnection =
        "You must select DAO with MS Access or Visual Basic if you choose DAO parameters";
    const std::string adoConnection =
        "You must select ADO and Connect Database if you choose ADO parameters";
    const std::string nothingRuns =
        "You must select Open Recordset or Execute if you choose parameters";
    struct Case {
        ParameterStyle style;
        DataLibrary library;
        HostKind host;
        bool connect;
        bool recordset;
        bool execute;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {ParameterStyle::None, DataLibrary::None, HostKind::None, false, false, false, {}},
        {ParameterStyle::DAO, DataLibrary::None, HostKind::None, false, true, false, daoConnection},
        {ParameterStyle::DAO, DataLibrary::ADO, HostKind::Access, true, true, false, daoConnection},
        {ParameterStyle::DAO, DataLibrary::DAO, HostKind::None, true, false, true, daoConnection},
        // DAO's connection code needs only the host: CurrentDb or OpenDatabase.
        {ParameterStyle::DAO, DataLibrary::DAO, HostKind::Access, false, false, true, {}},
        {ParameterStyle::DAO, DataLibrary::DAO, HostKind::VisualBasic, false, true, false, {}},
        {ParameterStyle::DAO, DataLibrary::DAO, HostKind::Access, true, false, false, nothingRuns},
        {ParameterStyle::ADO, DataLibrary::ADO, HostKind::VisualBasic, false, true, false,
         adoConnection},
        {ParameterStyle::ADO, DataLibrary::DAO, HostKind::VisualBasic, true, true, false,
         adoConnection},
        {ParameterStyle::ADO, DataLibrary::ADO, HostKind::None, true, false, true, {}},
        {ParameterStyle::ADO, DataLibrary::ADO, HostKind::Access, true, false, false, nothingRuns},
    };
    for (const Case& c : cases) {
        GenerationOptions o;
        o.parameters = c.style;
        o.dataLibrary = c.library;
        o.hostKind = c.host;
        o.connectDatabase = c.connect;
        o.openRecordset = c.recordset;
        o.execute = c.execute;
        EXPECT_EQ(ParametersProblem(o), c.problem);
        // A build writes the parameters exactly where nothing is refused.
        EXPECT_EQ(EffectiveParameters(o), c.problem ? ParameterStyle::None : c.style);
    }
}

TEST(Checks, FocusTargetsNameTheirControls) {
    EXPECT_EQ(ObjectName(FocusTarget::ProcedureName), "txtProcFunction");
    EXPECT_EQ(ObjectName(FocusTarget::RecordsetName), "txtRecSetName");
    EXPECT_EQ(ObjectName(FocusTarget::SqlVariable), "txtString");
    EXPECT_EQ(ObjectName(FocusTarget::VariableName), "txtVar");
    EXPECT_EQ(ObjectName(FocusTarget::Unchanged), "");
}

}  // namespace
}  // namespace corvane::model
