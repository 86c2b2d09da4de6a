// The More Options window: its start state reads as today's settings, its settings are
// live in every build, Apply's checks (module name, parameters with the options
// dialog's settings) and the options dialog's Apply refusing parameters that cannot
// work; Browse's filter by provider.
#include <corvane/module_file.h>
#include <corvane/providers.h>
#include <corvane/vba_names.h>

#include "forms_model_test_support.h"

namespace corvane::model {
namespace {

using testing::Shown;
using testing::With;

// The options dialog's settings with a statement and a library's connection code.
GenerationOptions Connected(DataLibrary library, bool recordset, bool execute) {
    GenerationOptions options;
    options.dataLibrary = library;
    options.hostKind = HostKind::Access;
    options.connectDatabase = true;
    options.openRecordset = recordset;
    options.execute = execute;
    return options;
}

const std::string kJet351CannotOpenAccdb =
    "The provider Jet 3.51 cannot open an .accdb database: choose ACE 12.0 or ACE 16.0 in More "
    "Options, or an .mdb file";

GenerationOptions AccdbConnection(DataLibrary library) {
    GenerationOptions options = Connected(library, true, false);
    options.databasePath = "C:\\Data\\Orders.accdb";
    return options;
}

MoreOptionsFormState WithParameters(ParameterStyle style) {
    return With(MoreOptionsStartState(), [&](auto& s) { s.cboParameters = style; });
}

TEST(MoreOptions, TheStartStateLeavesEveryBuildAsToday) {
    Session session;
    EXPECT_EQ(session.ReadOptions(), GenerationOptions{});
    const GenerationOptions read = session.ReadOptions();
    EXPECT_EQ(read.parameters, ParameterStyle::None);
    EXPECT_FALSE(read.localeSafe);
    EXPECT_EQ(read.provider, Provider::Jet351);
    EXPECT_EQ(read.codePage, CodePage::None);
    EXPECT_EQ(read.wildcards, Wildcards::Access);
    EXPECT_FALSE(read.references);
    // Reading does not create the window.
    EXPECT_EQ(session.ReadOptions(), read);
}

TEST(MoreOptions, EverySettingIsReadLiveWithoutApplyAndTheCloseBoxForgetsThem) {
    Session session;
    MoreOptionsFormState& form = session.moreOptionsForm();
    form.cboParameters = ParameterStyle::ADO;
    form.chkLocaleSafe = true;
    form.cboProvider = Provider::Ace16;
    form.cboCodePage = CodePage::Windows1250;
    form.txtModuleName = "Orders";
    form.cboWildcards = Wildcards::Ansi;
    form.chkReferences = true;
    const GenerationOptions read = session.ReadOptions();
    EXPECT_EQ(read.parameters, ParameterStyle::ADO);
    EXPECT_TRUE(read.localeSafe);
    EXPECT_EQ(read.provider, Provider::Ace16);
    EXPECT_EQ(read.codePage, CodePage::Windows1250);
    EXPECT_EQ(read.moduleName, "Orders");
    EXPECT_EQ(read.wildcards, Wildcards::Ansi);
    EXPECT_TRUE(read.references);
    // The options dialog's settings are untouched by them.
    EXPECT_EQ(With(read, [](auto& o) { o = WithMoreOptions(o, MoreOptionsStartState()); }),
              GenerationOptions{});

    session.CloseMoreOptionsForm();
    EXPECT_EQ(session.moreOptionsForm(), MoreOptionsStartState());
    EXPECT_EQ(session.ReadOptions().parameters, ParameterStyle::None);
}

TEST(MoreOptions, ListsOfferEveryChoiceWithTheStartValueFirst) {
    const auto parameters = ParameterChoices();
    ASSERT_EQ(parameters.size(), 3u);
    EXPECT_EQ(parameters[0].value, ParameterStyle::None);
    EXPECT_EQ(parameters[1].value, ParameterStyle::DAO);
    EXPECT_EQ(parameters[2].value, ParameterStyle::ADO);
    const auto providers = ProviderChoices();
    ASSERT_EQ(providers.size(), 4u);
    EXPECT_EQ(providers[0].value, Provider::Jet351);
    EXPECT_EQ(providers[0].caption, "Jet 3.51");
    EXPECT_EQ(providers[3].caption, "ACE 16.0");
    const auto wildcards = WildcardsChoiceList();
    ASSERT_EQ(wildcards.size(), 2u);
    EXPECT_EQ(wildcards[0].value, Wildcards::Access);
    EXPECT_EQ(wildcards[0].caption, "Access (* ? #)");
    EXPECT_EQ(wildcards[1].value, Wildcards::Ansi);
    EXPECT_EQ(wildcards[1].caption, "ANSI (% _)");
    const auto pages = CodePageChoiceList();
    ASSERT_EQ(pages.size(), 11u);
    EXPECT_EQ(pages[0].value, CodePage::None);
    EXPECT_EQ(pages[1].caption, "ASCII");
    EXPECT_EQ(pages[4].caption, "1252 Western European");
    EXPECT_EQ(pages[10].value, CodePage::Windows1258);
}

// Each setting's one table: every value once, the command line's and the scripts' words.
template <class Value>
void ExpectOneRowPerValue(std::initializer_list<Value> values) {
    const auto rows = SettingWords(Value{});
    ASSERT_EQ(rows.size(), values.size());
    std::size_t i = 0;
    for (Value value : values) {
        EXPECT_EQ(rows[i].value, value);
        EXPECT_EQ(&WordOf(value), &rows[i]);
        EXPECT_EQ(FromScriptWord<Value>(rows[i].scriptWord), value);
        if (!rows[i].cliWord.empty()) {
            EXPECT_EQ(FromCliWord<Value>(rows[i].cliWord), value);
        }
        ++i;
    }
}

TEST(MoreOptions, EverySettingHasOneTableOfWords) {
    ExpectOneRowPerValue({ProcedureKind::None, ProcedureKind::Procedure, ProcedureKind::Function});
    ExpectOneRowPerValue({DataLibrary::None, DataLibrary::ADO, DataLibrary::DAO});
    ExpectOneRowPerValue({HostKind::None, HostKind::VisualBasic, HostKind::Access});
    ExpectOneRowPerValue({ParameterStyle::None, ParameterStyle::DAO, ParameterStyle::ADO});
    ExpectOneRowPerValue({Provider::Jet351, Provider::Jet4, Provider::Ace12, Provider::Ace16});
    ExpectOneRowPerValue({Wildcards::Access, Wildcards::Ansi});
    ExpectOneRowPerValue({CodePage::None, CodePage::Ascii, CodePage::Windows1250,
                          CodePage::Windows1251, CodePage::Windows1252, CodePage::Windows1253,
                          CodePage::Windows1254, CodePage::Windows1255, CodePage::Windows1256,
                          CodePage::Windows1257, CodePage::Windows1258});
    EXPECT_EQ(FromCliWord<CodePage>("1252"), CodePage::Windows1252);
    EXPECT_EQ(FromCliWord<DataLibrary>("ADO", true), DataLibrary::ADO) << "folded when asked";
    for (const char* unknown : {"", "jet", "JET4", "ace", "Microsoft.ACE.OLEDB.12.0"}) {
        EXPECT_EQ(FromCliWord<Provider>(unknown), std::nullopt) << unknown;
    }
    EXPECT_EQ(FromCliWord<Wildcards>("ANSI"), std::nullopt);
    EXPECT_EQ(FromCliWord<DataLibrary>(""), std::nullopt) << "None has no word";
}

TEST(MoreOptions, BrowseOffersAccdbFilesOnlyWithAce) {
    EXPECT_EQ(DatabaseFileFilter(Provider::Jet351), kDatabaseFileFilter);
    EXPECT_EQ(DatabaseFileFilter(Provider::Jet4), "Database Files (*.mdb)|*.mdb");
    EXPECT_EQ(DatabaseFileFilter(Provider::Ace12), "Database Files (*.mdb;*.accdb)|*.mdb;*.accdb");
    EXPECT_EQ(DatabaseFileFilter(Provider::Ace16), "Database Files (*.mdb;*.accdb)|*.mdb;*.accdb");
}

constexpr const char* kNeedsStatement =
    "You must check Open Recordset or Execute if you use parameters";
constexpr const char* kDaoNeedsConnection =
    "You must select DAO and check Connect Database if you use DAO parameters";
constexpr const char* kNeedsHost =
    "You must select MSAccess or Visual Basic if you choose ADO or DAO";
constexpr const char* kAdoNeedsConnection =
    "You must select ADO and check Connect Database if you use ADO parameters";

TEST(MoreOptions, ParametersNeedAStatementAndTheirLibrarysConnection) {
    const struct {
        const char* what;
        ParameterStyle style;
        GenerationOptions others;
        std::vector<std::string> problems;
    } cases[] = {
        {"no parameters, nothing else", ParameterStyle::None, {}, {}},
        {"DAO recordset", ParameterStyle::DAO, Connected(DataLibrary::DAO, true, false), {}},
        {"DAO execute", ParameterStyle::DAO, Connected(DataLibrary::DAO, false, true), {}},
        {"ADO recordset", ParameterStyle::ADO, Connected(DataLibrary::ADO, true, false), {}},
        {"ADO execute", ParameterStyle::ADO, Connected(DataLibrary::ADO, false, true), {}},
        {"DAO, nothing else",
         ParameterStyle::DAO,
         {},
         {kNeedsStatement, kDaoNeedsConnection, kNeedsHost}},
        // The connection code is written only for a host, ADO's as DAO's.
        {"ADO, no host",
         ParameterStyle::ADO,
         With(Connected(DataLibrary::ADO, true, false),
              [](auto& o) { o.hostKind = HostKind::None; }),
         {kNeedsHost}},
        {"DAO, no host",
         ParameterStyle::DAO,
         With(Connected(DataLibrary::DAO, false, true),
              [](auto& o) { o.hostKind = HostKind::None; }),
         {kNeedsHost}},
        {"ADO, no statement",
         ParameterStyle::ADO,
         Connected(DataLibrary::ADO, false, false),
         {kNeedsStatement}},
        {"DAO on an ADO connection",
         ParameterStyle::DAO,
         Connected(DataLibrary::ADO, true, false),
         {kDaoNeedsConnection}},
        {"ADO on a DAO connection",
         ParameterStyle::ADO,
         Connected(DataLibrary::DAO, false, true),
         {kAdoNeedsConnection}},
        {"ADO without Connect Database",
         ParameterStyle::ADO,
         With(Connected(DataLibrary::ADO, true, false), [](auto& o) { o.connectDatabase = false; }),
         {kAdoNeedsConnection}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GenerationOptions options = With(c.others, [&](auto& o) { o.parameters = c.style; });
        std::vector<std::string> messages;
        for (const Refusal& refusal : ParameterRefusals(options)) {
            EXPECT_EQ(refusal.focus, FocusTarget::Parameters);
            messages.push_back(refusal.message);
        }
        EXPECT_EQ(messages, c.problems);
        // The command line reports them after the options dialog's own, each once.
        EXPECT_EQ(DataOptionProblems(options), c.problems);
        // Every build refuses with the first; the generator writes them exactly when none.
        const std::optional<Refusal> refused = BuildRefusal(WithNamesFilledIn(options));
        EXPECT_EQ(refused ? refused->message : "", c.problems.empty() ? "" : c.problems.front());
        EXPECT_EQ(EffectiveParameters(options),
                  c.problems.empty() ? c.style : ParameterStyle::None);
    }
    const GenerationOptions both = With(GenerationOptions{}, [](auto& o) {
        o.openRecordset = true;
        o.parameters = ParameterStyle::DAO;
    });
    EXPECT_EQ(DataOptionProblems(both),
              (std::vector<std::string>{"You must select DAO or ADO if you are opening a recordset",
                                        kDaoNeedsConnection, kNeedsHost}));
}

TEST(MoreOptions, ApplyRefusesABadModuleNameFirstThenParametersThatCannotWork) {
    const struct {
        const char* what;
        MoreOptionsFormState state;
        GenerationOptions others;
        std::optional<Refusal> refusal;
    } cases[] = {
        {"start state: an empty name means Module1", MoreOptionsStartState(), {}, std::nullopt},
        {"reserved word",
         With(MoreOptionsStartState(), [](auto& s) { s.txtModuleName = "Select"; }),
         {},
         Refusal{*NameRefusal("Select"), FocusTarget::ModuleName}},
        {"digit first",
         With(MoreOptionsStartState(), [](auto& s) { s.txtModuleName = "1Orders"; }),
         {},
         Refusal{std::string(kModuleNameNotAName), FocusTarget::ModuleName}},
        {"32 characters",
         With(MoreOptionsStartState(), [](auto& s) { s.txtModuleName = std::string(32, 'M'); }),
         {},
         Refusal{std::string(kModuleNameTooLong), FocusTarget::ModuleName}},
        {"bad name and unworkable parameters",
         With(WithParameters(ParameterStyle::DAO), [](auto& s) { s.txtModuleName = "a b"; }),
         {},
         Refusal{std::string(kModuleNameNotAName), FocusTarget::ModuleName}},
        {"parameters, no statement",
         WithParameters(ParameterStyle::DAO),
         {},
         Refusal{kNeedsStatement, FocusTarget::Parameters}},
        {"ADO parameters on DAO", WithParameters(ParameterStyle::ADO),
         Connected(DataLibrary::DAO, true, false),
         Refusal{kAdoNeedsConnection, FocusTarget::Parameters}},
        {"ADO parameters on ADO", WithParameters(ParameterStyle::ADO),
         Connected(DataLibrary::ADO, true, false), std::nullopt},
        {"an .accdb file with Jet", MoreOptionsStartState(), AccdbConnection(DataLibrary::ADO),
         Refusal{kJet351CannotOpenAccdb, FocusTarget::Provider}},
        {"an .accdb file with ACE",
         With(MoreOptionsStartState(), [](auto& s) { s.cboProvider = Provider::Ace12; }),
         AccdbConnection(DataLibrary::ADO), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MoreOptionsOutcome applied =
            PressMoreOptionsButton(c.state, c.others, MoreOptionsButton::Apply);
        EXPECT_EQ(applied.refusal, c.refusal);
        EXPECT_EQ(applied.next, c.refusal ? NextStep::Stay : NextStep::BuildThenHide);
        EXPECT_EQ(applied.state, c.state);
        // Cancel checks nothing.
        const MoreOptionsOutcome cancelled =
            PressMoreOptionsButton(c.state, c.others, MoreOptionsButton::Cancel);
        EXPECT_EQ(cancelled.refusal, std::nullopt);
        EXPECT_EQ(cancelled.next, NextStep::Hide);
        EXPECT_EQ(cancelled.state, c.state);
    }
}

// Jet reads .mdb files only: where the ADO connection names one, an .accdb file needs ACE.
TEST(MoreOptions, AJetProviderCannotOpenAnAccdbFile) {
    struct Case {
        const char* what;
        DataLibrary library;
        bool connect;
        const char* path;
        Provider provider;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"Jet 3.51", DataLibrary::ADO, true, "C:\\Orders.accdb", Provider::Jet351, true},
        {"Jet 4.0, capitals", DataLibrary::ADO, true, "C:\\ORDERS.ACCDB", Provider::Jet4, true},
        {"ACE 12.0", DataLibrary::ADO, true, "C:\\Orders.accdb", Provider::Ace12, false},
        {"ACE 16.0", DataLibrary::ADO, true, "C:\\Orders.accdb", Provider::Ace16, false},
        {"an .mdb file", DataLibrary::ADO, true, "C:\\Orders.mdb", Provider::Jet351, false},
        {"accdb inside the name", DataLibrary::ADO, true, "C:\\x.accdb.mdb", Provider::Jet4, false},
        {"just the ending", DataLibrary::ADO, true, ".accdb", Provider::Jet351, true},
        {"no connection code", DataLibrary::ADO, false, "C:\\Orders.accdb", Provider::Jet4, false},
        {"DAO opens it itself", DataLibrary::DAO, true, "C:\\Orders.accdb", Provider::Jet4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenerationOptions options = Connected(c.library, true, false);
        options.connectDatabase = c.connect;
        options.databasePath = c.path;
        options.provider = c.provider;
        const std::string problem = ProviderFileProblem(options);
        EXPECT_EQ(!problem.empty(), c.refused) << problem;
        if (c.refused) {
            EXPECT_NE(problem.find(WordOf(c.provider).caption), std::string::npos);
            EXPECT_NE(problem.find("ACE 12.0 or ACE 16.0"), std::string::npos);
            // The options dialog's Apply reports it with its other data checks.
            EXPECT_EQ(DataOptionProblems(options), std::vector<std::string>{problem});
        }
        // Every build refuses it, with the focus on the provider's list.
        EXPECT_EQ(BuildRefusal(WithNamesFilledIn(options)),
                  c.refused ? std::optional<Refusal>(Refusal{problem, FocusTarget::Provider})
                            : std::nullopt);
    }
    EXPECT_EQ(ProviderFileProblem(AccdbConnection(DataLibrary::ADO)), kJet351CannotOpenAccdb);

    // The options dialog's Apply weighs the provider with the file Browse chose.
    OptionsFormState ado = testing::OpenRecordset(DataLibrary::ADO);
    ado.optVBAccess = HostKind::VisualBasic;
    ado.chkConnect = true;
    CommittedValues chosen;
    chosen.databasePath = "C:\\Data\\Orders.accdb";
    const ButtonOutcome refused = PressButton(ado, chosen, OptionsButton::Apply,
                                              ParameterStyle::None, CodePage::None, Provider::Jet4);
    EXPECT_EQ(refused.next, NextStep::Stay);
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->message.rfind("The provider Jet 4.0 cannot open", 0), 0u);
    EXPECT_EQ(refused.state, ado);
    EXPECT_EQ(PressButton(ado, chosen, OptionsButton::Apply, ParameterStyle::None, CodePage::None,
                          Provider::Ace16)
                  .next,
              NextStep::BuildThenHide);
}

TEST(MoreOptions, TheOptionsDialogsApplyRefusesParametersThatCannotWork) {
    // A DAO recordset opened on the DAO connection takes DAO parameters, not ADO ones.
    OptionsFormState dao = testing::OpenRecordset(DataLibrary::DAO);
    dao.optVBAccess = HostKind::Access;
    dao.chkConnect = true;
    EXPECT_EQ(PressButton(dao, {}, OptionsButton::Apply, ParameterStyle::DAO, CodePage::None,
                          Provider::Jet351)
                  .next,
              NextStep::BuildThenHide);
    const ButtonOutcome ado = PressButton(dao, {}, OptionsButton::Apply, ParameterStyle::ADO,
                                          CodePage::None, Provider::Jet351);
    EXPECT_EQ(ado.next, NextStep::Stay);
    EXPECT_EQ(ado.refusal, (Refusal{kAdoNeedsConnection, FocusTarget::Unchanged}));
    EXPECT_EQ(ado.state, dao);

    // Without a statement Apply would clear the library silently; with parameters it
    // refuses instead, and keeps the library the user chose.
    OptionsFormState bare = ClickLibraryOption(Shown(), DataLibrary::ADO).state;
    bare.optVBAccess = HostKind::VisualBasic;
    bare.chkConnect = true;
    const ButtonOutcome refused = PressButton(bare, {}, OptionsButton::Apply, ParameterStyle::ADO,
                                              CodePage::None, Provider::Jet351);
    EXPECT_EQ(refused.refusal, (Refusal{kNeedsStatement, FocusTarget::Unchanged}));
    EXPECT_EQ(refused.state, bare);
    EXPECT_EQ(PressButton(bare, {}, OptionsButton::Apply, ParameterStyle::None, CodePage::None,
                          Provider::Jet351)
                  .state.optDatabase,
              DataLibrary::None);
}

}  // namespace
}  // namespace corvane::model
