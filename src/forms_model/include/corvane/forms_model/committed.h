// The four values the options dialog commits (the two names and the cursor type on
// Apply, the database path on Browse). They last for the program's run and are never
// cleared: an empty box leaves the previous value in place.
#pragma once

#include <corvane/generator.h>

#include <string>

namespace corvane::model {

struct CommittedValues {
    std::string procedureName;
    std::string recordsetName;
    std::string recordsetType;
    std::string databasePath;

    bool operator==(const CommittedValues&) const = default;
};

// `live` with its four committed fields replaced by the committed values.
GenerationOptions WithCommitted(GenerationOptions live, const CommittedValues& committed);

}  // namespace corvane::model
