// The names written into the code: what VBA takes, what a procedure may declare once
// only, and the names a build fills in where none was given.
#include <corvane/code_page.h>
#include <corvane/vba_names.h>

#include <functional>
#include <optional>

#include "test_support.h"

namespace corvane::testing {
namespace {

const std::string kAnother = " Please choose another name.";
const std::string kRule =
    " A name in VBA begins with a letter and holds only letters, digits and _.";

TEST(VbaNames, WhatVbaTakesAsAName) {
    const std::string longest(255, 'x');
    struct Case {
        std::string name;
        std::string refusal;  // empty: accepted
    };
    const Case cases[] = {
        {"sSQL", ""},
        {"Temp_Procedure", ""},
        {"x1", ""},
        {"r_", ""},
        {"Stra\xC3\x9F"
         "e",
         ""},                              // letters outside ASCII are letters
        {"\xE6\x97\xA5\xE4\xBB\x98", ""},  // so are ideographs
        {"Date1", ""},                     // a reserved word inside a longer name
        {"rem_x", ""},
        {longest, ""},
        {"Select", "Select is a word that VBA reserves." + kAnother},
        {"date", "date is a word that VBA reserves." + kAnother},
        {"LOOP", "LOOP is a word that VBA reserves." + kAnother},
        {"Me", "Me is a word that VBA reserves." + kAnother},
        {"Nothing", "Nothing is a word that VBA reserves." + kAnother},
        {"Rem", "Rem is a word that VBA reserves." + kAnother},
        {"VB_Name", "VB_Name is a word that VBA reserves." + kAnother},
        {"1st", "1st does not begin with a letter." + kRule + kAnother},
        {"_x", "_x does not begin with a letter." + kRule + kAnother},
        {"my.var", "my.var holds \".\"." + kRule + kAnother},
        {"q\"1111", "q\"1111 holds \"\"\"." + kRule + kAnother},
        {"Get#11/11/11#", "Get#11/11/11# holds \"#\"." + kRule + kAnother},
        {"Find(1111)", "Find(1111) holds \"(\"." + kRule + kAnother},
        {"My\tProc", "My\tProc holds a tab." + kRule + kAnother},
        {"a b", "a b holds a space." + kRule + kAnother},
        {"s$", "s$ holds \"$\"." + kRule + kAnother},
        {"x\xC2\xA0y", "x\xC2\xA0y holds the character U+00A0." + kRule + kAnother},
        {"x\xE2\x80\xA8y", "x\xE2\x80\xA8y holds the character U+2028." + kRule + kAnother},
        {"\xE2\x82\xAC", "\xE2\x82\xAC does not begin with a letter." + kRule + kAnother},
        {"x\xFF", "x\xFF holds a byte that is no character." + kRule + kAnother},
        {longest + "y", "The name " + std::string(32, 'x') +
                            "... has 256 characters; a name in VBA has at most 255. Please "
                            "choose a shorter name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameRefusal(c.name).value_or(""), c.refusal);
    }
}

TEST(VbaNames, TheReservedWordsOfEachKind) {
    for (const char* word :
         {"Sub",     "End",     "If",    "Dim",       "As",      "String",    "And",       "Or",
          "Not",     "Like",    "Is",    "New",       "Null",    "True",      "False",     "Set",
          "Let",     "Get",     "Each",  "ByVal",     "Xor",     "CStr",      "Len",       "LBound",
          "Variant", "LongPtr", "Empty", "Attribute", "Decimal", "DefLngPtr", "WithEvents"}) {
        EXPECT_TRUE(IsReservedWord(word)) << word;
    }
    for (const char* word : {"sSQL", "rs", "Name", "Value", "Object", "Recordset", ""}) {
        EXPECT_FALSE(IsReservedWord(word)) << word;
    }
}

GenerationOptions Everything() {
    GenerationOptions o;
    o.procedureKind = ProcedureKind::Function;
    o.procedureName = "GetOrders";
    o.errorChecking = true;
    o.dataLibrary = DataLibrary::DAO;
    o.hostKind = HostKind::VisualBasic;
    o.connectDatabase = true;
    o.openRecordset = true;
    o.recordsetName = "rsOrders";
    o.recordsetType = "dbOpenDynaset";
    return o;
}

TEST(VbaNames, TheOptionsNamesDifferFromEachOtherAndFromTheCodesOwn) {
    struct Case {
        const char* what;
        void (*change)(GenerationOptions&);
        std::optional<OptionName> refused;
        std::string message;
    };
    const Case cases[] = {
        {"all different", [](GenerationOptions&) {}, std::nullopt, ""},
        {"procedure reserved", [](GenerationOptions& o) { o.procedureName = "Select"; },
         OptionName::Procedure, "Select is a word that VBA reserves." + kAnother},
        {"SQL variable reserved", [](GenerationOptions& o) { o.sqlVariable = "Date"; },
         OptionName::SqlVariable, "Date is a word that VBA reserves." + kAnother},
        {"empty SQL variable means sSQL", [](GenerationOptions& o) { o.sqlVariable = ""; },
         std::nullopt, ""},
        {"recordset reserved", [](GenerationOptions& o) { o.recordsetName = "Loop"; },
         OptionName::Recordset, "Loop is a word that VBA reserves." + kAnother},
        {"recordset as the SQL variable, in other letters",
         [](GenerationOptions& o) { o.recordsetName = "SSQL"; }, OptionName::Recordset,
         "SSQL is already the name of the SQL string." + kAnother},
        {"SQL variable as the function", [](GenerationOptions& o) { o.sqlVariable = "getorders"; },
         OptionName::SqlVariable, "getorders is already the name of the function." + kAnother},
        {"SQL variable as the database", [](GenerationOptions& o) { o.sqlVariable = "db"; },
         OptionName::SqlVariable, "db is already the name of the database." + kAnother},
        {"recordset as the workspace", [](GenerationOptions& o) { o.recordsetName = "WS"; },
         OptionName::Recordset, "WS is already the name of the workspace." + kAnother},
        {"procedure as the error answer",
         [](GenerationOptions& o) { o.procedureName = "bResponse"; }, OptionName::Procedure,
         "bResponse is already the name of the answer of the error message." + kAnother},
        {"cn is free without ADO", [](GenerationOptions& o) { o.sqlVariable = "cn"; }, std::nullopt,
         ""},
        {"cn taken with ADO",
         [](GenerationOptions& o) {
             o.dataLibrary = DataLibrary::ADO;
             o.recordsetName = "cn";
         },
         OptionName::Recordset, "cn is already the name of the connection." + kAnother},
        {"a recordset name counts only with Open Recordset",
         [](GenerationOptions& o) {
             o.openRecordset = false;
             o.recordsetName = "Loop";
             o.sqlVariable = "rsOrders";
         },
         std::nullopt, ""},
        {"a procedure name counts only with a procedure",
         [](GenerationOptions& o) {
             o.procedureKind = ProcedureKind::None;
             o.procedureName = "End";
         },
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenerationOptions o = Everything();
        c.change(o);
        const auto refusal = OptionNamesRefusal(o);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value())
            << (refusal ? refusal->message : std::string());
        if (refusal) {
            EXPECT_EQ(refusal->name, *c.refused);
            EXPECT_EQ(refusal->message, c.message);
        }
    }
}

TEST(VbaNames, CriteriaVariablesMayNotTakeAnotherNameOfTheProcedure) {
    DeclaredNames declared(Everything());
    declared.AddVariable("sName", "String");
    struct Case {
        const char* name;
        const char* type;
        std::string refusal;
    };
    const Case cases[] = {
        {"dFrom", "Date", ""},
        {"sName", "String", ""},  // the same variable again
        {"SNAME", "String", ""},
        {"sName", "Date", "sName is already the name of a String variable." + kAnother},
        {"sSQL", "String", "sSQL is already the name of the SQL string." + kAnother},
        {"rsorders", "Variant", "rsorders is already the name of the recordset." + kAnother},
        {"GetOrders", "Variant", "GetOrders is already the name of the function." + kAnother},
        {"Date", "Date", "Date is a word that VBA reserves." + kAnother},
        {"1st", "Long", "1st does not begin with a letter." + kRule + kAnother},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(declared.VariableRefusal(c.name, c.type).value_or(""), c.refusal);
    }
}

TEST(VbaNames, EmptyNamesAreFilledInFromTheDialogOrItsDefaults) {
    GenerationOptions o;
    o.openRecordset = true;
    o.dataLibrary = DataLibrary::ADO;
    struct Case {
        const char* what;
        ProcedureKind kind;
        NameDefaults shown;
        std::string procedure;
        std::string recordset;
        std::string cursor;
    };
    const Case cases[] = {
        {"nothing shown", ProcedureKind::Procedure, {}, "Temp_Procedure", "rs", "adOpenDynamic"},
        {"a function", ProcedureKind::Function, {}, "Temp_Function", "rs", "adOpenDynamic"},
        {"what the dialog shows",
         ProcedureKind::Procedure,
         {"MyProc", "rsX", "adOpenKeyset"},
         "MyProc",
         "rsX",
         "adOpenKeyset"},
        {"a shown name VBA would refuse",
         ProcedureKind::Procedure,
         {"Sub", "a b", ""},
         "Temp_Procedure",
         "rs",
         "adOpenDynamic"},
        {"no procedure", ProcedureKind::None, {"MyProc", "", ""}, "", "rs", "adOpenDynamic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        o.procedureKind = c.kind;
        const GenerationOptions filled = WithNamesFilledIn(o, c.shown);
        EXPECT_EQ(filled.procedureName, c.procedure);
        EXPECT_EQ(filled.recordsetName, c.recordset);
        EXPECT_EQ(filled.recordsetType, c.cursor);
    }
    o.procedureName = "Given";
    o.recordsetName = "rsGiven";
    o.recordsetType = "adOpenStatic";
    const GenerationOptions kept = WithNamesFilledIn(o, {"MyProc", "rsX", "adOpenKeyset"});
    EXPECT_EQ(kept.procedureName, "Given");
    EXPECT_EQ(kept.recordsetName, "rsGiven");
    EXPECT_EQ(kept.recordsetType, "adOpenStatic");
}

TEST(VbaNames, ABuildNeverWritesAnEmptyName) {
    GenerationOptions o;
    o.procedureKind = ProcedureKind::Procedure;
    o.openRecordset = true;
    o.dataLibrary = DataLibrary::DAO;
    o.hostKind = HostKind::Access;
    const std::string text = BuildText("SELECT a FROM t", o);
    for (const char* line :
         {"Sub Temp_Procedure\r\n", "    Dim rs as Recordset\r\n",
          "    Set rs= db.OpenRecordset(sSQL,dbOpenDynaset)\r\n", "    Set rs = Nothing\r\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

}  // namespace
}  // namespace corvane::testing

namespace corvane::testing {
namespace {

TEST(VbaNames, NamesMustFitTheCodePage) {
    // Łódź: Ł is in 1250 only, ó in both, ź in 1250 only; ß is in 1250 and 1252.
    const std::string lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";
    const std::string strasse =
        "Stra\xC3\x9F"
        "e";
    const std::string lodzIn1252 =
        lodz +
        " holds \"\xC5\x81\" (U+0141), which code page 1252 cannot hold: the VBA editor "
        "would show it as ?." +
        kAnother;
    const std::string strasseInAscii =
        strasse +
        " holds \"\xC3\x9F\" (U+00DF), which ASCII cannot hold: the VBA editor would show it "
        "as ?." +
        kAnother;
    struct Case {
        const char* what;
        CodePage page;
        std::function<void(GenerationOptions&)> change;
        std::optional<OptionName> refused;
        std::string message;
    };
    const Case cases[] = {
        {"the procedure", CodePage::Windows1252, [&](auto& o) { o.procedureName = lodz; },
         OptionName::Procedure, lodzIn1252},
        {"the SQL variable", CodePage::Ascii, [&](auto& o) { o.sqlVariable = strasse; },
         OptionName::SqlVariable, strasseInAscii},
        {"the recordset", CodePage::Windows1252, [&](auto& o) { o.recordsetName = lodz; },
         OptionName::Recordset, lodzIn1252},
        {"a page that holds them", CodePage::Windows1250,
         [&](auto& o) {
             o.procedureName = lodz;
             o.sqlVariable = strasse;
         },
         std::nullopt, ""},
        {"no code page sets no limit", CodePage::None, [&](auto& o) { o.procedureName = lodz; },
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GenerationOptions o;
        o.procedureKind = ProcedureKind::Procedure;
        o.procedureName = "P";
        o.openRecordset = true;
        o.dataLibrary = DataLibrary::DAO;
        o.recordsetName = "rs";
        o.codePage = c.page;
        c.change(o);
        const auto refusal = OptionNamesRefusal(o);
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->name, *c.refused);
            EXPECT_EQ(refusal->message, c.message);
        }
        // A criteria variable is held to the page alike.
        const std::string luk = "\xC5\x81uk";
        const std::string lukRefusal =
            c.page == CodePage::None || c.page == CodePage::Windows1250
                ? ""
                : luk + " holds \"\xC5\x81\" (U+0141), which " + CodePageDescription(c.page) +
                      " cannot hold: the VBA editor would show it as ?." + kAnother;
        EXPECT_EQ(DeclaredNames(o).VariableRefusal(luk, "String").value_or(""), lukRefusal);
    }
}

}  // namespace
}  // namespace corvane::testing
