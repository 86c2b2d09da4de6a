#include <corvane/generator.h>

namespace corvane {

// Placeholder until the build driver lands.
BuildResult Generator::BuildCode(std::string_view, const GenerationOptions&, BuildPrompts&) {
    return {};
}

}  // namespace corvane
