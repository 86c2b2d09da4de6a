#include <corvane/code_page.h>
#include <corvane/module_file.h>
#include <corvane/vba_names.h>

#include <algorithm>
#include <cstdio>

#include "module_declarations.h"
#include "utf8.h"

namespace corvane {

namespace {

constexpr std::size_t kLongestModuleName = 31;

bool IsNameCharacter(char c) {
    return detail::IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `code` with every line break (CR LF, lone CR, lone LF) written as CR LF and the last
// line ended too, so the file has one kind of line end whatever the text came with.
std::string WithCrLfLineEnds(std::string_view code) {
    std::string text;
    text.reserve(code.size() + code.size() / 16 + 2);
    for (std::size_t pos = 0; pos < code.size();) {
        const std::size_t lineEnd = std::min(code.find_first_of("\r\n", pos), code.size());
        text.append(code.substr(pos, lineEnd - pos));
        text += "\r\n";
        const bool crLf = code.compare(lineEnd, 2, "\r\n") == 0;
        pos = lineEnd + (crLf ? 2 : 1);
    }
    return text;
}

// Takes the word at the start of `line` (after blanks) when it is `lower`, folding case,
// and followed by a blank or the end of the line.
bool TakeWord(std::string_view& line, std::string_view lower) {
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (!detail::MatchesFoldedAt(line, start, lower)) return false;
    const std::size_t end = start + lower.size();
    if (end < line.size() && !IsBlank(line[end])) return false;
    line.remove_prefix(end);
    return true;
}

// A line that opens a procedure: "Sub Name" or "Function Name", possibly after an
// access word.
bool OpensProcedure(std::string_view line) {
    for (std::string_view access : {"public", "private", "friend"}) {
        if (TakeWord(line, access)) break;
    }
    TakeWord(line, "static");
    if (!TakeWord(line, "sub") && !TakeWord(line, "function")) return false;
    return line.find_first_not_of(" \t") != std::string_view::npos;
}

// True when the first line that is neither blank nor a comment opens a procedure, so
// no statement stands outside one.
bool StartsWithProcedure(std::string_view code) {
    while (!code.empty()) {
        const std::size_t end = code.find("\r\n");
        const std::string_view line = code.substr(0, end);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] != '\'') return OpensProcedure(line);
        if (end == std::string_view::npos) break;
        code.remove_prefix(end + 2);
    }
    return false;
}

// A character as messages show it: U+0141, with the character itself in quotes when
// it is visible.
std::string Shown(char32_t codePoint) {
    char number[16];
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(codePoint));
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
                         codePoint == 0x2028 || codePoint == 0x2029;
    if (control) return number;
    std::string utf8;
    detail::AppendUtf8(utf8, codePoint);
    return "\"" + utf8 + "\" (" + number + ")";
}

std::string UnfitMessage(const UnfitCharacter& unfit, CodePage page) {
    const std::string line = "Line " + std::to_string(unfit.line);
    if (unfit.notUtf8) return line + " holds bytes that are not UTF-8 text..";
    return line + " holds the character " + Shown(unfit.codePoint) + ", which " +
           CodePageDescription(page) + " cannot hold..";
}

// Why the module cannot be called `moduleName`: a module named like a name of its own
// code makes that name ambiguous to VBA. Empty when it can.
std::string TakenNameProblem(std::string_view moduleName, const detail::ProcedureNames& names) {
    const std::string folded = detail::FoldedAscii(moduleName);
    const auto same = [&](std::string_view name) { return detail::FoldedAscii(name) == folded; };
    bool taken = same(names.procedure);
    for (const std::string& name : names.declared) taken = taken || same(name);
    for (const detail::UndeclaredVariable& used : names.missing) taken = taken || same(used.name);
    return taken ? ModuleNameTakenMessage(moduleName) : std::string();
}

// The module-level declarations of what the code uses without declaring it, so that the
// module compiles under Option Explicit: one line each, then an empty line.
std::string ModuleDeclarations(const detail::ProcedureNames& names) {
    std::string lines;
    for (const detail::UndeclaredVariable& used : names.missing) {
        lines += "Private " + used.name + " As " + used.typeName + "\r\n";
    }
    return lines.empty() ? lines : lines + "\r\n";
}

}  // namespace

std::string ModuleNameTakenMessage(std::string_view moduleName) {
    return "Module name " + std::string(moduleName) +
           " is a name of its code already (the procedure or one of its variables). Please "
           "choose another module name..";
}

CodePage ModuleCodePage(CodePage chosen) {
    return chosen == CodePage::None ? CodePage::Windows1252 : chosen;
}

std::string ModuleNameProblem(std::string_view name) {
    // Every front end judges module names through this function: the module's own rules
    // (ASCII, 31 characters), then VBA's for every name, of which only the reserved
    // words are left to refuse.
    if (name.empty()) return std::string(kModuleNameMissing);
    bool isName = detail::IsAsciiLetter(name.front());
    for (char c : name) isName = isName && IsNameCharacter(c);
    if (!isName) return std::string(kModuleNameNotAName);
    if (name.size() > kLongestModuleName) return std::string(kModuleNameTooLong);
    return NameRefusal(name).value_or(std::string());
}

ModuleFile WriteModuleFile(std::string_view code, std::string_view moduleName, HostKind host,
                           CodePage codePage) {
    ModuleFile file;
    file.message = ModuleNameProblem(moduleName);
    if (!file.message.empty()) return file;
    const std::string body = WithCrLfLineEnds(code);
    if (!StartsWithProcedure(body)) {
        file.message = std::string(kModuleNeedsProcedure);
        return file;
    }
    const detail::ProcedureNames names = detail::ReadProcedureNames(body);
    file.message = TakenNameProblem(moduleName, names);
    if (!file.message.empty()) return file;
    const CodePage page = ModuleCodePage(codePage);
    EncodedText encoded = EncodeInCodePage(body, page);
    if (encoded.unfit) {
        file.message = UnfitMessage(*encoded.unfit, page);
        return file;
    }
    // The names come from the code, which fits the page.
    const EncodedText declarations = EncodeInCodePage(ModuleDeclarations(names), page);
    // The name is ASCII, so these lines are the same bytes in every code page.
    file.bytes = "Attribute VB_Name = \"" + std::string(moduleName) + "\"\r\n";
    if (host == HostKind::Access) file.bytes += "Option Compare Database\r\n";
    file.bytes += "Option Explicit\r\n";
    file.bytes += declarations.bytes;
    file.bytes += encoded.bytes;
    file.written = true;
    return file;
}

}  // namespace corvane
