// The round-trip property: whatever the query and the options, the generated code keeps
// to VBA's limits (1023 characters a line, 255 a name), and reading it back with
// ExtractSql gives the query's tokens in order; with a code page, the code holds no
// character the page cannot and still reads back as the query. Only blanks and line
// breaks between tokens may differ, and placeholders compare as "some placeholder"
// where the code cannot tell them apart.
//
// CORVANE_ROUNDTRIP_SEED and CORVANE_ROUNDTRIP_ITERATIONS choose the run (a fixed seed
// and a short run by default); scripts/roundtrip-soak.sh runs it for longer.
#include <corvane/code_page.h>
#include <corvane/extract_sql.h>
#include <corvane/wildcards.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "corpus.h"
#include "crlf_text.h"
#include "roundtrip_support.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

std::string Joined(const std::vector<std::string>& tokens) {
    std::string out;
    for (const std::string& token : tokens) out += "\u00B7" + Visible(token);
    return out;
}

struct Trial {
    std::string sql;
    GenerationOptions options;
    std::uint64_t promptSeed;
    bool askForName;  // pass the SQL variable's name, or let ExtractSql find it
};

enum class Verdict { Holds, NotBuilt, Broken };

// Builds, reads back and compares; `why` says what broke.
Verdict Check(const Trial& trial, std::string& why) {
    Generator generator;
    RandomPrompts prompts(trial.promptSeed);
    const BuildResult built = generator.BuildCode(trial.sql, trial.options, prompts);
    if (built.outcome != BuildOutcome::Complete) return Verdict::NotBuilt;
    const std::string sqlName =
        trial.options.sqlVariable.empty() ? "sSQL" : trial.options.sqlVariable;
    const ExtractedSql back = ExtractSql(built.text, trial.askForName ? sqlName : "");
    std::ostringstream out;
    out << "code:\n" << built.text << "\n";
    if (const std::string breach = VbaLimitBreach(built.text); !breach.empty()) {
        why = out.str() + "past VBA's limits: " + breach;
        return Verdict::Broken;
    }
    // Bytes that are not UTF-8 are copied as they are, for the module writer to refuse.
    const bool utf8 = !EncodeInCodePage(trial.sql, CodePage::None).unfit;
    if (trial.options.codePage != CodePage::None && utf8) {
        if (const auto unfit = EncodeInCodePage(built.text, trial.options.codePage).unfit) {
            why = out.str() + "U+" + std::to_string(unfit->codePoint) +
                  ", which the code page cannot hold, stands in the code at line " +
                  std::to_string(unfit->line) + " column " + std::to_string(unfit->column);
            return Verdict::Broken;
        }
    }
    if (!back.ok) {
        why = out.str() + "ExtractSql failed: " + back.error;
        return Verdict::Broken;
    }
    if (back.variableName != sqlName) {
        why = out.str() + "read the variable " + back.variableName;
        return Verdict::Broken;
    }
    const bool placeholders = trial.options.insertVariables;
    const ParameterStyle style = EffectiveParameters(trial.options);
    const std::string sql = SqlReadBack(trial.sql, trial.options);
    std::vector<std::string> expected;
    std::vector<std::string> actual;
    if (placeholders && style != ParameterStyle::None) {
        // Each placeholder, with the delimiters it stood between, is a marker now.
        // The query's own PARAMETERS clause, if any, is joined by the build's declarations.
        const ParameterQuery split = WithoutBuildDeclarations(back.sql, sql);
        expected = ParameterComparisonTokens(sql, split.names);
        actual = ParameterComparisonTokens(split.query, split.names);
    } else {
        expected = ComparisonTokens(sql, placeholders);
        actual = ComparisonTokens(back.sql, placeholders);
    }
    if (expected != actual) {
        out << "read back: " << Visible(back.sql) << "\nexpected tokens: " << Joined(expected)
            << "\nactual tokens:   " << Joined(actual);
        why = out.str();
        return Verdict::Broken;
    }
    return Verdict::Holds;
}

// The shortest query (by removing pieces) that still breaks the property.
std::string Shrunk(Trial trial) {
    std::string why;
    for (std::size_t chunk = trial.sql.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= trial.sql.size();) {
            Trial smaller = trial;
            smaller.sql.erase(at, chunk);
            if (Check(smaller, why) == Verdict::Broken) {
                trial = smaller;
            } else {
                at += chunk;
            }
        }
    }
    return trial.sql;
}

