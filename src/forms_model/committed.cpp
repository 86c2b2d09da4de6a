#include <corvane/forms_model/committed.h>

namespace corvane::model {

GenerationOptions WithCommitted(GenerationOptions live, const CommittedValues& committed) {
    live.procedureName = committed.procedureName;
    live.recordsetName = committed.recordsetName;
    live.recordsetType = committed.recordsetType;
    live.databasePath = committed.databasePath;
    return live;
}

}  // namespace corvane::model
