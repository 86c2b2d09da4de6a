// SQL lines longer than the VBA editor takes are cut into further assignment lines.
#include "long_lines.h"

#include <corvane/extract_sql.h>

#include "test_support.h"
#include "utf8.h"
#include "vba_limits.h"

namespace corvane::testing {
namespace {

const std::string kDeclaration = "    Dim sSQL As String\r\n";
// The seam a cut leaves behind: the closing quote of one part, the line end, and the next
// assignment up to its opening quote. Taking it out joins the two halves of the literal again.
const std::string kJoint = "\"\r\n    sSQL = sSQL &\"";

// Takes just lines ended by CR LF: "a\r\nb" gives one line, a, and the unended rest is dropped.
// The line ends are not part of the results, so lengths measured on them are those of the visible
// line.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0, end; (end = text.find("\r\n", from)) != std::string::npos;
         from = end + 2) {
        lines.push_back(text.substr(from, end - from));
    }
    return lines;
}

// Each round searches from the start and removes one seam, so the text shrinks until none is left.
std::string WithoutJoints(std::string text) {
    for (std::size_t at; (at = text.find(kJoint)) != std::string::npos;)
        text.erase(at, kJoint.size());
    return text;
}

std::string Repeat(std::string_view piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// NumberList(3) gives "x IN (1,2,3)". The count must be at least 1, since the last number brings
// the closing bracket. With 700 it is 2698 characters long and has no space after the opening
// bracket.
std::string NumberList(int count) {
    std::string list = "x IN (";
    for (int i = 1; i <= count; ++i) list += std::to_string(i) + (i < count ? "," : ")");
    return list;
}

TEST(LongLines, CutInsideTheLiteralAndKeepTheValue) {
    struct Case {
        const char* name;
        std::string sql;
        std::string literal;  // the SQL as it stands inside the one unsplit literal
    };
    const Case cases[] = {
        {"a long list without spaces", NumberList(700), NumberList(700)},
        {"words", Repeat("word ", 700), Repeat("word ", 700)},
        {"doubled quotes stay whole", "x='" + Repeat("\"", 1500) + "'",
         "x='" + Repeat("\"\"", 1500) + "'"},
        {"characters, not bytes", "[" + Repeat("\xC3\xA9", 3000) + "]",
         "[" + Repeat("\xC3\xA9", 3000) + "]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = BuildText(c.sql, {});
        const auto lines = LinesOf(text);
        // The Dim line is one of the lines, so more than two means that the SQL takes at least two
        // assignments and was really cut.
        EXPECT_GT(lines.size(), 2u);
        for (const std::string& line : lines) {
            // Counts code points, since 3000 accented letters take 6000 bytes and a byte count
            // would judge these lines too long.
            EXPECT_LE(detail::CodePointCount(line), detail::kMaxLineLength);
            EXPECT_EQ(line.find("\"\"\"\r"), std::string::npos);
        }
        // With the seams removed the text must equal the uncut code. This shows that cutting adds
        // nothing but seams and loses no character.
        EXPECT_EQ(WithoutJoints(text), kDeclaration + "    sSQL = \"" + c.literal + "\"\r\n");
    }
}

TEST(LongLines, PrefersToCutAfterASpace) {
    const std::string text = BuildText(Repeat("abcdefghi ", 300), {});
    for (const std::string& line : LinesOf(text)) {
        // Leaves out the Dim line, which does not end in a quote. There is a space every ten
        // characters, so a cut after a space is within reach wherever a line has to end.
        if (line.back() == '"' && line.size() > 100) {
            EXPECT_EQ(line.substr(line.size() - 2), " \"");
        }
    }
}

TEST(LongLines, LinesUpToTheLimitAreNotTouched) {
    // "    sSQL = \"" and the closing quote take 13 characters.
    for (int length : {1010, 1011}) {
        SCOPED_TRACE(length);
        // Two bytes for each letter: 1010 letters are 2020 bytes, so a limit counted in bytes
        // would already cut the shorter case.
        const std::string sql = Repeat("\xC3\xA9", length);
        const std::string text = BuildText(sql, {});
        // One comparison covers both sides of the limit. With 1010 letters the line has 1023
        // characters and must be unchanged, with 1011 it has 1024 and must differ.
        EXPECT_EQ(text == kDeclaration + "    sSQL = \"" + sql + "\"\r\n", length == 1010);
    }
}

TEST(LongLines, InsertedVariablesStayWhole) {
    GenerationOptions options;
    options.chooseVariableNames = true;
    options.lineFeed = true;
    const std::string name(900, 'v');
    const std::string sql = Repeat("a", 700) + " x='aaaa' " + Repeat("b", 700) + " FROM t";
    const std::string text = BuildText(sql, options, {{name, "String"}});
    EXPECT_NE(text.find("'\" & " + name + " & \"'"), std::string::npos);
    const auto lines = LinesOf(text);
    for (const std::string& line : lines) {
        // A variable piece cannot be divided, so a line may pass the limit, but by no more than
        // the length of the name.
        EXPECT_LE(detail::CodePointCount(line), detail::kMaxLineLength + name.size());
    }
    // The final clause gets no vbCrLf, so the line before it is the last part of the cut line, and
    // that is the one checked next for its line end.
    EXPECT_EQ(lines.back(), "    sSQL = sSQL &\"  FROM t\"");
    EXPECT_EQ(lines[lines.size() - 2].substr(lines[lines.size() - 2].size() - 10), "\" & vbCrLf")
        << "the line end stays on the last part of the cut line";
}

TEST(LongLines, LinesOfLineBreakPiecesAreCutBetweenThePieces) {
    // Each line break inside a value is a piece of its own, with an empty literal between
    // two of them: that literal is where such a line can be cut.
    struct Case {
        const char* name;
        std::string sql;
        bool lineFeed;
        // Defaults to the source SQL, which must be declared before it for this to work. The row
        // with lineFeed gives its own value, because a line break is added before FROM.
        std::string built = sql;  // the text the code builds
    };
    const std::string comment = "/*" + Repeat("\r\n", 72) + "*/";
    const Case cases[] = {
        {"a bracketed name of line feeds", "[" + std::string(85, '\n') + "]", false},
        {"a double-quoted value of CR LF", "x=\"" + Repeat("\r\n", 72) + "\"", false},
        {"a comment of CR LF", comment, false},
        {"a comment of CR LF, lines ending in vbCrLf", comment + " FROM t", true,
         comment + " \r\n  FROM t"},
        {"line separators", Repeat("\xE2\x80\xA8", 70), false},
        {"line feeds between words", "'" + Repeat("ab\n", 120) + "'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions options;
        options.lineFeed = c.lineFeed;
        const std::string text = BuildText(c.sql, options);
        EXPECT_EQ(VbaLimitBreach(text), "") << text;
        EXPECT_GT(LinesOf(text).size(), 2u);
        const ExtractedSql back = ExtractSql(text);
        ASSERT_TRUE(back.ok) << back.error << "\n" << text;
        EXPECT_EQ(back.sql, c.built) << "a piece was cut";
    }
}

TEST(LongLines, LinesLengthenedBySubstitutionAreCutBetweenWholePieces) {
    struct Case {
        const char* name;
        std::string sql;
        std::vector<VariableAnswer> answers;  // chosen names; none: automatic names
    };
    std::vector<VariableAnswer> longNames;
    for (char last = '1'; last <= '5'; ++last) {
        // Each name has 201 characters and they differ in the last one. Five of them come to 1005
        // characters before any SQL or operators are counted, which pushes a short list over the
        // limit.
        longNames.push_back({std::string(200, 'n') + last, "String"});
    }
    const Case cases[] = {
        {"thirty numbers with growing automatic names", Repeat("1111,", 29) + "1111", {}},
        {"five texts with long chosen names", Repeat("\"aaaa\",", 4) + "\"aaaa\"", longNames},
        {"dates side by side", Repeat("#11/11/11#", 40), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions options;
        options.chooseVariableNames = !c.answers.empty();
        // Calls the generator itself, since the loop below needs the list of variables as well as
        // the text.
        Generator generator;
        ScriptedPrompts prompts(c.answers);
        const BuildResult built = generator.BuildCode("x IN (" + c.sql + ")", options, prompts);
        ASSERT_EQ(built.outcome, BuildOutcome::Complete);
        EXPECT_EQ(VbaLimitBreach(built.text), "") << built.text;
        for (const VariableRow& row : built.variables) {
            // The operators on both sides have to stand on the same line as the name. A cut inside
            // the piece would put a line break somewhere in this string.
            EXPECT_NE(built.text.find(" & " + row.variableName + " & "), std::string::npos)
                << row.variableName << " was cut\n"
                << built.text;
        }
        const ExtractedSql back = ExtractSql(built.text);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.sql, "x IN (" + c.sql + ")");
    }
}

}  // namespace
}  // namespace corvane::testing
