#include <corvane/code_page.h>
#include <corvane/vba_names.h>

#include <array>
#include <utility>
#include <vector>

#include "utf8.h"

namespace corvane {

namespace {

// Every word VBA reserves, folded: its statement and marker keywords, operators,
// reserved names and type names, special forms, literals, Rem, and the words kept for
// the implementation and for the future.
constexpr std::string_view kReservedWords[] = {
    // Statement keywords.
    "call", "case", "close", "const", "declare", "defbool", "defbyte", "defcur", "defdate",
    "defdbl", "defint", "deflng", "deflnglng", "deflngptr", "defobj", "defsng", "defstr", "defvar",
    "dim", "do", "else", "elseif", "end", "endif", "enum", "erase", "event", "exit", "for",
    "friend", "function", "get", "global", "gosub", "goto", "if", "implements", "input", "let",
    "lock", "loop", "lset", "next", "on", "open", "option", "print", "private", "public", "put",
    "raiseevent", "redim", "resume", "return", "rset", "seek", "select", "set", "static", "stop",
    "sub", "type", "unlock", "wend", "while", "with", "write",
    // Rem and the marker keywords.
    "rem", "any", "as", "byref", "byval", "each", "in", "new", "shared", "until", "withevents",
    "optional", "paramarray", "preserve", "spc", "tab", "then", "to",
    // Operators.
    "addressof", "and", "eqv", "imp", "is", "like", "mod", "not", "or", "typeof", "xor",
    // Reserved names and special forms.
    "abs", "cbool", "cbyte", "ccur", "cdate", "cdbl", "cdec", "cint", "clng", "clnglng", "clngptr",
    "csng", "cstr", "cvar", "cverr", "date", "debug", "doevents", "fix", "int", "len", "lenb", "me",
    "pset", "scale", "sgn", "string", "array", "circle", "inputb", "lbound", "ubound",
    // Type names.
    "boolean", "byte", "currency", "double", "integer", "long", "longlong", "longptr", "single",
    "variant",
    // Literals.
    "true", "false", "nothing", "empty", "null",
    // Kept for the implementation and for the future.
    "attribute", "lineinput", "vb_base", "vb_control", "vb_creatable", "vb_customizable",
    "vb_description", "vb_exposed", "vb_ext_key", "vb_globalnamespace", "vb_helpid",
    "vb_invoke_func", "vb_invoke_property", "vb_invoke_propertyput", "vb_invoke_propertyputref",
    "vb_memberflags", "vb_name", "vb_predeclaredid", "vb_procdata", "vb_templatederived",
    "vb_usermemid", "vb_vardescription", "vb_varhelpid", "vb_varmemberflags", "vb_varprocdata",
    "vb_varusermemid", "cdecl", "decimal", "defdec"};

constexpr std::string_view kAnotherName = " Please choose another name.";
constexpr std::string_view kNameRule =
    " A name in VBA begins with a letter and holds only letters, digits and _.";

// The code point at text[pos] and its length in bytes; length 0 for a byte that starts
// no well-formed code point.
struct CodePoint {
    char32_t value;
    std::size_t length;
};

CodePoint DecodeAt(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1};
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || pos + length > text.size()) return {0, 0};
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {0, 0};
        value = (value << 6) | (next & 0x3F);
    }
    return {value, length};
}

// Code points outside ASCII that are no letters: the Latin-1 signs, punctuation,
// symbols, arrows, shapes and pictographs, spaces and line separators, private use,
// variation selectors, the byte-order mark and the full-width signs. Everything else
// outside ASCII counts as a letter.
struct Range {
    char32_t first;
    char32_t last;
};
constexpr std::array<Range, 21> kNoLetters = {
    {{0x80, 0xA9},       {0xAB, 0xB4},     {0xB6, 0xB9},     {0xBB, 0xBF},     {0xD7, 0xD7},
     {0xF7, 0xF7},       {0x2000, 0x2BFF}, {0x2E00, 0x2E7F}, {0x3000, 0x3004}, {0x3008, 0x3020},
     {0x3030, 0x3030},   {0xD800, 0xDFFF}, {0xE000, 0xF8FF}, {0xFE00, 0xFE6F}, {0xFEFF, 0xFEFF},
     {0xFF00, 0xFF20},   {0xFF3B, 0xFF40}, {0xFF5B, 0xFF65}, {0xFFF0, 0xFFFF}, {0x1F000, 0x1FAFF},
     {0xF0000, 0x10FFFF}}};

