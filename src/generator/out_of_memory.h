// What a build or a reading of code back says when memory runs out part way: one home
// for both, so that the desktop, the tool and the page say it alike.
#pragma once

#include <cstddef>
#include <string>

namespace corvane::detail {

inline std::string OutOfMemoryWhileBuilding(std::size_t sqlBytes) {
    return "Out of memory while building the code for an SQL text of " + std::to_string(sqlBytes) +
           " bytes.";
}

inline std::string OutOfMemoryWhileReading(std::size_t codeBytes) {
    return "Out of memory while reading the SQL back from code of " + std::to_string(codeBytes) +
           " bytes.";
}

}  // namespace corvane::detail
