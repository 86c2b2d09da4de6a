#include "js_values.h"

#include <corvane/wildcards.h>

#include <array>
#include <utility>

namespace corvane::web {
namespace {

template <typename Enum, std::size_t N>
using Words = std::array<std::pair<const char*, Enum>, N>;

constexpr Words<model::WrapperOption, 4> kWrapperOptions{{
    {"Unselected", model::WrapperOption::Unselected},
    {"Exclude", model::WrapperOption::Exclude},
    {"Procedure", model::WrapperOption::Procedure},
    {"Function", model::WrapperOption::Function},
}};
constexpr Words<model::BoxColour, 2> kColours{{
    {"LightGrey", model::BoxColour::LightGrey},
    {"White", model::BoxColour::White},
}};

template <typename Enum, std::size_t N>
bool FromWord(const val& value, const Words<Enum, N>& words, Enum& field) {
    if (!value.isString()) return false;
    const auto word = value.as<std::string>();
    for (const auto& [name, choice] : words) {
        if (word == name) {
            field = choice;
            return true;
        }
    }
    return false;
}

template <typename Enum, std::size_t N>
const char* ToWord(Enum value, const Words<Enum, N>& words) {
    for (const auto& [name, choice] : words) {
        if (choice == value) return name;
    }
    return words[0].first;
}

template <typename Enum, std::size_t N>
std::string WordList(const Words<Enum, N>& words) {
    std::string list;
    for (std::size_t i = 0; i < N; ++i) {
        list += i == 0 ? "" : i + 1 == N ? " or " : ", ";
        list += words[i].first;
    }
    return list;
}

// The settings travel as the script words of their tables (model::SettingWords).
template <typename Enum>
bool FromWord(const val& value, Enum& field) {
    if (!value.isString()) return false;
    const std::optional<Enum> read = model::FromScriptWord<Enum>(value.as<std::string>());
    if (read) field = *read;
    return read.has_value();
}

template <typename Enum>
const char* ToWord(Enum value) {
    return model::WordOf(value).scriptWord.data();
}

template <typename Enum>
std::string WordList() {
    const auto rows = model::SettingWords(Enum{});
    std::string list;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        list += i == 0 ? "" : i + 1 == rows.size() ? " or " : ", ";
        list += rows[i].scriptWord;
    }
    return list;
}

struct BoolField {
    const char* name;
    bool GenerationOptions::*field;
};

constexpr std::array kBoolFields{
    BoolField{"errorChecking", &GenerationOptions::errorChecking},
    BoolField{"lineFeed", &GenerationOptions::lineFeed},
    BoolField{"extraSpace", &GenerationOptions::extraSpace},
    BoolField{"connectDatabase", &GenerationOptions::connectDatabase},
    BoolField{"openRecordset", &GenerationOptions::openRecordset},
    BoolField{"loopRecords", &GenerationOptions::loopRecords},
    BoolField{"addNew", &GenerationOptions::addNew},
    BoolField{"edit", &GenerationOptions::edit},
    BoolField{"execute", &GenerationOptions::execute},
    BoolField{"insertVariables", &GenerationOptions::insertVariables},
    BoolField{"dimVariables", &GenerationOptions::dimVariables},
    BoolField{"chooseVariableNames", &GenerationOptions::chooseVariableNames},
    BoolField{"localeSafe", &GenerationOptions::localeSafe},
    BoolField{"references", &GenerationOptions::references},
};

struct TextField {
    const char* name;
    std::string GenerationOptions::*field;
};

constexpr std::array kTextFields{
    TextField{"procedureName", &GenerationOptions::procedureName},
    TextField{"sqlVariable", &GenerationOptions::sqlVariable},
    TextField{"databasePath", &GenerationOptions::databasePath},
    TextField{"recordsetName", &GenerationOptions::recordsetName},
    TextField{"recordsetType", &GenerationOptions::recordsetType},
    TextField{"moduleName", &GenerationOptions::moduleName},
};

// The wildcard sets' script words are their command-line words ("access", "ansi"),
// listed in quotes.
std::string WildcardsList() {
    std::string list;
    for (const model::SettingWord<Wildcards>& row : model::SettingWords(Wildcards{})) {
        list += (list.empty() ? "\"" : " or \"") + std::string(row.scriptWord) + "\"";
    }
    return list;
}

std::string SetOption(GenerationOptions& options, const std::string& name, const val& value) {
    for (const auto& [fieldName, field] : kBoolFields) {
        if (name != fieldName) continue;
        if (!value.isTrue() && !value.isFalse()) return name + " must be true or false";
        options.*field = value.isTrue();
        return {};
    }
    for (const auto& [fieldName, field] : kTextFields) {
        if (name != fieldName) continue;
        if (!value.isString()) return name + " must be a string";
        options.*field = value.as<std::string>();
        return {};
    }
    if (name == "procedureKind") {
        return FromWord(value, options.procedureKind)
                   ? ""
                   : name + " must be " + WordList<ProcedureKind>();
    }
    if (name == "dataLibrary") {
        return FromWord(value, options.dataLibrary) ? ""
                                                    : name + " must be " + WordList<DataLibrary>();
    }
    if (name == "hostKind") {
        return FromWord(value, options.hostKind) ? "" : name + " must be " + WordList<HostKind>();
    }
    if (name == "parameters") {
        return FromWord(value, options.parameters)
                   ? ""
                   : name + " must be " + WordList<ParameterStyle>();
    }
    if (name == "provider") {
        return FromWord(value, options.provider) ? "" : name + " must be " + WordList<Provider>();
    }
    if (name == "codePage") {
        return FromWord(value, options.codePage) ? "" : name + " must be " + WordList<CodePage>();
    }
    if (name == "wildcards") {
        return FromWord(value, options.wildcards) ? "" : name + " must be " + WildcardsList();
    }
    return "unknown option " + name;
}

val ToJs(const model::TextBoxState& box) {
    val object = val::object();
    object.set("text", box.text);
    object.set("enabled", box.enabled);
    object.set("colour", ToWord(box.colour, kColours));
    return object;
}

model::TextBoxState ReadTextBox(const val& object) {
    model::TextBoxState box;
    box.text = object["text"].as<std::string>();
    box.enabled = object["enabled"].as<bool>();
    FromWord(object["colour"], kColours, box.colour);
    return box;
}

}  // namespace