bool IsLetter(char32_t c) {
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    for (const Range& range : kNoLetters) {
        if (c >= range.first && c <= range.last) return false;
    }
    return true;
}

std::string Hex(char32_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = value > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xF];
    }
    return out;
}

// How a character that may not stand in a name is named in the message.
std::string Describe(std::string_view text, CodePoint c) {
    if (c.length == 0) return "a byte that is no character";
    if (c.value == ' ') return "a space";
    if (c.value == '\t') return "a tab";
    if (c.value == '\r' || c.value == '\n') return "a line break";
    if (c.value > 0x20 && c.value < 0x7F) return "\"" + std::string(1, text[0]) + "\"";
    return "the character U+" + Hex(c.value);
}

// The start of a long name, for a message that names it.
std::string Shortened(std::string_view name) {
    constexpr std::size_t kShownCharacters = 32;
    return std::string(name.substr(0, detail::SkipCodePoints(name, 0, kShownCharacters))) + "...";
}

}  // namespace

bool IsReservedWord(std::string_view word) {
    for (std::string_view reserved : kReservedWords) {
        if (word.size() == reserved.size() && detail::MatchesFoldedAt(word, 0, reserved)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> NameRefusal(std::string_view name) {
    if (name.empty()) return "A name in VBA has at least one character. Please enter a name.";
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < name.size();) {
        const CodePoint c = DecodeAt(name, pos);
        const bool allowed = c.length > 0 && (IsLetter(c.value) || (pos > 0 && c.value == '_') ||
                                              (pos > 0 && c.value >= '0' && c.value <= '9'));
        if (!allowed) {
            const std::string start =
                pos == 0 ? std::string(name) + " does not begin with a letter."
                         : std::string(name) + " holds " + Describe(name.substr(pos), c) + ".";
            return start + std::string(kNameRule) + std::string(kAnotherName);
        }
        pos += c.length;
        ++characters;
    }
    if (characters > kMaxNameLength) {
        return "The name " + Shortened(name) + " has " + std::to_string(characters) +
               " characters; a name in VBA has at most 255. Please choose a shorter name.";
    }
    if (IsReservedWord(name)) {
        return std::string(name) + " is a word that VBA reserves." + std::string(kAnotherName);
    }
    return std::nullopt;
}

std::optional<std::string> CodePageNameRefusal(std::string_view name, CodePage page) {
    for (std::size_t pos = 0; pos < name.size();) {
        const CodePoint c = DecodeAt(name, pos);
        if (c.length == 0) return std::nullopt;  // NameRefusal names it
        if (!CodePageHolds(page, c.value)) {
            std::string shown;
            detail::AppendUtf8(shown, c.value);
            return std::string(name) + " holds \"" + shown + "\" (U+" + Hex(c.value) + "), which " +
                   CodePageDescription(page) + " cannot hold: the VBA editor would show it as ?." +
                   std::string(kAnotherName);
        }
        pos += c.length;
    }
    return std::nullopt;
}

namespace {

struct NamedThing {
    OptionName option;
    std::string_view name;
    std::string_view what;
};

// The options' own names that the code declares, in the order they are checked.
std::vector<NamedThing> OptionNames(const GenerationOptions& o) {
    std::vector<NamedThing> names;
    if (o.procedureKind != ProcedureKind::None) {
        names.push_back(
            {OptionName::Procedure, o.procedureName,
             o.procedureKind == ProcedureKind::Procedure ? "the procedure" : "the function"});
    }
    names.push_back({OptionName::SqlVariable,
                     o.sqlVariable.empty() ? std::string_view("sSQL") : o.sqlVariable,
                     "the SQL string"});
    if (o.openRecordset) names.push_back({OptionName::Recordset, o.recordsetName, "the recordset"});
    return names;
}

// The names the code writes by itself where the options ask for them.
std::vector<std::pair<std::string_view, std::string_view>> FixedNames(const GenerationOptions& o) {
    const bool ado = o.dataLibrary == DataLibrary::ADO;
    const bool dao = o.dataLibrary == DataLibrary::DAO;
    const bool executes = o.execute && !o.openRecordset;
    std::vector<std::pair<std::string_view, std::string_view>> names;
    if (ado && (o.connectDatabase || o.openRecordset || executes)) {
        names.emplace_back("cn", "the connection");
    }
    if ((dao && (o.connectDatabase || o.hostKind != HostKind::None || executes)) ||
        (o.openRecordset && !ado)) {
        names.emplace_back("db", "the database");
    }
    if (dao && o.hostKind == HostKind::VisualBasic) names.emplace_back("ws", "the workspace");
    if (o.errorChecking) names.emplace_back("bResponse", "the answer of the error message");
    const ParameterStyle parameters = EffectiveParameters(o);
    if (parameters == ParameterStyle::DAO) names.emplace_back("qdf", "the query definition");
    if (parameters == ParameterStyle::ADO) names.emplace_back("cmd", "the command");
    return names;
}

}  // namespace

DeclaredNames::DeclaredNames(const GenerationOptions& options) : codePage_(options.codePage) {
    for (const auto& [name, what] : FixedNames(options)) Declare(name, {std::string(what), {}});
    for (const NamedThing& thing : OptionNames(options)) {
        Declare(thing.name, {std::string(thing.what), {}});
    }
}

void DeclaredNames::Declare(std::string_view name, Meaning meaning) {
    names_.try_emplace(detail::FoldedAscii(name), std::move(meaning));
}

void DeclaredNames::AddVariable(std::string_view name, std::string_view typeName) {
    Declare(name, {"a " + std::string(typeName) + " variable", std::string(typeName)});
}

std::optional<std::string> DeclaredNames::VariableType(std::string_view name) const {
    const auto found = names_.find(detail::FoldedAscii(name));
    if (found == names_.end() || found->second.typeName.empty()) return std::nullopt;
    return found->second.typeName;
}

bool DeclaredNames::Contains(std::string_view name) const {
    return names_.count(detail::FoldedAscii(name)) != 0;
}

std::optional<std::string> DeclaredNames::Repeated(std::string_view name,
                                                   std::string_view typeName) const {
    const auto found = names_.find(detail::FoldedAscii(name));
    if (found == names_.end()) return std::nullopt;
    const Meaning& meaning = found->second;
    if (!typeName.empty() && meaning.typeName == typeName) return std::nullopt;
    return std::string(name) + " is already the name of " + meaning.what + "." +
           std::string(kAnotherName);
}

std::optional<std::string> DeclaredNames::VariableRefusal(std::string_view name,
                                                          std::string_view typeName) const {
    if (auto refusal = NameRefusal(name)) return refusal;
    if (auto refusal = CodePageNameRefusal(name, codePage_)) return refusal;
    return Repeated(name, typeName);
}

std::optional<std::string> DeclaredNames::DeclareChecked(std::string_view name,
                                                         std::string_view what) {
    if (auto refusal = NameRefusal(name)) return refusal;
    if (auto refusal = CodePageNameRefusal(name, codePage_)) return refusal;
    if (auto refusal = Repeated(name, {})) return refusal;
    Declare(name, {std::string(what), {}});
    return std::nullopt;
}

std::optional<OptionNameRefusal> OptionNamesCodePageRefusal(const GenerationOptions& options) {
    for (const NamedThing& thing : OptionNames(options)) {
        if (auto refusal = CodePageNameRefusal(thing.name, options.codePage)) {
            return OptionNameRefusal{thing.option, std::move(*refusal)};
        }
    }
    return std::nullopt;
}

std::optional<OptionNameRefusal> OptionNamesRefusal(const GenerationOptions& options) {
    // The names the code writes by itself come first; the options' names must differ
    // from them and from each other.
    DeclaredNames declared(options.codePage);
    for (const auto& [name, what] : FixedNames(options)) declared.DeclareChecked(name, what);
    for (const NamedThing& thing : OptionNames(options)) {
        if (auto refusal = declared.DeclareChecked(thing.name, thing.what)) {
            return OptionNameRefusal{thing.option, std::move(*refusal)};
        }
    }
    return std::nullopt;
}

}  // namespace corvane
