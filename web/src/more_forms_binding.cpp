// The More Options window's lists, Save as Module and the Code to SQL window for the page,
// straight from the rules model, every state passed as a plain object as in
// forms_binding.cpp; and the two scripting calls toSql and module.
#include <corvane/extract_sql.h>
#include <emscripten/bind.h>

#include <cstdint>

#include "js_values.h"

namespace corvane::web {
namespace {

namespace m = model;

template <class Value>
val ChoicesToJs(const std::vector<m::Choice<Value>>& choices, const char* (*word)(Value)) {
    val list = val::array();
    for (const m::Choice<Value>& choice : choices) {
        val entry = val::object();
        entry.set("value", word(choice.value));
        entry.set("caption", choice.caption);
        list.call<void>("push", entry);
    }
    return list;
}

// The entries of the window's four lists, under the lists' object names, and what the
// empty module name box stands for.
val MoreOptionsChoices() {
    val choices = val::object();
    choices.set("cboParameters", ChoicesToJs(m::ParameterChoices(), &ParameterStyleWord));
    choices.set("cboProvider", ChoicesToJs(m::ProviderChoices(), &ProviderWord));
    choices.set("cboCodePage", ChoicesToJs(m::CodePageChoiceList(), &CodePageWord));
    choices.set("cboWildcards", ChoicesToJs(m::WildcardsChoiceList(), &WildcardsWord));
    choices.set("defaultModuleName", std::string(m::kDefaultModuleName));
    return choices;
}

val Bytes(const std::string& bytes) {
    // A copy: the view would point into memory the next call may reuse.
    const val view = val(emscripten::typed_memory_view(
        bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
    return view.call<val>("slice");
}

// Save as Module's plan for `code` with every setting of a build (GenerationOptions
// fields): {refusal} when there is nothing to save, else {bytes, suggestedName}.
val PlanModuleSave(const std::string& code, const val& optionsIn) {
    GenerationOptions options;
    val result = val::object();
    if (std::string error = ReadOptions(optionsIn, options); !error.empty()) {
        result.set("refusal", error);
        return result;
    }
    const m::ModuleSavePlan plan = m::PlanModuleSave(code, options);
    result.set("refusal", plan.refusal ? val(*plan.refusal) : val::null());
    result.set("bytes", Bytes(plan.bytes));
    result.set("suggestedName", plan.suggestedName);
    return result;
}

val CodeToSqlStart() { return ToJs(m::CodeToSqlStartState()); }
val CodeToSqlConvert(const val& state) { return ToJs(m::PressConvert(ReadCodeToSqlForm(state))); }

// The Rewrite button with the page's options (GenerationOptions fields).
val CodeToSqlRewrite(const val& state, const val& optionsIn) {
    GenerationOptions options;
    m::CodeToSqlFormState form = ReadCodeToSqlForm(state);
    if (std::string error = ReadOptions(optionsIn, options); !error.empty()) {
        form.lblStatus = error;
        return ToJs(form);
    }
    return ToJs(m::PressRewrite(std::move(form), options));
}

// corvane.toSql(code): {ok, sql, message, line, column}.
val ToSql(const std::string& code) {
    const ExtractedSql extracted = ExtractSql(code);
    val result = val::object();
    result.set("ok", extracted.ok);
    result.set("sql", extracted.sql);
    result.set("message", extracted.error);
    // Numbers in JavaScript: exact up to 2^53, far past any text's lines.
    result.set("line", static_cast<double>(extracted.line));
    result.set("column", static_cast<double>(extracted.column));
    return result;
}

}  // namespace
}  // namespace corvane::web

EMSCRIPTEN_BINDINGS(corvane_more_forms) {
    using namespace corvane::web;
    emscripten::function("moreOptionsChoices", &MoreOptionsChoices);
    emscripten::function("planModuleSave", &PlanModuleSave);
    emscripten::function("codeToSqlStart", &CodeToSqlStart);
    emscripten::function("codeToSqlConvert", &CodeToSqlConvert);
    emscripten::function("codeToSqlRewrite", &CodeToSqlRewrite);
    emscripten::function("toSql", &ToSql);
}
