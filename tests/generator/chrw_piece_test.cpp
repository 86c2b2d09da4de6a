// Characters written as ChrW expressions, and read back by the code reader.
#include "chrw_piece.h"

#include <corvane/extract_sql.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using detail::ChrWExpression;
using detail::ChrWLiteralPiece;

TEST(ChrWPiece, DecimalUpToFfffSurrogatePairAbove) {
    struct Case {
        char32_t codePoint;
        const char* expression;
    };
    const std::vector<Case> cases = {
        {0x0, "ChrW(0)"},
        {U'Ł', "ChrW(321)"},
        {0x2028, "ChrW(8232)"},
        {0xFFFF, "ChrW(65535)"},
        {0x10000, "ChrW(&HD800) & ChrW(&HDC00)"},
        {U'😀', "ChrW(&HD83D) & ChrW(&HDE00)"},
        {0x10FFFF, "ChrW(&HDBFF) & ChrW(&HDFFF)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ChrWExpression(c.codePoint), c.expression);
    EXPECT_EQ(ChrWLiteralPiece(U'Ł'), "\" & ChrW(321) & \"");
    EXPECT_EQ(ChrWLiteralPiece(U'😀'), "\" & ChrW(&HD83D) & ChrW(&HDE00) & \"");
}

TEST(ChrWPiece, ReadsBackAsTheCharacterInsideALiteral) {
    struct Case {
        char32_t codePoint;
        const char* utf8;
    };
    const std::vector<Case> cases = {
        {U'Ł', "Ł"}, {U'Ж', "Ж"}, {0x85, "\u0085"}, {0x2028, "\u2028"}, {0xFFFF, "\uFFFF"}};
    for (const Case& c : cases) {
        const std::string code = "sSQL = \"a" + ChrWLiteralPiece(c.codePoint) + "b\"\r\n";
        const ExtractedSql read = ExtractSql(code);
        ASSERT_TRUE(read.ok) << code << read.error;
        EXPECT_EQ(read.sql, std::string("a") + c.utf8 + "b") << code;
    }
}

}  // namespace
}  // namespace corvane::testing
