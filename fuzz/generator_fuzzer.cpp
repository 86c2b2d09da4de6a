// libFuzzer target: options from the first four bytes, SQL from the rest. Checks that a
// build never crashes, that its outcome and text keep their promises (VBA's limits of
// 1023 characters a line and 255 a name included), that reading the code back gives the
// SQL again when nothing was substituted, and that with query parameters it gives the
// SQL with each placeholder, and the value it stood in, as a parameter marker; with a
// code page, the code holds no character the page cannot. The SQL string builder's fast
// scan must write what its byte-by-byte reference writes.
#include <corvane/code_page.h>
#include <corvane/extract_sql.h>
#include <corvane/generator.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "../tests/common/reference_scan.h"
#include "../tests/common/vba_limits.h"
#include "placeholders.h"
#include "roundtrip_support.h"
#include "sql_lines.h"

namespace {

class AutomaticPrompts : public corvane::BuildPrompts {
  public:
    void ShowError(const std::string& message) override { messages.push_back(message); }
    corvane::VariableAnswer AskVariable(const std::string&) override {
        ++dialogs;
        return {dialogs % 2 ? "Var" : "n" + std::to_string(dialogs), "String"};
    }
    std::vector<std::string> messages;
    int dialogs = 0;
};

[[noreturn]] void Fail(const char* what, std::string_view sql) {
    std::fprintf(stderr, "%s\nSQL (%zu bytes): %.*s\n", what, sql.size(),
                 static_cast<int>(sql.size()), sql.data());
    std::abort();
}

corvane::GenerationOptions OptionsFrom(const std::uint8_t* bits) {
    corvane::GenerationOptions o;
    auto bit = [&](int i) { return (bits[i / 8] >> (i % 8) & 1) != 0; };
    o.procedureKind = static_cast<corvane::ProcedureKind>(bits[0] % 3);
    o.procedureName = bit(2) ? "Temp_Procedure" : "";
    o.errorChecking = bit(3);
    o.lineFeed = bit(4);
    o.extraSpace = bit(5);
    o.sqlVariable = bit(6) ? "" : (bit(7) ? "strSQL" : "sSQL");
    o.dataLibrary = static_cast<corvane::DataLibrary>(bits[1] % 3);
    o.hostKind = static_cast<corvane::HostKind>((bits[1] >> 2) % 3);
    o.connectDatabase = bit(12);
    o.databasePath = bit(13) ? "C:\\a \"b\".mdb" : "";
    o.openRecordset = bit(14);
    o.recordsetName = "rs";
    o.loopRecords = bit(15);
    o.addNew = bit(16);
    o.edit = bit(17);
    o.execute = bit(18);
    o.insertVariables = bit(19);
    o.dimVariables = bit(20);
    o.chooseVariableNames = bit(21);
    // Bit 22 holds the literals to a code page, which bits 20 to 23 choose.
    const std::span<const corvane::CodePage> pages = corvane::CodePageChoices();
    o.codePage = bit(22) ? pages[1 + (bits[2] >> 4) % (pages.size() - 1)] : corvane::CodePage::None;
    o.localeSafe = bit(24);
    o.parameters = static_cast<corvane::ParameterStyle>((bits[3] >> 1) % 3);
    o.provider = static_cast<corvane::Provider>((bits[3] >> 3) % 4);
    o.wildcards = bit(29) ? corvane::Wildcards::Ansi : corvane::Wildcards::Access;
    o.references = bit(30);
    return o;
}

bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string WithoutWhitespace(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (!IsWhitespace(c)) out += c;
    }
    return out;
}

void CheckLines(const std::string& text, std::string_view sql) {
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) {
        Fail("complete text does not end with CR LF", sql);
    }
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t end = text.find("\r\n", from);
        if (end == std::string::npos) Fail("text does not end with CR LF", sql);
        if (text.find_first_of("\r\n", from) < end) Fail("raw line break inside a line", sql);
        from = end + 2;
    }
    if (const std::string breach = corvane::testing::VbaLimitBreach(text); !breach.empty()) {
        Fail(("past VBA's limits: " + breach).c_str(), sql);
    }
}

// With a code page, the code of well-formed SQL holds only characters the page holds.
void CheckCodePage(const std::string& text, std::string_view sql, corvane::CodePage page) {
    if (page == corvane::CodePage::None) return;
    if (corvane::EncodeInCodePage(sql, corvane::CodePage::None).unfit) return;  // not UTF-8
    if (corvane::EncodeInCodePage(text, page).unfit) {
        Fail("a character the code page cannot hold stands in the code", sql);
    }
}

}  // namespace

