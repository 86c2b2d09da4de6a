#include "module_declarations.h"

#include <unordered_set>

#include "procedure_template.h"
#include "utf8.h"
#include "vba_tokens.h"

namespace corvane::detail {

namespace {

class ProcedureReader {
  public:
    explicit ProcedureReader(std::string_view code) : reader_(code) {}

    ProcedureNames Run() {
        while (reader_.Next(tokens_)) Statement();
        ProcedureNames names;
        names.procedure = procedure_;
        names.declared = declaredList_;
        for (UndeclaredVariable& used : used_) {
            const std::string folded = FoldedAscii(used.name);
            if (declared_.count(folded) == 0 && folded != FoldedAscii(procedure_)) {
                names.missing.push_back(std::move(used));
            }
        }
        return names;
    }

  private:
    std::string_view Text(std::size_t i) const { return reader_.Text(tokens_[i]); }
    bool IsName(std::size_t i) const {
        return i < tokens_.size() && tokens_[i].kind == VbaTokenKind::Name;
    }
    bool IsWord(std::size_t i, std::string_view lower) const {
        return IsName(i) && EqualsFolded(Text(i), lower);
    }
    bool IsSymbol(std::size_t i, char c) const {
        return i < tokens_.size() && tokens_[i].kind == VbaTokenKind::Symbol &&
               Text(i).size() == 1 && Text(i)[0] == c;
    }
    bool IsMember(std::size_t i) const {
        return i > 0 && (IsSymbol(i - 1, '.') || IsSymbol(i - 1, '!'));
    }

    void Statement() {
        std::size_t first = 0;
        while (IsWord(first, "public") || IsWord(first, "private") || IsWord(first, "friend") ||
               IsWord(first, "static")) {
            ++first;
        }
        if ((IsWord(first, "sub") || IsWord(first, "function")) && IsName(first + 1)) {
            if (procedure_.empty()) procedure_ = std::string(Text(first + 1));
            return;
        }
        if (IsWord(0, "dim") || IsWord(0, "static")) {
            Declarations();
            return;
        }
        Objects();
        if (IsName(0) && IsSymbol(1, '=') && stringVariables_.count(FoldedAscii(Text(0))) != 0) {
            Values(2, tokens_.size(), FoldedAscii(Text(0)));
            return;
        }
        for (std::size_t i = 2; i < tokens_.size(); ++i) {
            if (IsSymbol(i, '=') && IsWord(i - 1, "value") && IsSymbol(i - 2, '.')) {
                Values(i + 1, tokens_.size(), {});
                return;
            }
            if (IsWord(i, "createparameter") && IsSymbol(i + 1, '(')) {
                CreateParameterValue(i + 2);
                return;
            }
        }
    }

    // Dim a As String, b, c As Long: every name, and which are String variables.
    void Declarations() {
        int depth = 0;
        bool expectName = true;
        for (std::size_t i = 1; i < tokens_.size(); ++i) {
            if (IsSymbol(i, '(')) ++depth;
            if (IsSymbol(i, ')')) --depth;
            if (depth == 0 && IsSymbol(i, ',')) {
                expectName = true;
                continue;
            }
            if (expectName && IsName(i)) {
                expectName = false;
                const std::string folded = FoldedAscii(Text(i));
                if (declared_.insert(folded).second) declaredList_.emplace_back(Text(i));
                if (IsWord(i + 1, "as") && IsWord(i + 2, "string")) stringVariables_.insert(folded);
            }
        }
    }

    // The objects the procedure's template declares with Connect Database, used anywhere.
    void Objects() {
        for (std::size_t i = 0; i < tokens_.size(); ++i) {
            if (!IsName(i) || IsMember(i)) continue;
            for (const ObjectVariable& object : ObjectVariables()) {
                if (EqualsFolded(Text(i), object.name)) Use(Text(i), object.typeName);
            }
        }
    }

    // The fifth argument of CreateParameter(name, type, direction, size, value).
    void CreateParameterValue(std::size_t from) {
        int depth = 0;
        int commas = 0;
        std::size_t begin = tokens_.size();
        for (std::size_t i = from; i < tokens_.size(); ++i) {
            if (IsSymbol(i, '(')) ++depth;
            if (IsSymbol(i, ')') && depth-- == 0) {
                if (begin < i) Values(begin, i, {});
                return;
            }
            if (depth == 0 && IsSymbol(i, ',') && ++commas == 4) begin = i + 1;
        }
    }

    void Values(std::size_t begin, std::size_t end, const std::string& target) {
        for (std::size_t i = begin; i < end; ++i) {
            if (!IsName(i) || IsMember(i) || IsSymbol(i + 1, '(') || IsSymbol(i + 1, '.') ||
                IsSymbol(i + 1, '!') || IsTextConstantName(Text(i)) ||
                FoldedAscii(Text(i)) == target) {
                continue;
            }
            Use(Text(i), TypeShownAt(i));
        }
    }

    std::string_view TypeShownAt(std::size_t i) const {
        if (i >= 2 && IsSymbol(i - 1, '(')) {
            const std::string_view call = Text(i - 2);
            if (EqualsFolded(call, "pq")) return "String";
            if (EqualsFolded(call, "format$") || EqualsFolded(call, "format")) return "Date";
            if (EqualsFolded(call, "str$") || EqualsFolded(call, "str")) return "Double";
        }
        if (i >= 2 && IsSymbol(i - 1, '&') && tokens_[i - 2].kind == VbaTokenKind::String) {
            if (Text(i - 2) == "\"'\"") return "String";
            if (Text(i - 2) == "\"#\"") return "Date";
        }
        return "Variant";
    }

    void Use(std::string_view name, std::string_view typeName) {
        if (usedFolded_.insert(FoldedAscii(name)).second) {
            used_.push_back({std::string(name), std::string(typeName)});
        }
    }

    VbaStatementReader reader_;
    std::vector<VbaToken> tokens_;
    std::string procedure_;
    std::unordered_set<std::string> declared_;  // folded
    std::vector<std::string> declaredList_;
    std::unordered_set<std::string> stringVariables_;  // folded
    std::unordered_set<std::string> usedFolded_;
    std::vector<UndeclaredVariable> used_;
};

}  // namespace

ProcedureNames ReadProcedureNames(std::string_view code) { return ProcedureReader(code).Run(); }

}  // namespace corvane::detail
