#include <corvane/extract_sql.h>
#include <corvane/forms_model/code_to_sql_form.h>

#include <cstdint>
#include <limits>

namespace corvane::model {

namespace {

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

}  // namespace corvane::model
