/*
 * Plans a module save as a plain value, either a refusal or the bytes with a suggested file name,
 * and words the message for a write that failed.
 */
#include <corvane/forms_model/module_save.h>
#include <corvane/forms_model/more_options_form.h>
#include <corvane/module_file.h>

namespace corvane::model {

ModuleSavePlan PlanModuleSave(std::string_view code, const GenerationOptions& options) {
    // The resolved name goes both into the file and into the suggestion, so an empty moduleName
    // gives "Module1.bas".
    const std::string name =
        options.moduleName.empty() ? std::string(kDefaultModuleName) : options.moduleName;
    ModuleFile file = WriteModuleFile(code, name, options.hostKind, options.codePage);
    if (!file.written) return {std::move(file.message), {}, {}};
    return {std::nullopt, std::move(file.bytes), name + ".bas"};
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