// Everything a run of the SQL line writer leaves behind, in one text: the build's, or with
// `reference` the plain definition's.
std::string ScanRecord(
    std::string_view sql, const corvane::detail::SqlLineStyle& style, bool reference,
    corvane::detail::PieceLayout layout = corvane::detail::DefaultPieceLayout()) {
    std::string code = "    sSQL = \"";
    corvane::detail::PlaceholderFinder finder(255);
    const corvane::detail::SqlLinesWritten written =
        reference ? corvane::testing::AppendSqlLinesByReference(code, sql, style, &finder)
                  : corvane::detail::AppendSqlLines(code, sql, style, &finder, layout);
    code +=
        "\n" + written.failure.value_or("(complete)") + "\n" + std::to_string(written.longestLine);
    for (std::size_t at : written.chrWCharacters) code += " " + std::to_string(at);
    for (std::size_t kind = 0; kind < corvane::detail::kPlaceholderKinds; ++kind) {
        for (const auto& found : finder.Found(static_cast<corvane::detail::Placeholder>(kind))) {
            code += " " + std::to_string(kind) + "/" +
                    std::to_string(static_cast<int>(found.where)) + "@" +
                    std::to_string(found.start) + " in " + std::to_string(found.valueBegin) + "-" +
                    std::to_string(found.valueEnd);
        }
    }
    return code;
}

void CheckScans(std::string_view sql, corvane::CodePage codePage) {
    const corvane::detail::SqlLineStyle style{"    sSQL = sSQL &", " & vbCrLf", codePage};
    const std::string reference = ScanRecord(sql, style, true);
    if (ScanRecord(sql, style, false) != reference) {
        Fail("the fast scan writes other lines than the reference", sql);
    }
    // Cut at every line start that may begin a piece, as a long text is.
    if (ScanRecord(sql, style, false, {1, 100000}) != reference) {
        Fail("the text written in pieces differs from the reference", sql);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const corvane::GenerationOptions options = OptionsFrom(data);
    const std::string_view sql(reinterpret_cast<const char*>(data + 4), size - 4);

    corvane::Generator generator;
    AutomaticPrompts prompts;
    const corvane::BuildResult result = generator.BuildCode(sql, options, prompts);
    CheckScans(sql, options.codePage);
    switch (result.outcome) {
        case corvane::BuildOutcome::Complete:
            if (!prompts.messages.empty()) Fail("complete build showed a message", sql);
            CheckLines(result.text, sql);
            CheckCodePage(result.text, sql, options.codePage);
            break;
        case corvane::BuildOutcome::Failed:
            if (result.message.rfind("Unmatched ", 0) != 0) Fail("failed for another cause", sql);
            if (prompts.messages.size() != 1) Fail("failure not shown exactly once", sql);
            break;
        case corvane::BuildOutcome::Abandoned: {
            // Two causes give up a build: too many variables, and a `?` of the query's own
            // where ADO's markers would be told apart from it by position only.
            const bool tooManyVariables = result.message == corvane::kFormattingVariablesError &&
                                          result.variables.size() == 255;
            const bool ownQuestionMark =
                result.message == corvane::kOwnQuestionMarkError &&
                corvane::EffectiveParameters(options) == corvane::ParameterStyle::ADO;
            if ((!tooManyVariables && !ownQuestionMark) || !result.text.empty() ||
                prompts.messages.size() != 1) {
                Fail("abandoned for another cause", sql);
            }
            break;
        }
    }
    if (result.outcome == corvane::BuildOutcome::Complete && !options.insertVariables) {
        const corvane::ExtractedSql back = corvane::ExtractSql(result.text, "");
        if (!back.ok) Fail(("generated code unreadable: " + back.error).c_str(), sql);
        if (WithoutWhitespace(back.sql) !=
            WithoutWhitespace(corvane::testing::SqlReadBack(sql, options))) {
            Fail("reading the code back gives other SQL", sql);
        }
    }
    if (result.outcome == corvane::BuildOutcome::Complete && options.insertVariables &&
        corvane::EffectiveParameters(options) != corvane::ParameterStyle::None) {
        const corvane::ExtractedSql back = corvane::ExtractSql(result.text, "");
        if (!back.ok) Fail(("generated code unreadable: " + back.error).c_str(), sql);
        using corvane::testing::ParameterComparisonTokens;
        // The query's own PARAMETERS clause, if any, is joined by the build's declarations.
        const std::string expected = corvane::testing::SqlReadBack(sql, options);
        const auto split = corvane::testing::WithoutBuildDeclarations(back.sql, expected);
        if (ParameterComparisonTokens(expected, split.names) !=
            ParameterComparisonTokens(split.query, split.names)) {
            Fail("reading the parameter code back gives other SQL", sql);
        }
    }
    return 0;
}
