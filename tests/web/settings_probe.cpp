// A stand-in for corvane-cli's flags of the newer settings while the command line does
// not have them: builds standard input with the flags below (spelt as the command line
// spells them) and writes the code, or with --module the module file, to standard output.
// The page's tests compare the page with it.
#include <corvane/code_page.h>
#include <corvane/generator.h>
#include <corvane/module_file.h>
#include <corvane/providers.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using corvane::GenerationOptions;

class NoPrompts : public corvane::BuildPrompts {
  public:
    void ShowError(const std::string& message) override { std::cerr << message << '\n'; }
    corvane::VariableAnswer AskVariable(const std::string&) override { return {"Var", "String"}; }
};

// Reads the flag at args[at] (and its value after it when it takes one), moving `at` on;
// false when the flag is unknown.
bool ReadFlag(const std::vector<std::string>& args, std::size_t& at, GenerationOptions& options,
              std::string& module) {
    const std::string_view flag = args[at++];
    using corvane::DataLibrary;
    using corvane::ParameterStyle;
    const std::map<std::string_view, bool GenerationOptions::*> switches = {
        {"--error-checking", &GenerationOptions::errorChecking},
        {"--connect", &GenerationOptions::connectDatabase},
        {"--open-recordset", &GenerationOptions::openRecordset},
        {"--execute", &GenerationOptions::execute},
        {"--dim-variables", &GenerationOptions::dimVariables},
        {"--locale-safe", &GenerationOptions::localeSafe},
    };
    if (auto found = switches.find(flag); found != switches.end()) {
        options.*(found->second) = true;
        return true;
    }
    const std::string value = at < args.size() ? args[at++] : std::string();
    if (flag == "--procedure") {
        options.procedureKind = corvane::ProcedureKind::Procedure;
        options.procedureName = value;
    } else if (flag == "--library") {
        options.dataLibrary = value == "ado" ? DataLibrary::ADO : DataLibrary::DAO;
    } else if (flag == "--host") {
        options.hostKind =
            value == "access" ? corvane::HostKind::Access : corvane::HostKind::VisualBasic;
    } else if (flag == "--parameters") {
        options.parameters = value == "dao"   ? ParameterStyle::DAO
                             : value == "ado" ? ParameterStyle::ADO
                                              : ParameterStyle::None;
    } else if (flag == "--provider") {
        options.provider = corvane::ProviderNamed(value).value_or(corvane::Provider::Jet351);
    } else if (flag == "--code-page") {
        options.codePage = corvane::CodePageNamed(value).value_or(corvane::CodePage::None);
    } else if (flag == "--module") {
        module = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    GenerationOptions options;
    std::string module;
    for (std::size_t at = 0; at < args.size();) {
        if (!ReadFlag(args, at, options, module)) {
            std::cerr << "unknown flag " << args[at - 1] << '\n';
            return 2;
        }
    }
    const std::string sql(std::istreambuf_iterator<char>(std::cin), {});
    NoPrompts prompts;
    corvane::Generator generator;
    const corvane::BuildResult& built = generator.BuildCode(sql, options, prompts);
    if (built.outcome != corvane::BuildOutcome::Complete) return 1;
    std::string out = built.text;
    if (!module.empty()) {
        corvane::ModuleFile file =
            corvane::WriteModuleFile(built.text, module, options.hostKind, options.codePage);
        if (!file.written) {
            std::cerr << file.message << '\n';
            return 1;
        }
        out = file.bytes;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
