// The SQL string builder's fast scan against its reference, the plain byte-by-byte
// definition: the same text, line lengths, separators and placeholders, on real
// queries (with LF and CR LF line ends) and on random texts made of the pieces the
// scan treats specially.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "placeholders.h"
#include "sql_lines.h"

namespace corvane::testing {
namespace {

using detail::SqlScan;

// Everything one run of the builder leaves behind.
struct ScanResult {
    std::string code;
    std::optional<std::string> failure;
    std::size_t longestLine = 0;
    std::vector<std::size_t> wideBreaks;    // the characters written as ChrW pieces
    std::vector<std::string> placeholders;  // kind, where and position of each found

    bool operator==(const ScanResult&) const = default;
};

ScanResult Scan(std::string_view sql, const detail::SqlLineStyle& style, SqlScan scan) {
    ScanResult result;
    result.code = "    sSQL = \"";
    detail::PlaceholderFinder finder(255);
    detail::SqlLinesWritten written =
        detail::AppendSqlLines(result.code, sql, style, &finder, scan);
    result.failure = std::move(written.failure);
    result.longestLine = written.longestLine;
    result.wideBreaks = std::move(written.chrWCharacters);
    for (std::size_t kind = 0; kind < detail::kPlaceholderKinds; ++kind) {
        for (const auto& found : finder.Found(static_cast<detail::Placeholder>(kind))) {
            result.placeholders.push_back(std::to_string(kind) + "/" +
                                          std::to_string(static_cast<int>(found.where)) + "@" +
                                          std::to_string(found.start));
        }
    }
    return result;
}

// Both scans, with and without a line end and a code page.
void ExpectSameScan(std::string_view sql, const std::string& name) {
    const std::vector<detail::SqlLineStyle> styles = {
        {"    sSQL = sSQL &", "", CodePage::None},
        {"    sSQL = sSQL &", " & vbCrLf", CodePage::None},
        {"    sSQL = sSQL &", "&\" \"", CodePage::Windows1250},
    };
    for (const auto& style : styles) {
        const ScanResult fast = Scan(sql, style, SqlScan::Fast);
        const ScanResult reference = Scan(sql, style, SqlScan::Reference);
        // Compared as one condition, so that a large text is not printed whole.
        EXPECT_TRUE(fast == reference)
            << name << ": the fast scan differs"
            << " (code " << fast.code.size() << " / " << reference.code.size() << " bytes)";
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string WithCrLf(const std::string& lf) {
    std::string crlf;
    for (char c : lf) {
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
        crlf += c;
    }
    return crlf;
}

TEST(SqlScan, FastScanAgreesWithTheReferenceOnTheCorpus) {
    const char* dir = std::getenv("CORVANE_CORPUS_DIR");
    if (dir == nullptr || !std::filesystem::is_directory(dir)) GTEST_SKIP() << "no corpus";
    int queries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string lf = ReadFile(entry.path());
        ExpectSameScan(lf, entry.path().filename().string());
        ExpectSameScan(WithCrLf(lf), entry.path().filename().string() + " with CR LF");
        ++queries;
    }
    EXPECT_GT(queries, 0);
}

// Texts glued together from the pieces the scan decides on: keywords in and out of
// words, commas, line breaks, delimiters, comments, placeholders, separators written
// as ChrW pieces, capitals that are no keyword letter, and other UTF-8.
TEST(SqlScan, FastScanAgreesWithTheReferenceOnRandomTexts) {
    const std::vector<std::string> pieces = {
        "SELECT ",
        "FROM ",
        "WHERE ",
        "INNER JOIN ",
        "LEFT JOIN ",
        "OUTER JOIN ",
        "ON ",
        "ORDER BY ",
        "GROUP BY ",
        "HAVING ",
        "AND ",
        "OR ",
        "Or ",
        "And ",
        "Between ",
        "UNION ",
        "UPDATE ",
        "SET ",
        "Orders",
        "OrderID",
        "ONE",
        "ORx ",
        "AND\t",
        "FROMx ",
        "xFROM ",
        "_AND ",
        "\xC3\xA9"
        "AND ",
        "x",
        "Customers.CompanyName",
        " ",
        "  ",
        ", ",
        ",",
        "(",
        ")",
        "=",
        ".",
        "\r\n",
        "\n",
        "\r",
        "\r\n\r\n",
        "\"",
        "\"Berlin\"",
        "'UK'",
        "'",
        "[Order Details]",
        "[",
        "]",
        "-- note\n",
        "--",
        "-",
        "/* c */",
        "/*",
        "/",
        "*",
        "aaaa",
        "\"aaaa\"",
        "qqqq",
        "1111",
        "#11/11/11#",
        "\"yyyy\"",
        "yyyy",
        "\xC2\x85",
        "\xE2\x80\xA8",
        "\xE2\x80\xA9",
        "\xC2\xA0",
        "\xE2\x82\xAC",
        "\xC3\xA9",
        "0123456789abcdefghijklmnop",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    };
    std::mt19937 random(20261220);
    for (int round = 0; round < 3000; ++round) {
        std::string sql;
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int i = 0; i < count; ++i) {
            sql += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        }
        ExpectSameScan(sql, ::testing::PrintToString(sql));
        if (HasFailure()) return;
    }
}

// The finders to hold to the scalar loop: one for each vector path the machine runs.
std::vector<detail::StopFinder> FindersFor(std::string_view text) {
#ifdef CORVANE_SSE2
    std::vector<detail::StopFinder> finders;
    for (const detail::ChunkMaker make : detail::ChunkMakers()) finders.emplace_back(text, make);
    return finders;
#else
    return {detail::StopFinder(text)};
#endif
}

// Every candidate of a text, asked for in turn as the scan asks: from each one or a
// little past it, and from inside the chunk last looked at.
TEST(SqlScan, StopFinderFindsEveryCandidateInTurn) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "Orders.OrderID, [Order Details].Quantity AS Qty\r\nWHERE x AND ON y OR Between ";
        text += "aaaa #1/1/97# Q11q 1111 ";
    }
    for (std::size_t step : {0, 1, 3, 70}) {
        for (detail::StopFinder& finder : FindersFor(text)) {
            for (std::size_t from = 0; from < text.size();) {
                const std::size_t stop = finder.Next(from);
                ASSERT_EQ(stop, detail::NextCandidateScalar(text, from)) << "from " << from;
                ASSERT_EQ(finder.PlaceholderRunAtStop(stop),
                          stop < text.size() && detail::PlaceholderRunAt(text, stop));
                from = std::min(text.size(), stop + 1 + step);
            }
        }
    }
}

