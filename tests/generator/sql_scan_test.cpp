// The SQL string builder's fast scan against its reference, the plain byte-by-byte
// definition: the same text, line lengths, separators and placeholders, on real
// queries (with LF and CR LF line ends) and on random texts made of the pieces the
// scan treats specially.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "corpus.h"
#include "crlf_text.h"
#include "sql_scan_result.h"

namespace corvane::testing {
namespace {

// Both scans, in every style the scans are compared under, the fast one with the text
// cut into pieces in every way compared.
void ExpectSameScan(std::string_view sql, const std::string& name) {
    for (const auto& style : ScanStyles()) {
        const ScanResult reference = Scan(sql, style, SqlScan::Reference);
        for (const detail::PieceLayout& layout : PieceLayouts()) {
            const ScanResult fast = Scan(sql, style, SqlScan::Fast, layout);
            // Compared as one condition, so that a large text is not printed whole.
            EXPECT_TRUE(fast == reference)
                << name << ": the fast scan differs in pieces of at least " << layout.leastBytes
                << " bytes, at most " << layout.mostPieces << " of them (code " << fast.code.size()
                << " / " << reference.code.size() << " bytes)";
        }
    }
}

TEST(SqlScan, FastScanAgreesWithTheReferenceOnTheCorpus) {
    const std::vector<std::filesystem::path> queries = CorpusQueries();
    if (queries.empty()) GTEST_SKIP() << "no corpus";
    for (const auto& path : queries) {
        const std::string lf = ReadQuery(path);
        ExpectSameScan(lf, path.filename().string());
        ExpectSameScan(LfToCrLf(lf), path.filename().string() + " with CR LF");
    }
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

// Texts cut into pieces at line starts that only look like breaks (inside a value, a
// bracketed name or a comment), with an unmatched delimiter after a cut, characters a
// code page cannot hold at the cuts, and more placeholders than a finder keeps.
TEST(SqlScan, PiecesJoinIntoWhatOneWriterWrites) {
    std::string manyPlaceholders;
    for (int i = 0; i < 300; ++i)
        manyPlaceholders += "SELECT 1111, \"aaaa\"\nWHERE x = #11/11/11#\n";
    std::string oneLongValue = "SELECT x FROM t WHERE a = '";
    for (int i = 0; i < 50; ++i) oneLongValue += "\nWHERE b, \"1111\"";
    oneLongValue += "'\nORDER BY x";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"value", "SELECT a\nFROM t\nWHERE b = 'x\nWHERE y' AND c = \"p\r\nAND q\"\nORDER BY a"},
        {"bracketed name", "SELECT [a\nFROM b]\nFROM t\nWHERE x"},
        {"block comment", "SELECT a /* x\nWHERE y\nAND z */\nFROM t\nWHERE b"},
        {"line comment", "SELECT a -- x\nFROM t\n-- WHERE y\nWHERE b\n--\nAND c"},
        {"unmatched after a cut", "SELECT a\nFROM t\nWHERE b = 'x\nAND c\nAND d"},
        {"unmatched quote at the end", "SELECT a\nFROM t\nWHERE b = \"x"},
        {"separators at the cuts",
         "SELECT \xC3\xA9\xE2\x80\xA8\nFROM \xE2\x82\xAC\xC2\x85\nWHERE "
         "\"\xE2\x80\xA9\"\n\xC4\x9B"},
        {"select breaks", "SELECT a FROM t\nUNION SELECT b FROM u\nUNION SELECT c"},
        {"more placeholders than kept", manyPlaceholders},
        {"every cut inside one value", oneLongValue},
    };
    for (const auto& [name, lf] : cases) {
        ExpectSameScan(lf, name);
        ExpectSameScan(LfToCrLf(lf), name + " with CR LF");
    }
    // Long enough to be cut as a build cuts it, on the threads a build uses.
    std::string longQuery;
    for (int i = 0; longQuery.size() < (2 << 20); ++i) {
        longQuery += i % 7 == 0 ? "WHERE a = 'x\nAND b' OR c = aaaa\n" : "SELECT a, b FROM t\n";
    }
    const ScanResult reference = Scan(longQuery, ScanStyles()[1], SqlScan::Reference);
    EXPECT_TRUE(Scan(longQuery, ScanStyles()[1], SqlScan::Fast,
                     detail::DefaultPieceLayout(&SharedTestThreads())) == reference);
    // A piece's writer starts its text with the line's lead, which is never searched
    // (here the SQL variable's name is a placeholder's text).
    const detail::SqlLineStyle leadLikeAPlaceholder{"    qqqq = qqqq &", "", CodePage::None};
    const std::string sql = "SELECT a\nWHERE qqqq = 1\nAND b = 1111";
    EXPECT_TRUE(Scan(sql, leadLikeAPlaceholder, SqlScan::Fast, {1, 100}) ==
                Scan(sql, leadLikeAPlaceholder, SqlScan::Reference));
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
