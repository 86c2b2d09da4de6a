// The names written into the generated code and the rules VBA sets for them, in one
// place: the options dialog's Apply, the variable dialog's OK and the command-line tool
// refuse a name with the message these checks give, and the build keeps its automatic
// names to them.
//
// A name is a VBA identifier: a letter first (letters outside ASCII count), then letters,
// digits or "_"; at most 255 characters; not a word the language reserves. Within one
// procedure no name is declared twice: VBA compares names without regard to the case of
// ASCII letters.
#pragma once

#include <corvane/generator.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvane {

// The most characters VBA takes in a name.
inline constexpr std::size_t kMaxNameLength = 255;

// True when VBA reserves `word` (ASCII letters compared without case).
bool IsReservedWord(std::string_view word);

// Why VBA would not take `name` as the name of a variable or procedure, as the dialogs
// say it; nullopt when it would.
std::optional<std::string> NameRefusal(std::string_view name);

// Why `name` cannot stand in code held to `page`: the VBA editor reads a module in its
// code page and shows a character the page has no byte for as ?, and a ChrW piece
// stands only inside a string. nullopt when the page holds every character of it.
std::optional<std::string> CodePageNameRefusal(std::string_view name, CodePage page);

// The names one procedure declares, each with what it stands for.
class DeclaredNames {
  public:
    DeclaredNames() = default;
    // No names yet; the names checked must fit `page` (CodePageNameRefusal).
    explicit DeclaredNames(CodePage page) : codePage_(page) {}
    // The names the code built with `options` declares or uses on its own (held to its
    // code page): the
    // procedure's, the SQL variable's, the recordset's, and cn, db, ws, bResponse, qdf
    // and cmd where the options write them. `options` holds the names as the build writes them
    // (WithNamesFilledIn).
    explicit DeclaredNames(const GenerationOptions& options);

    // Records a criteria variable; a name already declared keeps its first meaning.
    void AddVariable(std::string_view name, std::string_view typeName);

    // The type of the criteria variable `name` (any letter case); nullopt when no
    // criteria variable has that name.
    std::optional<std::string> VariableType(std::string_view name) const;

    // True when the procedure declares `name` already, in any letter case.
    bool Contains(std::string_view name) const;

    // Why `name` may not name a criteria variable of `typeName` here: VBA would not
    // take it, the code page cannot hold it, or the procedure declares it already as
    // something else (a variable of
    // the same type is the same variable again). nullopt when it may.
    std::optional<std::string> VariableRefusal(std::string_view name,
                                               std::string_view typeName) const;

    // Why `name` may not stand for `what` ("the SQL string", ...), a name of its own:
    // VBA would not take it, the code page cannot hold it, or the procedure declares it
    // already. Records it when it may.
    std::optional<std::string> DeclareChecked(std::string_view name, std::string_view what);

  private:
    struct Meaning {
        std::string what;      // "the SQL string", "a String variable", ...
        std::string typeName;  // criteria variables only
    };
    void Declare(std::string_view name, Meaning meaning);
    // The refusal of `name` as something declared already; same-type variables agree.
    std::optional<std::string> Repeated(std::string_view name, std::string_view typeName) const;

    std::unordered_map<std::string, Meaning> names_;  // by the name, ASCII letters folded
    CodePage codePage_ = CodePage::None;
};

// The names of the options themselves.
enum class OptionName { Procedure, SqlVariable, Recordset };

struct OptionNameRefusal {
    OptionName name;  // which of them
    std::string message;
};

// The first of the options' names, in the order procedure (with Procedure or Function),
// SQL variable (empty means sSQL), recordset (with Open Recordset), that VBA would not
// take, that the options' code page cannot hold, or that another name of the procedure
// already is; nullopt when all may stand.
std::optional<OptionNameRefusal> OptionNamesRefusal(const GenerationOptions& options);

// The first of the options' names, in the same order, that the options' code page cannot
// hold (CodePageNameRefusal); nullopt when the page holds them all.
std::optional<OptionNameRefusal> OptionNamesCodePageRefusal(const GenerationOptions& options);

}  // namespace corvane