// Every byte value, at every place of a chunk and across the edge of two, after a word
// byte and after a space, and capitals starting words of every length before a space:
// the bulk skip stops where the byte-by-byte loop stops.
TEST(SqlScan, BulkSkipStopsWhereTheScalarLoopStops) {
    constexpr std::size_t kLength = 300;  // beyond two chunks and their edges
    auto expectSame = [](const std::string& text, std::size_t from, const std::string& what) {
        for (detail::StopFinder& finder : FindersFor(text)) {
            ASSERT_EQ(finder.Next(from), detail::NextCandidateScalar(text, from))
                << what << " from " << from;
        }
    };
    for (const char filler : {'x', ' ', '\xC3'}) {
        for (int value = 0; value < 256; ++value) {
            for (std::size_t at : {0, 1, 15, 16, 62, 63, 64, 65, 127, 128, 129, 170, 299}) {
                std::string text(kLength, filler);
                text[at] = static_cast<char>(value);
                if (at + 1 < kLength) text[at + 1] = value % 2 == 0 ? ' ' : '-';
                for (std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{7}}) {
                    expectSame(text, from,
                               "byte " + std::to_string(value) + " at " + std::to_string(at) +
                                   " after " + std::to_string(static_cast<int>(filler)));
                }
            }
        }
    }
    for (std::size_t word = 1; word <= 9; ++word) {
        for (std::size_t at = 50; at < 140; ++at) {
            std::string text(kLength, '.');
            text.replace(at, word, std::string(word, 'O'));
            text[at + word] = ' ';
            expectSame(text, 0, "a word of " + std::to_string(word) + " at " + std::to_string(at));
        }
    }
}

}  // namespace
}  // namespace corvane::testing