std::string ReadOptions(const val& object, GenerationOptions& options) {
    if (object.isUndefined() || object.isNull()) return {};
    const val keys = val::global("Object").call<val>("keys", object);
    const auto count = keys["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) {
        const auto name = keys[i].as<std::string>();
        if (auto error = SetOption(options, name, object[name]); !error.empty()) return error;
    }
    return {};
}

val ToJs(const GenerationOptions& options) {
    val object = val::object();
    object.set("procedureKind", ToWord(options.procedureKind));
    object.set("dataLibrary", ToWord(options.dataLibrary));
    object.set("hostKind", ToWord(options.hostKind));
    object.set("parameters", ToWord(options.parameters));
    object.set("provider", ToWord(options.provider));
    object.set("codePage", ToWord(options.codePage));
    object.set("wildcards", WildcardsWord(options.wildcards));
    for (const auto& [name, field] : kBoolFields) object.set(name, options.*field);
    for (const auto& [name, field] : kTextFields) object.set(name, options.*field);
    return object;
}

namespace {

// The options dialog's check boxes, each under the name of its control.
struct FormCheck {
    const char* name;
    bool model::OptionsFormState::*field;
};

constexpr std::array kFormChecks{
    FormCheck{"chkErr", &model::OptionsFormState::chkErr},
    FormCheck{"chkVBCRLF", &model::OptionsFormState::chkVBCRLF},
    FormCheck{"chkConcat", &model::OptionsFormState::chkConcat},
    FormCheck{"chkVarInsert", &model::OptionsFormState::chkVarInsert},
    FormCheck{"chkVarDim", &model::OptionsFormState::chkVarDim},
    FormCheck{"chkVarName", &model::OptionsFormState::chkVarName},
    FormCheck{"chkConnect", &model::OptionsFormState::chkConnect},
    FormCheck{"chkOpenRecordset", &model::OptionsFormState::chkOpenRecordset},
    FormCheck{"chkLoop", &model::OptionsFormState::chkLoop},
    FormCheck{"chkAddNew", &model::OptionsFormState::chkAddNew},
    FormCheck{"chkEdit", &model::OptionsFormState::chkEdit},
    FormCheck{"chkExecute", &model::OptionsFormState::chkExecute},
};

}  // namespace

val ToJs(const model::OptionsFormState& state) {
    val object = val::object();
    object.set("option1", ToWord(state.option1, kWrapperOptions));
    object.set("lblProcFunction", state.lblProcFunction);
    object.set("txtProcFunction", ToJs(state.txtProcFunction));
    object.set("txtString", state.txtString);
    object.set("optDatabase", ToWord(state.optDatabase));
    object.set("optVBAccess", ToWord(state.optVBAccess));
    val list = val::object();
    list.set("entries", ToJs(state.listRecSetType.entries));
    list.set("selected", state.listRecSetType.selected);
    list.set("enabled", state.listRecSetType.enabled);
    object.set("listRecSetType", list);
    object.set("txtRecSetName", ToJs(state.txtRecSetName));
    for (const auto& [name, field] : kFormChecks) object.set(name, state.*field);
    return object;
}

