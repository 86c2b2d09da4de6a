#include <corvane/extract_sql.h>
#include <corvane/forms_model/code_to_sql_form.h>
#include <corvane/rewrite_code.h>

#include <cstdint>
#include <limits>

namespace corvane::model {

namespace {

std::string Counted(int count, const std::string& one, const std::string& many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "2 statements rewritten with 5 parameters; 1 left as it was: line 14".
std::string RewriteSummary(const RewrittenCode& rewritten, ParameterStyle style) {
    std::string summary;
    if (rewritten.statementsRewritten == 0) {
        summary = rewritten.left.empty() ? "No statement to rewrite" : "No statement rewritten";
    } else {
        summary = Counted(rewritten.statementsRewritten, "statement", "statements") +
                  " rewritten with " +
                  (style == ParameterStyle::None
                       ? Counted(rewritten.parametersWritten, "value", "values")
                       : Counted(rewritten.parametersWritten, "parameter", "parameters"));
    }
    if (rewritten.left.empty()) return summary;
    const std::size_t left = rewritten.left.size();
    summary += "; " + std::to_string(left) +
               (left == 1 ? " left as it was: line " : " left as they were: lines ");
    for (std::size_t i = 0; i < left; ++i) {
        summary += (i > 0 ? ", " : "") + std::to_string(rewritten.left[i].line);
    }
    return summary;
}

int ShownPlace(std::int64_t place) {
    return place > std::numeric_limits<int>::max() ? 0 : static_cast<int>(place);
}

}  // namespace

CodeToSqlFormState CodeToSqlStartState() {
    CodeToSqlFormState state;
    state.lblStatus = kCodeToSqlPrompt;
    return state;
}

CodeToSqlFormState PressConvert(CodeToSqlFormState state) {
    ExtractedSql extracted = ExtractSql(state.txtCode);
    if (!extracted.ok) {
        state.txtSqlOut.clear();
        // The error starts with its place: "line 3, column 12: ...", unless memory ran out.
        state.lblStatus = extracted.outOfMemory ? extracted.error : "Error at " + extracted.error;
        // A text box holds far fewer lines than 2^31: a place past that is not shown.
        state.errorLine = ShownPlace(extracted.line);
        state.errorColumn = ShownPlace(extracted.column);
        return state;
    }
    state.txtSqlOut = std::move(extracted.sql);
    state.lblStatus = "SQL read from " + extracted.variableName;
    state.errorLine = 0;
    state.errorColumn = 0;
    return state;
}

CodeToSqlFormState PressRewrite(CodeToSqlFormState state, const GenerationOptions& options) {
    RewrittenCode rewritten = RewriteCode(state.txtCode, options);
    if (!rewritten.ok) {
        state.txtSqlOut.clear();
        state.lblStatus = "Error at " + rewritten.error;
        state.errorLine = ShownPlace(rewritten.line);
        state.errorColumn = ShownPlace(rewritten.column);
        return state;
    }
    state.lblStatus = RewriteSummary(rewritten, options.parameters);
    state.txtSqlOut = std::move(rewritten.code);
    state.errorLine = 0;
    state.errorColumn = 0;
    return state;
}

}  // namespace corvane::model
