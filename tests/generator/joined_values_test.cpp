// How a criteria variable's value is joined into the SQL text: in its locale-safe form
// whatever its placeholder and type, and inside the quoted value it stands in, also
// between the doubled quotes of a longer value.
#include <corvane/extract_sql.h>

#include "test_support.h"

namespace corvane::testing {
namespace {

// The line of `text` that assigns the WHERE clause, without its line end.
std::string WhereLine(const std::string& text) {
    const std::size_t where = text.find("WHERE");
    if (where == std::string::npos) return {};
    const std::size_t start = text.rfind("\r\n", where) + 2;
    return text.substr(start, text.find("\r\n", where) - start);
}

struct JoinCase {
    const char* name;
    std::string sql;
    bool localeSafe;
    std::vector<VariableAnswer> answers;  // none: automatic names
    std::string whereLine;
};

void ExpectWhereLines(const std::vector<JoinCase>& cases) {
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        GenerationOptions options;
        options.localeSafe = c.localeSafe;
        options.chooseVariableNames = !c.answers.empty();
        const std::string text = BuildText(c.sql, options, c.answers);
        EXPECT_EQ(WhereLine(text), c.whereLine) << text;
        EXPECT_TRUE(ExtractSql(text).ok) << text;
    }
}

constexpr const char* kDate = "Format$(d, \"yyyy\\-mm\\-dd hh\\:nn\\:ss\")";

TEST(JoinedValues, LocaleSafeWritesEveryNumberAndDateInItsOwnForm) {
    const std::string d = kDate;
    ExpectWhereLines({
        {"a Double through PQ",
         "SELECT * FROM t WHERE a='qqqq';",
         true,
         {{"x", "Double"}},
         "    sSQL = sSQL &\"  WHERE a='\" & PQ(Trim$(Str$(x)),\"'\") & \"';\""},
        {"a Currency through PQ in double quotes",
         "SELECT * FROM t WHERE a LIKE \"*qqqq*\";",
         true,
         {{"c", "Currency"}},
         "    sSQL = sSQL &\"  WHERE a LIKE \"\"*\" & PQ(Trim$(Str$(c)),\"\"\"\") & \"*\"\";\""},
        {"a Single as a whole text value",
         "SELECT * FROM t WHERE a=\"aaaa\";",
         true,
         {{"s", "Single"}},
         "    sSQL = sSQL &\"  WHERE a=\" & \"'\" & Trim$(Str$(s)) & \"'\" & \";\""},
        {"the number placeholder's automatic Variant",
         "SELECT * FROM t WHERE a=1111;",
         true,
         {},
         "    sSQL = sSQL &\"  WHERE a=\" & Trim$(Str$(var0)) & \";\""},
        {"a Variant chosen at the number placeholder",
         "SELECT * FROM t WHERE a=1111;",
         true,
         {{"v", "Variant"}},
         "    sSQL = sSQL &\"  WHERE a=\" & Trim$(Str$(v)) & \";\""},
        {"a Date at the number placeholder gets its #s",
         "SELECT * FROM t WHERE a=1111;",
         true,
         {{"d", "Date"}},
         "    sSQL = sSQL &\"  WHERE a=\" & \"#\" & " + d + " & \"#\" & \";\""},
        {"a Date inside an apostrophe-quoted value",
         "SELECT * FROM t WHERE a LIKE '%aaaa%';",
         true,
         {{"d", "Date"}},
         "    sSQL = sSQL &\"  WHERE a LIKE '%\" & " + d + " & \"%';\""},
        {"a Date as a whole text value",
         "SELECT * FROM t WHERE a=\"aaaa\";",
         true,
         {{"d", "Date"}},
         "    sSQL = sSQL &\"  WHERE a=\" & \"'\" & " + d + " & \"'\" & \";\""},
        {"a Date through PQ",
         "SELECT * FROM t WHERE a='qqqq';",
         true,
         {{"d", "Date"}},
         "    sSQL = sSQL &\"  WHERE a='\" & PQ(" + d + ",\"'\") & \"';\""},
        {"a Date at the number placeholder inside a quoted value",
         "SELECT * FROM t WHERE a LIKE '1111*';",
         true,
         {{"d", "Date"}},
         "    sSQL = sSQL &\"  WHERE a LIKE '\" & " + d + " & \"*';\""},
        {"a Date at the Boolean placeholder",
         "SELECT * FROM t WHERE a=\"yyyy\";",
         true,
         {{"d", "Date"}},
         "    sSQL = sSQL &\"  WHERE a=\" & \"#\" & " + d + " & \"#\" & \";\""},
        // Whole numbers and text are written alike in every locale.
        {"a Long stays itself",
         "SELECT * FROM t WHERE a=1111;",
         true,
         {{"n", "Long"}},
         "    sSQL = sSQL &\"  WHERE a=\" & n & \";\""},
        {"a String stays itself",
         "SELECT * FROM t WHERE a='aaaa';",
         true,
         {{"s", "String"}},
         "    sSQL = sSQL &\"  WHERE a='\" & s & \"';\""},
        {"without the setting a Double stays itself",
         "SELECT * FROM t WHERE a='qqqq';",
         false,
         {{"x", "Double"}},
         "    sSQL = sSQL &\"  WHERE a='\" & PQ(x,\"'\") & \"';\""},
        {"without the setting the automatic Variant stays itself",
         "SELECT * FROM t WHERE a=1111;",
         false,
         {},
         "    sSQL = sSQL &\"  WHERE a=\" & var0 & \";\""},
    });
}

TEST(JoinedValues, LocaleSafeFormsReadBackAsTheirPlaceholders) {
    GenerationOptions options;
    options.localeSafe = true;
    options.chooseVariableNames = true;
    options.dimVariables = true;
    const std::string text = BuildText("SELECT * FROM t WHERE a='qqqq' AND b=\"qqqq\";", options,
                                       {{"x", "Double"}, {"d", "Date"}});
    const ExtractedSql back = ExtractSql(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.sql, "SELECT *   FROM t   WHERE a='qqqq'   AND b=\"qqqq\";");
}

TEST(JoinedValues, APlaceholderBetweenDoubledQuotesJoinsIntoItsValue) {
    ExpectWhereLines({
        {"text in the middle of the value",
         "SELECT * FROM t WHERE a = \"x \"\"aaaa\"\" y\";",
         false,
         {},
         "    sSQL = sSQL &\"  WHERE a = \"\"x \"\"\"\"\" & var0 & \"\"\"\"\" y\"\";\""},
        {"quoted text at the start of the value",
         "SELECT * FROM t WHERE a = \"qqqq\"\" y\";",
         false,
         {},
         "    sSQL = sSQL &\"  WHERE a = \"\"\" & PQ(var0,\"\"\"\") & \"\"\"\"\" y\"\";\""},
        {"text at the end of the value",
         "SELECT * FROM t WHERE a = \"x \"\"aaaa\";",
         false,
         {},
         "    sSQL = sSQL &\"  WHERE a = \"\"x \"\"\"\"\" & var0 & \"\"\";\""},
        {"the Boolean's word is text there",
         "SELECT * FROM t WHERE a = \"x \"\"yyyy\"\" y\";",
         false,
         {},
         "    sSQL = sSQL &\"  WHERE a = \"\"x \"\"\"\"yyyy\"\"\"\" y\"\";\""},
        // A value of its own right after another is still a whole value.
        {"two values side by side",
         "SELECT * FROM t WHERE a = \"x\" + \"aaaa\";",
         false,
         {},
         "    sSQL = sSQL &\"  WHERE a = \"\"x\"\" + \" & \"'\" & var0 & \"'\" & \";\""},
    });
}

}  // namespace
}  // namespace corvane::testing
