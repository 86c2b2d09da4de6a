// Save as Module from the main window's File menu: the module file is made first (so a
// refusal comes before any file dialog), then the file-save dialog asks where, then the
// front end writes the bytes and reports a write that failed.
#pragma once

#include <corvane/generator.h>

#include <optional>
#include <string>
#include <string_view>

namespace corvane::model {

// The filter of the file-save dialog ("Description|patterns").
inline constexpr std::string_view kModuleFileFilter = "Basic Modules (*.bas)|*.bas";

struct ModuleSavePlan {
    // Set when there is nothing to save: show it in the "Error" box and stop; no file
    // dialog is shown.
    std::optional<std::string> refusal;
    std::string bytes;          // the whole file, to be written as it is
    std::string suggestedName;  // the file name the dialog starts with: "NAME.bas"
};

// What saving `code` (the output box's text, UTF-8) as a module takes, with the module
// name (kDefaultModuleName when empty), host and code page of `options`
// (Session::ReadOptions()).
ModuleSavePlan PlanModuleSave(std::string_view code, const GenerationOptions& options);

// The file a module is saved as: `typed` (a path or a name), with ".bas" added when it
// does not end in it (ASCII letters in any case).
std::string WithModuleExtension(std::string_view typed);

// The confirmation of a module written whole to `path` (shown titled as the main window).
std::string ModuleSavedMessage(std::string_view path);

// The message for a file that could not be written; `reason` is the system's own words.
std::string ModuleWriteFailedMessage(std::string_view path, std::string_view reason);

}  // namespace corvane::model