std::string Describe(const GenerationOptions& o) {
    std::ostringstream out;
    out << "kind=" << static_cast<int>(o.procedureKind) << " err=" << o.errorChecking
        << " lineFeed=" << o.lineFeed << " extraSpace=" << o.extraSpace << " sqlVariable='"
        << o.sqlVariable << "' library=" << static_cast<int>(o.dataLibrary)
        << " host=" << static_cast<int>(o.hostKind) << " connect=" << o.connectDatabase
        << " open=" << o.openRecordset << " insert=" << o.insertVariables
        << " dim=" << o.dimVariables << " choose=" << o.chooseVariableNames
        << " codePage=" << CodePageName(o.codePage)
        << " parameters=" << static_cast<int>(o.parameters) << " localeSafe=" << o.localeSafe
        << " references=" << o.references << " wildcards=" << static_cast<int>(o.wildcards);
    return out.str();
}

// Runs one trial; reports a broken property with the shrunk query. Returns the verdict.
Verdict Expect(const Trial& trial, const std::string& where) {
    std::string why;
    const Verdict verdict = Check(trial, why);
    if (verdict == Verdict::Broken) {
        // The shortest query's code and tokens say more than the long one's.
        Trial shortest = trial;
        shortest.sql = Shrunk(trial);
        Check(shortest, why);
        ADD_FAILURE() << where << "\noptions: " << Describe(trial.options)
                      << "\nsql: " << Visible(trial.sql)
                      << "\nshortest failing sql: " << Visible(shortest.sql) << "\n"
                      << why;
    }
    return verdict;
}

TEST(RoundTrip, RandomQueriesAndOptions) {
    const std::uint64_t seed = EnvNumber("CORVANE_ROUNDTRIP_SEED", 20261220);
    const std::uint64_t iterations = EnvNumber("CORVANE_ROUNDTRIP_ITERATIONS", 10000);
    Random random(seed);
    std::uint64_t built = 0;
    int failures = 0;
    for (std::uint64_t i = 0; i < iterations && failures < 3; ++i) {
        Trial trial{RandomSql(random), RandomOptions(random), random(), random() % 2 == 0};
        const Verdict verdict =
            Expect(trial, "seed " + std::to_string(seed) + ", iteration " + std::to_string(i));
        if (verdict == Verdict::Holds) ++built;
        if (verdict == Verdict::Broken) ++failures;
    }
    // Most random queries must build, or the property says little.
    EXPECT_GT(built * 3, iterations) << "only " << built << " builds completed";
}

TEST(RoundTrip, CorpusQueriesWithBothLineEnds) {
    const auto paths = CorpusQueries();
    if (paths.empty()) GTEST_SKIP() << "no corpus";
    Random random(EnvNumber("CORVANE_ROUNDTRIP_SEED", 20261220));
    int queries = 0;
    for (const auto& path : paths) {
        const std::string lf = ReadQuery(path);
        const std::string crlf = LfToCrLf(lf);
        for (const std::string* sql : {&lf, &crlf}) {
            for (int round = 0; round < 3; ++round) {
                GenerationOptions options = RandomOptions(random);
                if (round == 0) options.insertVariables = false;
                Expect({*sql, options, random(), round == 1}, path.filename().string());
            }
        }
        ++queries;
    }
    EXPECT_GT(queries, 0);
}

// Apostrophes that close one value and open the next, with a line-break piece, a ChrW
// piece or another variable between them, under many options.
TEST(RoundTrip, ApostrophesThatEndOneValueAndBeginTheNext) {
    Random random(EnvNumber("CORVANE_ROUNDTRIP_SEED", 20261220));
    for (const char* sql : {"'\n'1111'aaaa'", "'\r'\"yyyy\"'\n'", "',\"yyyy\"'\"yyyy\"'aaaa'",
                            "'\u2028'1111'\r\n'", "'x\n'\"aaaa\"'\n'", "'\n'#11/11/11#'\n'"}) {
        for (int round = 0; round < 200; ++round) {
            GenerationOptions options = RandomOptions(random);
            options.insertVariables = true;
            Expect({sql, options, random(), round % 2 == 0}, Visible(sql));
        }
    }
}

// Queries the property once found wrongly built, each in its smallest form.

