#include "help_text.h"

#include <algorithm>
#include <string_view>

#include "cli_options.h"
#include "corvane/forms_model/controls.h"
#include "corvane/version.h"

namespace corvane::cli {
namespace {

constexpr std::size_t kHelpColumn = 28;
constexpr std::size_t kLineWidth = 80;

// One flag's entry: its name in the left column, its help filled into the right one.
std::string FlagEntry(const CliOption& option) {
    std::string line = "  --" + std::string(option.name);
    if (!option.valueName.empty()) line += " " + std::string(option.valueName);
    std::string entry;
    if (line.size() >= kHelpColumn) {
        entry = line + "\n";
        line.clear();
    }
    line.resize(kHelpColumn, ' ');
    const std::string help = model::WithControlTexts(option.help, model::TextsAs::Plain);
    std::string_view words = help;
    bool lineHasWord = false;
    while (!words.empty()) {
        const std::size_t end = std::min(words.find(' '), words.size());
        const std::string_view word = words.substr(0, end);
        words.remove_prefix(std::min(end + 1, words.size()));
        if (lineHasWord && line.size() + 1 + word.size() > kLineWidth) {
            entry += line + "\n";
            line.assign(kHelpColumn, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) line += ' ';
        line += word;
        lineHasWord = true;
    }
    return entry + line + "\n";
}

}  // namespace

std::string HelpText() {
    std::string text =
        "Usage: corvane-cli [options] [FILE]\n"
        "\n"
        "Reads the SQL of a query from FILE (standard input when FILE is absent or -) and\n"
        "writes the Visual Basic / VBA code that builds it to standard output, CR LF line\n"
        "ends as generated. The input is UTF-8, or UTF-16 with a byte order mark. Each\n"
        "flag mirrors one setting of the options dialog (its caption in brackets);\n"
        "--flag value and --flag=value both work.\n"
        "\n";
    for (const auto& option : CliOptions()) text += FlagEntry(option);
    text +=
        "  --to-sql                  read VBA code that builds a string (FILE or standard\n"
        "                            input) and print the SQL it builds; placeholders\n"
        "                            stand where variables are concatenated\n"
        "  --rewrite                 read a VBA module (FILE or standard input) and write\n"
        "                            it whole with the values its SQL statements join in\n"
        "                            as parameters (--parameters, --library,\n"
        "                            --locale-safe, --code-page); statements it leaves as\n"
        "                            they were are listed on standard error\n"
        "  -o, --output FILE         write to FILE instead of standard output: the same\n"
        "                            bytes, into a new file that takes FILE's name only\n"
        "                            once it is complete (an existing FILE stays as it was\n"
        "                            when anything fails); use it where the shell would\n"
        "                            change the bytes (Windows PowerShell's > writes UTF-16)\n"
        "  --help                    show this text\n"
        "  --version                 show the version\n"
        "\n"
        "--var may be repeated: the i-th --var answers the i-th variable dialog of the build.\n"
        "TYPE is one of Variant, String, Byte, Integer, Long, Currency, Single, Double,\n"
        "Boolean, Date; without it the type stays as the previous answer left it, starting at\n"
        "String. --var Var is the dialog's Cancel. Every answer is checked before the build;\n"
        "a build that asks for more names than given is refused.\n"
        "\n"
        "Every NAME must be one VBA takes: a letter first, then letters, digits or _; at most\n"
        "255 characters; no word VBA reserves (Select, Date, Loop, ...); and no name the\n"
        "procedure already declares (the SQL variable, the recordset, cn, db, ws, bResponse,\n"
        "qdf and cmd with parameters, the procedure itself, another --var of another type);\n"
        "with --code-page, only characters that code page holds. Otherwise the dialog's\n"
        "refusal is printed and nothing is built.\n"
        "\n"
        "The options are built exactly as given. Where the dialog's Apply would refuse a\n"
        "combination, its message is printed as a warning; the dialog's clearing of the\n"
        "library, host and Connect Database when neither Open Recordset nor Execute is on\n"
        "is not copied. Parameters that could not work (without their library's Connect\n"
        "Database, a host, or Open Recordset or Execute) and an .accdb --database with a\n"
        "Jet --provider are refused with the message of More Options' Apply, and nothing\n"
        "is built.\n"
        "\n"
        "--module writes the module file instead of the text: Attribute VB_Name, the Option\n"
        "lines, a Private declaration of each variable the code uses without declaring it\n"
        "(criteria variables without --dim-variables; db, ws, cn without --connect), then\n"
        "the code, in the chosen code page (1252 without one). A build without Sub or\n"
        "Function, a module named like a name of its code, or a character the code page\n"
        "cannot hold is refused and nothing is written (exit status 1).\n"
        "\n"
        "Exit status: 0 the code is complete; 1 the build failed (the text built so far is\n"
        "still written to standard output, never to an --output file) or was abandoned\n"
        "(nothing is written), or the output could not be written; 2 the command line or\n"
        "the input was refused.\n";
    return text;
}

std::string VersionText() { return std::string("corvane-cli ") + kVersionLabel + "\n"; }

}  // namespace corvane::cli
