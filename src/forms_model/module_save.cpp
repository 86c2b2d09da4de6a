#include <corvane/forms_model/module_save.h>
#include <corvane/module_file.h>

namespace corvane::model {

ModuleSavePlan PlanModuleSave(std::string_view code, const GenerationOptions& options) {
    ModuleFile file = WriteModuleFile(code, options.moduleName, options.hostKind, options.codePage);
    if (!file.written) return {std::move(file.message), {}, {}};
    return {std::nullopt, std::move(file.bytes), options.moduleName + ".bas"};
}

std::string ModuleWriteFailedMessage(std::string_view path, std::string_view reason) {
    std::string message = "Could not write the module file ";
    message += path;
    if (!reason.empty()) {
        message += ": ";
        message += reason;
    }
    return message;
}

}  // namespace corvane::model
