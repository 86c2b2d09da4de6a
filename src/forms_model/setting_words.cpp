/*
 * Holds the words for the values of each setting and hands them out through SettingWords, whose
 * overloads pick the table by argument type and ignore the argument's value. The fixed tables are
 * returned as they stand. Code pages are the exception: their rows are put together at the first
 * call from the captions here and the generator's own list and names.
 */
#include <corvane/code_page.h>
#include <corvane/forms_model/setting_words.h>

#include <array>

namespace corvane::model {

namespace {

// The size is written out in each table. A row too many does not compile, but a size larger than
// the rows leaves a blank row at the end.
constexpr std::array<SettingWord<ProcedureKind>, 3> kProcedureKinds = {{
    {ProcedureKind::None, "", "None", ""},
    {ProcedureKind::Procedure, "", "Procedure", ""},
    {ProcedureKind::Function, "", "Function", ""},
}};

constexpr std::array<SettingWord<DataLibrary>, 3> kLibraries = {{
    {DataLibrary::None, "", "None", ""},
    {DataLibrary::ADO, "ado", "ADO", ""},
    {DataLibrary::DAO, "dao", "DAO", ""},
}};

constexpr std::array<SettingWord<HostKind>, 3> kHosts = {{
    {HostKind::None, "", "None", ""},
    {HostKind::VisualBasic, "vb", "VisualBasic", ""},
    {HostKind::Access, "access", "Access", ""},
}};

// ChoicesOf copies the rows in order, so this order is also the order of the parameter list in the
// More Options window. The same holds for the provider and wildcard tables.
constexpr std::array<SettingWord<ParameterStyle>, 3> kParameterStyles = {{
    {ParameterStyle::None, "none", "None", "None (values joined into the SQL)"},
    {ParameterStyle::DAO, "dao", "DAO", "DAO QueryDef parameters"},
    {ParameterStyle::ADO, "ado", "ADO", "ADO Command parameters"},
}};

// A provider missing here would not be offered in the More Options window, as its list comes from
// these rows alone.
constexpr std::array<SettingWord<Provider>, 4> kProviders = {{
    {Provider::Jet351, "jet351", "Jet351", "Jet 3.51"},
    {Provider::Jet4, "jet4", "Jet4", "Jet 4.0"},
    {Provider::Ace12, "ace12", "Ace12", "ACE 12.0"},
    {Provider::Ace16, "ace16", "Ace16", "ACE 16.0"},
}};

// The command line names a code page as the generator's messages do ("1252"), so that
// word is the generator's.
constexpr std::array<SettingWord<CodePage>, 11> kCodePageLooks = {{
    {CodePage::None, "", "None", "None (any character)"},
    {CodePage::Ascii, "", "Ascii", "ASCII"},
    {CodePage::Windows1250, "", "Windows1250", "1250 Central European"},
    {CodePage::Windows1251, "", "Windows1251", "1251 Cyrillic"},
    {CodePage::Windows1252, "", "Windows1252", "1252 Western European"},
    {CodePage::Windows1253, "", "Windows1253", "1253 Greek"},
    {CodePage::Windows1254, "", "Windows1254", "1254 Turkish"},
    {CodePage::Windows1255, "", "Windows1255", "1255 Hebrew"},
    {CodePage::Windows1256, "", "Windows1256", "1256 Arabic"},
    {CodePage::Windows1257, "", "Windows1257", "1257 Baltic"},
    {CodePage::Windows1258, "", "Windows1258", "1258 Vietnamese"},
}};

// The captions name the wildcard characters themselves, so that the two styles can be told apart
// in the list.
constexpr std::array<SettingWord<Wildcards>, 2> kWildcards = {{
    {Wildcards::Access, "access", "access", "Access (* ? #)"},
    {Wildcards::Ansi, "ansi", "ansi", "ANSI (% _)"},
}};

}  // namespace

// The span refers to a table with static storage, so callers may keep it for the life of the
// program. The same is true of the other overloads.
std::span<const SettingWord<ProcedureKind>> SettingWords(ProcedureKind) { return kProcedureKinds; }
std::span<const SettingWord<DataLibrary>> SettingWords(DataLibrary) { return kLibraries; }
std::span<const SettingWord<HostKind>> SettingWords(HostKind) { return kHosts; }
std::span<const SettingWord<ParameterStyle>> SettingWords(ParameterStyle) {
    return kParameterStyles;
}
std::span<const SettingWord<Provider>> SettingWords(Provider) { return kProviders; }
std::span<const SettingWord<Wildcards>> SettingWords(Wildcards) { return kWildcards; }

std::span<const SettingWord<CodePage>> SettingWords(CodePage) {
    // Built once, at the first call, and const afterwards, so the spans handed out stay valid. The
    // language makes this initialisation run once even if several threads arrive together.
    static const std::vector<SettingWord<CodePage>> rows = [] {
        std::vector<SettingWord<CodePage>> all;
        // The outer loop makes the generator's list decide which pages appear and in what order. A
        // page needs an entry in both places: one without a row in kCodePageLooks is skipped
        // silently, and a row whose page the generator does not list is never used.
        for (CodePage page : CodePageChoices()) {
            // Taken by value, because the table is constant and the word is filled in on the copy.
            for (SettingWord<CodePage> look : kCodePageLooks) {
                if (look.value != page) continue;
                // For Windows1252 the copy keeps the caption "1252 Western European" and takes its
                // command line word from CodePageName, so the two cannot disagree about it.
                look.cliWord = CodePageName(page);
                all.push_back(look);
            }
        }
        return all;
    }();
    return rows;
}

}  // namespace corvane::model
