// A generated procedure as a standard module file (.bas) that the VBA editor's
// File > Import reads: the module's name, its Option lines, then the code, with CR LF
// line ends and no byte order mark, in the code page the editor reads it in.
#pragma once

#include <corvane/generator.h>

#include <string>
#include <string_view>

namespace corvane {

struct ModuleFile {
    bool written = false;  // true when `bytes` holds the whole file
    std::string bytes;     // the file's bytes; empty when refused
    std::string message;   // why the module was refused; empty when written
};

// The code page a module file is written in: the chosen one, 1252 when none is chosen.
CodePage ModuleCodePage(CodePage chosen);

// Why `name` cannot name a module, or empty when it can: a module name is a VBA name
// (a letter first, then letters, digits and underscores) of at most 31 characters.
std::string ModuleNameProblem(std::string_view name);

// The module file for `code` (the generated text, UTF-8): refused with a message when the
// name cannot name a module or is a name of the code (ModuleNameTakenMessage), when the
// code holds no Sub or Function, or when a character of it does not fit the module's code
// page. Access modules get Option Compare Database. Under Option Explicit the module
// declares, as Private module variables, what the code uses without declaring it: the
// criteria variables built without Dimension Variables, and db, ws, cn, qdf or cmd used
// without Connect Database. The code itself is written as it is.
ModuleFile WriteModuleFile(std::string_view code, std::string_view moduleName, HostKind host,
                           CodePage codePage);

// Why a module cannot take the name of its procedure or of a variable of its code.
std::string ModuleNameTakenMessage(std::string_view moduleName);

inline constexpr std::string_view kModuleNameMissing = "You must enter a module name..";
inline constexpr std::string_view kModuleNameTooLong =
    "Module name can be at most 31 characters long..";
inline constexpr std::string_view kModuleNameNotAName =
    "Module name must start with a letter and hold only letters, digits and underscores..";
inline constexpr std::string_view kModuleNeedsProcedure =
    "A module needs a Sub or Function: choose Procedure or Function in the options..";

}  // namespace corvane
