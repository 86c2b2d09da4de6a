// What the input's bytes are taken for: UTF-16 with its byte order mark is read as the
// text it holds; text in an ANSI code page, UTF-16 without its mark and NUL bytes are
// refused with their likely cause. Run against the Linux tool and corvane-cli.exe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_cli.h"

namespace corvane::cli::testing {
namespace {

using ::testing::HasSubstr;
using namespace std::string_literals;

constexpr int kRefused = 2;

// A query with two-byte, three-byte and four-byte characters and CR LF line ends.
const std::string kQuery =
    "SELECT Kunden.Name FROM Kunden\r\n"
    "WHERE Kunden.Ort = \"M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x98\x80\" AND x = \"aaaa\";\r\n";

// The UTF-8 text as UTF-16 code units, each written low byte first or high byte first.
std::string Utf16(std::string_view utf8, bool bigEndian) {
    std::string out;
    const auto unit = [&](unsigned value) {
        const char low = static_cast<char>(value & 0xFF);
        const char high = static_cast<char>(value >> 8);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    };
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (utf8[at + i] & 0x3F);
        at += length;
        if (code >= 0x10000) {
            unit(0xD800 + ((code - 0x10000) >> 10));
            unit(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            unit(code);
        }
    }
    return out;
}

const std::string kLittleEndianMark = "\xFF\xFE";
const std::string kBigEndianMark = "\xFE\xFF";

TEST(InputEncodingTest, Utf16WithItsMarkIsReadAsTheTextItHolds) {
    const std::vector<std::string> flags = {"--dim-variables", "--procedure", "Abfrage"};
    std::vector<std::string> fromUtf8 = flags;
    fromUtf8.push_back(WriteTempFile("utf8.sql", kQuery));
    const CliRun expected = RunCli(fromUtf8);
    ASSERT_EQ(expected.exitCode, 0) << expected.err;
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "UTF-16 BE" : "UTF-16 LE");
        const std::string bytes =
            (bigEndian ? kBigEndianMark : kLittleEndianMark) + Utf16(kQuery, bigEndian);
        std::vector<std::string> fromFile = flags;
        fromFile.push_back(WriteTempFile("utf16.sql", bytes));
        const CliRun read = RunCli(fromFile);
        EXPECT_EQ(read.exitCode, 0) << read.err;
        EXPECT_EQ(read.err, "");
        EXPECT_EQ(read.out, expected.out);
        const CliRun piped = RunCli(flags, bytes);
        EXPECT_EQ(piped.exitCode, 0) << piped.err;
        EXPECT_EQ(piped.out, expected.out);
    }
    // Generated code saved as UTF-16 reads back too.
    const std::string code = (kLittleEndianMark + Utf16(expected.out, false));
    const CliRun back = RunCli({"--to-sql", WriteTempFile("code.bas", code)});
    EXPECT_EQ(back.exitCode, 0) << back.err;
    EXPECT_THAT(back.out, HasSubstr("M\xC3\xBCnchen \xE2\x82\xAC \xF0\x9F\x98\x80"));
    // A mark alone is an empty text.
    EXPECT_EQ(RunCli({}, kLittleEndianMark).out, RunCli({}, "").out);
}

struct RefusedInput {
    const char* what;
    std::string bytes;
    std::string message;
};

TEST(InputEncodingTest, RefusesWhatIsNotTextWithItsLikelyCause) {
    const std::string ansi =
        "invalid UTF-8 in standard input at byte offset 26: it was probably "
        "saved in an ANSI code page (such as Windows-1252); save it as UTF-8 "
        "(or UTF-16 with a byte order mark) and try again\n";
    const std::string noMark =
        "standard input looks like UTF-16 without a byte order mark (a NUL "
        "byte beside every letter): save it as UTF-8 (or UTF-16 with a byte "
        "order mark) and try again\n";
    const std::vector<RefusedInput> cases = {
        {"Windows-1252", "SELECT a FROM t WHERE x='M\xFCnchen';", ansi},
        {"UTF-16 LE without a mark", Utf16(kQuery, false), noMark},
        {"UTF-16 BE without a mark", Utf16(kQuery, true), noMark},
        {"UTF-16 LE of ASCII without a mark", Utf16("SELECT a FROM t;", false), noMark},
        {"a NUL byte", "SELECT a\0 FROM t;"s,
         "a NUL character in standard input at byte offset 8: the text of a query holds none "
         "(is it a binary file?)\n"},
        {"a NUL in UTF-16", kLittleEndianMark + Utf16("a\0b"s, false),
         "a NUL character in standard input: the text of a query holds none (is it a binary "
         "file?)\n"},
        {"a lone high surrogate", kLittleEndianMark + "a\0\x00\xD8"s + "b\0"s,
         "invalid UTF-16 in standard input at byte offset 4: save it as UTF-8"},
        {"a lone low surrogate", kBigEndianMark + "\0a\xDC\x00"s,
         "invalid UTF-16 in standard input at byte offset 4: save it as UTF-8"},
        {"an odd byte count", kLittleEndianMark + "a\0b"s,
         "invalid UTF-16 in standard input at byte offset 4: save it as UTF-8"},
    };
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        const CliRun run = RunCli({}, refused.bytes);
        EXPECT_EQ(run.exitCode, kRefused);
        EXPECT_EQ(run.out, "");
        EXPECT_THAT(run.err, HasSubstr("corvane-cli: " + refused.message));
        // Reading the code back refuses it the same way.
        EXPECT_EQ(RunCli({"--to-sql"}, refused.bytes).err, run.err);
    }
    // A .bas module is never made from such text.
    const CliRun module = RunCli({"--procedure", "P", "--module", "M"}, cases[4].bytes);
    EXPECT_EQ(module.exitCode, kRefused);
    EXPECT_EQ(module.out, "");
}

}  // namespace
}  // namespace corvane::cli::testing
