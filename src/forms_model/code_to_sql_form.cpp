#include <corvane/extract_sql.h>
#include <corvane/forms_model/code_to_sql_form.h>

namespace corvane::model {

CodeToSqlFormState CodeToSqlStartState() {
    CodeToSqlFormState state;
    state.lblStatus = kCodeToSqlPrompt;
    return state;
}

CodeToSqlFormState PressConvert(CodeToSqlFormState state) {
    ExtractedSql extracted = ExtractSql(state.txtCode);
    if (!extracted.ok) {
        state.txtSqlOut.clear();
        // The error starts with its place: "line 3, column 12: ...".
        state.lblStatus = "Error at " + extracted.error;
        state.errorLine = extracted.line;
        state.errorColumn = extracted.column;
        return state;
    }
    state.txtSqlOut = std::move(extracted.sql);
    state.lblStatus = "SQL read from " + extracted.variableName;
    state.errorLine = 0;
    state.errorColumn = 0;
    return state;
}

}  // namespace corvane::model
