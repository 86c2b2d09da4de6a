/*
 * Prepares generated code for saving as a VBA module and words the messages about the result. The
 * plan holds either a message that says why no module could be made, or the file's bytes with a
 * proposed file name.
 */
#include <corvane/forms_model/module_save.h>
#include <corvane/forms_model/more_options_form.h>
#include <corvane/module_file.h>

namespace corvane::model {

ModuleSavePlan PlanModuleSave(std::string_view code, const GenerationOptions& options) {
    const std::string name =
        options.moduleName.empty() ? std::string(kDefaultModuleName) : options.moduleName;
    ModuleFile file = WriteModuleFile(code, name, options.hostKind, options.codePage);
    // On failure only the message is filled and the bytes and name are empty, so a caller must
    // look at the message first.
    if (!file.written) return {std::move(file.message), {}, {}};
    return {std::nullopt, std::move(file.bytes), WithModuleExtension(name)};
}

// Only a copy of the ending is lowercased, so the typed case survives: "Mod.BAS" stays as it is,
// "Mod" becomes "Mod.bas" and "a.txt" becomes "a.txt.bas".
std::string WithModuleExtension(std::string_view typed) {
    constexpr std::string_view kExtension = ".bas";
    std::string path(typed);
    // Without the length test the unsigned subtraction would wrap for paths under four characters
    // and substr would throw.
    std::string end = path.size() >= kExtension.size()
                          ? path.substr(path.size() - kExtension.size())
                          : std::string();
    for (char& c : end) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (end != kExtension) path += kExtension;
    return path;
}

std::string ModuleSavedMessage(std::string_view path) {
    return "Saved the module as " + std::string(path) + ".";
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
