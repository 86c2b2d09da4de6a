// The "Code to SQL" window as a plain value: the VBA code pasted into its upper box, the
// SQL read back from it (or the code rewritten with parameters) in the lower box, and
// the status line that says what was read or changed or, with its line and column, what
// could not be read.
#pragma once

#include <corvane/generator.h>

#include <string>

namespace corvane::model {

// Fields are named after the controls they model.
struct CodeToSqlFormState {
    std::string txtCode;    // as typed or pasted (UTF-8, any line ends)
    std::string txtSqlOut;  // the SQL read back; empty after an error
    std::string lblStatus;  // what the last conversion found
    // Where the code could not be read (1-based, columns in code points); 0 when it could.
    // The view puts the cursor there.
    int errorLine = 0;
    int errorColumn = 0;

    bool operator==(const CodeToSqlFormState&) const = default;
};

// The status line before the first conversion.
inline constexpr const char* kCodeToSqlPrompt =
    "Paste VBA code that builds a SQL string, then press Convert.";

CodeToSqlFormState CodeToSqlStartState();

// The Convert button: reads the string the code builds (ExtractSql), into the lower box.
CodeToSqlFormState PressConvert(CodeToSqlFormState state);

// The Rewrite button, cmd(2): the whole code with the values its SQL statements join in written
// as `options` say (RewriteCode: parameters, library, locale-safe, code page), into the
// lower box; the code box keeps what was pasted. The status line says what changed:
// "2 statements rewritten with 5 parameters; 1 left as it was: line 14".
CodeToSqlFormState PressRewrite(CodeToSqlFormState state, const GenerationOptions& options);

}  // namespace corvane::model