// PARAMETERS clauses of the query's own that cannot be read, and values and names the
// reading back once took for something else, with query parameters and references.
TEST(RoundTrip, ParametersAndReferencesOnceFoundBroken) {
    struct Case {
        std::string sql;
        ParameterStyle style;
        Verdict verdict;  // NotBuilt: refused
    };
    const std::vector<Case> cases = {
        {"PARAMETERS aaaa\r", ParameterStyle::DAO, Verdict::NotBuilt},
        {"PARAMETERS [Forms]![s]!N", ParameterStyle::DAO, Verdict::NotBuilt},
        {"PARAMETERS \"\"\"qqqq\"", ParameterStyle::DAO, Verdict::NotBuilt},
        {"PARAMETERS ''\"qqqq\"", ParameterStyle::DAO, Verdict::NotBuilt},
        {"PARAMETERS [Forms]![s]!N", ParameterStyle::ADO, Verdict::Holds},
        {"#''[#11/11/11#-]", ParameterStyle::ADO, Verdict::Holds},
        {"#''[#11/11/11#-]", ParameterStyle::DAO, Verdict::Holds},
        {"PARAMETERS d[;Forms![m]!c''", ParameterStyle::ADO, Verdict::Holds},
        {"PARAMETERS ''--\"\n;\"qqqq\"", ParameterStyle::ADO, Verdict::Holds},
        {"PARAMETERS [a] Long, Forms!F!C Text (9);\r\nSELECT [a], Forms!F!C, 1111, 'aaaa'",
         ParameterStyle::DAO, Verdict::Holds},
        {"PARAMETERS [a] Long, Forms!F!C Text (9);\r\nSELECT [a], Forms!F!C, 1111, 'aaaa'",
         ParameterStyle::ADO, Verdict::Holds},
        // One reference in several spellings: one variable, one parameter.
        {"TempVars!xiNsERt TempVars!xinsert", ParameterStyle::None, Verdict::Holds},
        {"TempVars!xiNsERt TempVars!xinsert", ParameterStyle::DAO, Verdict::Holds},
        {"Reports!Sales!txtTotal.Value''Reports!Sales!txtTotal[]", ParameterStyle::None,
         Verdict::Holds},
        {"Reports!Sales!txtTotal.Value''Reports!Sales!txtTotal[]", ParameterStyle::DAO,
         Verdict::Holds},
        {"PARAMETERS [Forms]![F]![C] Long;\r\nSELECT Forms!F!C, [forms]![f]![c].Value",
         ParameterStyle::DAO, Verdict::Holds},
        // A number sign before a date that no date closes.
        {"##11/11/11#''", ParameterStyle::None, Verdict::Holds},
        // A placeholder inside a reference is part of its name.
        {"TempVars![aaaa] Forms![F]![1111]", ParameterStyle::None, Verdict::Holds},
        {"TempVars![aaaa] Forms![F]![1111]", ParameterStyle::DAO, Verdict::Holds},
        {"TempVars![aaaa] Forms![F]![1111]", ParameterStyle::ADO, Verdict::Holds},
    };
    for (const Case& c : cases) {
        for (const bool references : {true, false}) {
            for (const bool lineFeed : {true, false}) {
                GenerationOptions options;
                options.procedureKind = ProcedureKind::Procedure;
                options.dataLibrary =
                    c.style == ParameterStyle::ADO ? DataLibrary::ADO : DataLibrary::DAO;
                options.hostKind = HostKind::Access;
                options.connectDatabase = true;
                options.execute = true;
                options.dimVariables = true;
                options.parameters = c.style;
                options.references = references;
                options.lineFeed = lineFeed;
                const std::string where = Visible(c.sql) + (references ? ", references" : "") +
                                          (lineFeed ? ", line feeds" : "");
                SCOPED_TRACE(where);
                std::string why;
                const Verdict verdict = Check({c.sql, options, 1, true}, why);
                // A placeholder in a clause that cannot be read is refused with or
                // without references; a reference there only with them.
                const bool refused = c.verdict == Verdict::NotBuilt &&
                                     (references || c.sql.find("Forms") == std::string::npos);
                EXPECT_EQ(verdict, refused ? Verdict::NotBuilt : Verdict::Holds) << why;
            }
        }
    }
}

TEST(RoundTrip, BareYyyyBetweenQuotedValuesIsNoPlaceholder) {
    // Two values "a." and ".b" with the word yyyy between them: no Boolean placeholder
    // (that is "yyyy" in one pair of quotes), so nothing is replaced.
    Generator generator;
    RandomPrompts prompts(1);
    const BuildResult built = generator.BuildCode("x=\"a.\"yyyy\".b\"", {}, prompts);
    EXPECT_EQ(built.text,
              "    Dim sSQL As String\r\n    sSQL = \"x=\"\"a.\"\"yyyy\"\".b\"\"\"\r\n");
    EXPECT_EQ(ExtractSql(built.text).sql, "x=\"a.\"yyyy\".b\"");
}

TEST(RoundTrip, DateFollowedByABreakKeywordIsNoWholeToken) {
    // A word character follows the date, so it is no whole placeholder, whatever the
    // break before Between does to the line.
    Generator generator;
    RandomPrompts prompts(1);
    const BuildResult built = generator.BuildCode("x=#11/11/11#Between 1", {}, prompts);
    EXPECT_TRUE(built.variables.empty()) << built.text;
}

}  // namespace
}  // namespace corvane::testing
