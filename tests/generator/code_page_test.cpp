// Which characters each code page holds, and text written as a code page's bytes.
#include <corvane/code_page.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using enum CodePage;

// Each character is tried in each page of CodePageChoices(), so a page that wrongly holds one
// fails as surely as a page that lacks one.
TEST(CodePage, HoldsCharactersOfItsScriptOnly) {
    struct Case {
        char32_t codePoint;
        // An empty list means that none of the real pages can write the character; None still
        // takes it.
        std::vector<CodePage> holding;  // every page but None that holds it
    };
    const std::vector<CodePage> windows = {Windows1250, Windows1251, Windows1252,
                                           Windows1253, Windows1254, Windows1255,
                                           Windows1256, Windows1257, Windows1258};
    std::vector<CodePage> everyPage = windows;
    everyPage.push_back(Ascii);
    const std::vector<Case> cases = {
        {U'A', everyPage},
        {0x00, everyPage},
        {0x7F, everyPage},
        {0x80, {}},  // a C1 control: 0x80 is the euro sign in these pages, not U+0080
        {0x81, {}},  // 1252 leaves byte 0x81 undefined, so nothing is written as it
        {U'€', windows},
        {0xA0, windows},
        {U'é', {Windows1250, Windows1252, Windows1254, Windows1256, Windows1257, Windows1258}},
        {U'Ł', {Windows1250, Windows1257}},
        {U'ą', {Windows1250, Windows1257}},
        {U'Ж', {Windows1251}},
        {U'Ω', {Windows1253}},
        {U'ğ', {Windows1254}},
        {U'א', {Windows1255}},
        {U'ا', {Windows1256}},
        {U'ư', {Windows1258}},
        {U'ệ', {}},  // 1258 writes Vietnamese letters with combining marks only
        {0x2028, {}},
        {U'😀', {}},
    };
    for (const Case& c : cases) {
        for (CodePage page : CodePageChoices()) {
            // None stands in no list because it turns no character down, so its expectation is
            // true before the list is searched.
            const bool expected = page == None || std::find(c.holding.begin(), c.holding.end(),
                                                            page) != c.holding.end();
            // The cast is needed because C++20 deletes the operator that would write a char32_t to
            // a narrow stream; as unsigned it prints as a hex number, 416 for Ж.
            EXPECT_EQ(CodePageHolds(page, c.codePoint), expected)
                << "U+" << std::hex << static_cast<unsigned>(c.codePoint) << " in "
                << CodePageName(page);
        }
    }
}

TEST(CodePage, NamesOfTheSetting) {
    for (CodePage page : CodePageChoices()) {
        EXPECT_EQ(CodePageNamed(CodePageName(page)), page) << CodePageName(page);
    }
    EXPECT_EQ(CodePageChoices().front(), None) << "no code page is the first choice";
    EXPECT_EQ(CodePageNamed("1251"), Windows1251);
    EXPECT_EQ(CodePageNamed("ascii"), Ascii);
    // Lookup takes the exact name only: letter case counts, a leading space is not skipped, a "cp"
    // prefix is not stripped, and 1249 and 1259 lie just outside the range of pages.
    for (const char* unknown : {"", "cp1252", "1249", "1259", "ASCII", " 1252", "utf-8"}) {
        EXPECT_FALSE(CodePageNamed(unknown).has_value()) << unknown;
    }
    EXPECT_EQ(CodePageDescription(Windows1250), "code page 1250");
    EXPECT_EQ(CodePageDescription(Ascii), "ASCII");
}

TEST(CodePage, EncodesTextByteForByte) {
    struct Case {
        CodePage page;
        std::string utf8;
        std::string bytes;
    };
    // A \x escape takes in each hex digit that follows, so a literal is split where the next
    // character is one: "\xF3d" would be read as a single escape, while "\xF3" "d" gives the bytes
    // F3 64. The text with a NUL passes its length, 3, as the constructor from a plain literal
    // would stop after "a".
    const std::vector<Case> cases = {
        {Windows1250, "Łódź",
         "\xA3\xF3"
         "d\x9F"},
        {Windows1251, "Жук", "\xC6\xF3\xEA"},
        {Windows1252, "Café €5\r\n",
         "Caf\xE9 \x80"
         "5\r\n"},
        {Windows1253, "Ωμέγα", "\xD9\xEC\xDD\xE3\xE1"},
        {Windows1254, "ğış", "\xF0\xFD\xFE"},
        {Windows1255, "שלום", "\xF9\xEC\xE5\xED"},
        {Windows1256, "سلام", "\xD3\xE1\xC7\xE3"},
        {Windows1257, "Ąžuolas", "\xC0\xFEuolas"},
        {Windows1258, "đươ", "\xF0\xFD\xF5"},
        {Ascii, "SELECT *\r\nFROM T;", "SELECT *\r\nFROM T;"},
        {Windows1252, std::string("a\0b", 3), std::string("a\0b", 3)},
        {None, "Жук 😀", "Жук 😀"},
        {Windows1252, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        const EncodedText encoded = EncodeInCodePage(c.utf8, c.page);
        EXPECT_FALSE(encoded.unfit.has_value());
        EXPECT_EQ(encoded.bytes, c.bytes);
    }
}

TEST(CodePage, ReportsTheFirstCharacterThatDoesNotFit) {
    struct Case {
        const char* name;
        CodePage page;
        std::string utf8;
        UnfitCharacter unfit;
    };
    const std::vector<Case> cases = {
        {"first character", Windows1252, "Жук", {U'Ж', 1, 1, false}},
        {"columns count code points, not bytes", Windows1252, "éé Ж", {U'Ж', 1, 4, false}},
        {"only the first is reported", Windows1251, "ok\r\nЖ ✓ ✗", {U'✓', 2, 3, false}},
        {"CR LF ends one line", Windows1252, "a\r\nb\r\n\r\nxЖ", {U'Ж', 4, 2, false}},
        {"a lone LF and a lone CR end lines", Ascii, "a\nb\rc\r\né", {U'é', 4, 1, false}},
        {"above U+FFFF one column", Windows1251, "Ж😀x", {U'😀', 1, 2, false}},
        {"a cut sequence is not UTF-8", Windows1252, "ab\xC3", {0xFFFD, 1, 3, true}},
        {"an overlong form is not UTF-8", Windows1252, "\xC0\xAF", {0xFFFD, 1, 1, true}},
        {"a surrogate is not UTF-8", Windows1252, "x\xED\xA0\x80", {0xFFFD, 1, 2, true}},
        {"beyond U+10FFFF is not UTF-8", None, "\xF4\x90\x80\x80", {0xFFFD, 1, 1, true}},
        {"a stray continuation byte", None, "ok\n\x80", {0xFFFD, 2, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EncodedText encoded = EncodeInCodePage(c.utf8, c.page);
        ASSERT_TRUE(encoded.unfit.has_value());
        EXPECT_EQ(encoded.unfit->codePoint, c.unfit.codePoint);
        EXPECT_EQ(encoded.unfit->line, c.unfit.line);
        EXPECT_EQ(encoded.unfit->column, c.unfit.column);
        EXPECT_EQ(encoded.unfit->notUtf8, c.unfit.notUtf8);
        // Six characters fit before the ✓ of "ok\r\nЖ ✓ ✗", and still none of them is handed back.
        EXPECT_TRUE(encoded.bytes.empty()) << "no half-written text";
    }
}

}  // namespace
}  // namespace corvane::testing