model::OptionsFormState ReadOptionsForm(const val& object) {
    model::OptionsFormState state;
    FromWord(object["option1"], kWrapperOptions, state.option1);
    state.lblProcFunction = object["lblProcFunction"].as<std::string>();
    state.txtProcFunction = ReadTextBox(object["txtProcFunction"]);
    state.txtString = object["txtString"].as<std::string>();
    FromWord(object["optDatabase"], state.optDatabase);
    FromWord(object["optVBAccess"], state.optVBAccess);
    const val list = object["listRecSetType"];
    state.listRecSetType.entries = ReadStrings(list["entries"]);
    state.listRecSetType.selected = list["selected"].as<int>();
    state.listRecSetType.enabled = list["enabled"].as<bool>();
    state.txtRecSetName = ReadTextBox(object["txtRecSetName"]);
    for (const auto& [name, field] : kFormChecks) state.*field = object[name].as<bool>();
    return state;
}

val ToJs(const model::CommittedValues& committed) {
    val object = val::object();
    object.set("procedureName", committed.procedureName);
    object.set("recordsetName", committed.recordsetName);
    object.set("recordsetType", committed.recordsetType);
    object.set("databasePath", committed.databasePath);
    return object;
}

model::CommittedValues ReadCommitted(const val& object) {
    return {object["procedureName"].as<std::string>(), object["recordsetName"].as<std::string>(),
            object["recordsetType"].as<std::string>(), object["databasePath"].as<std::string>()};
}

val ToJs(const model::MoreOptionsFormState& state) {
    val object = val::object();
    object.set("cboParameters", ToWord(state.cboParameters));
    object.set("chkLocaleSafe", state.chkLocaleSafe);
    object.set("chkReferences", state.chkReferences);
    object.set("cboProvider", ToWord(state.cboProvider));
    object.set("cboCodePage", ToWord(state.cboCodePage));
    object.set("txtModuleName", state.txtModuleName);
    object.set("cboWildcards", WildcardsWord(state.cboWildcards));
    return object;
}

model::MoreOptionsFormState ReadMoreOptionsForm(const val& object) {
    model::MoreOptionsFormState state;
    FromWord(object["cboParameters"], state.cboParameters);
    state.chkLocaleSafe = object["chkLocaleSafe"].isTrue();
    state.chkReferences = object["chkReferences"].isTrue();
    FromWord(object["cboProvider"], state.cboProvider);
    FromWord(object["cboCodePage"], state.cboCodePage);
    state.txtModuleName = object["txtModuleName"].as<std::string>();
    FromWord(object["cboWildcards"], state.cboWildcards);
    return state;
}

val ToJs(const model::CodeToSqlFormState& state) {
    val object = val::object();
    object.set("txtCode", state.txtCode);
    object.set("txtSqlOut", state.txtSqlOut);
    object.set("lblStatus", state.lblStatus);
    object.set("errorLine", state.errorLine);
    object.set("errorColumn", state.errorColumn);
    return object;
}

model::CodeToSqlFormState ReadCodeToSqlForm(const val& object) {
    return {object["txtCode"].as<std::string>(), object["txtSqlOut"].as<std::string>(),
            object["lblStatus"].as<std::string>(), object["errorLine"].as<int>(),
            object["errorColumn"].as<int>()};
}

const char* ParameterStyleWord(ParameterStyle style) { return ToWord(style); }
const char* ProviderWord(Provider provider) { return ToWord(provider); }
const char* CodePageWord(CodePage page) { return ToWord(page); }
const char* WildcardsWord(Wildcards wildcards) { return ToWord(wildcards); }

Provider ReadProvider(const val& word) {
    Provider provider = Provider::Jet351;
    FromWord(word, provider);
    return provider;
}

val ToJs(const model::VariableFormState& state) {
    val object = val::object();
    object.set("txtVar", state.txtVar);
    object.set("lblField", state.lblField);
    object.set("selectedType", state.selectedType);
    return object;
}

model::VariableFormState ReadVariableForm(const val& object) {
    return {object["txtVar"].as<std::string>(), object["lblField"].as<std::string>(),
            object["selectedType"].as<int>()};
}

val ToJs(const std::optional<model::Refusal>& refusal) {
    if (!refusal) return val::null();
    val object = val::object();
    object.set("message", refusal->message);
    object.set("focus", FocusName(refusal->focus));
    return object;
}

const char* NextStepName(model::NextStep next) {
    switch (next) {
        case model::NextStep::BuildThenHide:
            return "BuildThenHide";
        case model::NextStep::Hide:
            return "Hide";
        case model::NextStep::AskForDatabaseFile:
            return "AskForDatabaseFile";
        case model::NextStep::Stay:
            break;
    }
    return "Stay";
}

std::string FocusName(model::FocusTarget target) { return std::string(model::ObjectName(target)); }

val ToJs(const std::vector<std::string>& texts) {
    val array = val::array();
    for (const auto& text : texts) array.call<void>("push", text);
    return array;
}

std::vector<std::string> ReadStrings(const val& array) {
    std::vector<std::string> texts;
    const auto count = array["length"].as<unsigned>();
    for (unsigned i = 0; i < count; ++i) texts.push_back(array[i].as<std::string>());
    return texts;
}

}  // namespace corvane::web
