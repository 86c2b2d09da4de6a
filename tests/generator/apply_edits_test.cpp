// Applying edits to a text: in place, and in parts side by side, against a plain copy
// of the text with the edits made in turn.
#include <gtest/gtest.h>

#include <random>

#include "criteria_variables.h"
#include "test_threads.h"

namespace corvane::detail {
namespace {

std::string Edited(std::string_view text, const std::vector<Edit>& edits) {
    std::string out;
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        out.append(text.substr(from, edit.start - from));
        out += edit.insertion;
        from = edit.end;
    }
    return out.append(text.substr(from));
}

std::vector<ByteRange> InsertedRanges(const std::vector<Edit>& edits) {
    std::vector<ByteRange> ranges;
    std::ptrdiff_t shift = 0;
    for (const Edit& edit : edits) {
        const std::size_t at = edit.start + shift;
        ranges.push_back({at, at + edit.insertion.size()});
        shift += static_cast<std::ptrdiff_t>(edit.insertion.size()) -
                 static_cast<std::ptrdiff_t>(edit.end - edit.start);
    }
    return ranges;
}

// Random edits of a random text: some at its ends, some replacing text, a few whose
// insertions are longer than a part (the parts then give way to one pass).
std::vector<Edit> RandomEdits(std::mt19937& random, std::size_t textSize, bool growsOnly) {
    std::vector<Edit> edits;
    const auto pick = [&](std::size_t most) {
        return std::uniform_int_distribution<std::size_t>(0, most)(random);
    };
    std::size_t at = pick(1) == 0 ? 0 : pick(textSize / 4);
    for (std::size_t count = pick(12); count > 0 && at <= textSize; --count) {
        const std::size_t end = std::min(textSize, at + pick(4));
        std::size_t inserted = pick(5) == 0 ? pick(300) : pick(12);
        if (growsOnly) inserted = std::max(inserted, end - at);
        edits.push_back({at, end, std::string(inserted, static_cast<char>('A' + edits.size()))});
        at = end + pick(textSize / 3 + 1);
    }
    return edits;
}

TEST(ApplyEdits, InPartsWritesWhatOneCopyWrites) {
    testing::TestThreads* threads = &testing::SharedTestThreads();
    const std::vector<PieceLayout> layouts = {
        DefaultEditLayout(threads), {1, 1, threads},   {1, 2, threads}, {1, 5, threads}, {1, 5},
        {7, 64, threads},           {1, 1000, threads}};
    std::mt19937 random(20261220);
    for (int round = 0; round < 600; ++round) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 2000)(random), ' ');
        for (char& c : text) c = static_cast<char>('a' + random() % 26);
        const std::vector<Edit> edits = RandomEdits(random, text.size(), round % 4 != 0);
        for (const PieceLayout& layout : layouts) {
            std::string edited = text;
            std::vector<ByteRange> inserted;
            ApplyEdits(edited, edits, &inserted, layout);
            ASSERT_EQ(edited, Edited(text, edits))
                << "round " << round << ", parts of " << layout.leastBytes << " bytes, at most "
                << layout.mostPieces;
            ASSERT_EQ(inserted, InsertedRanges(edits)) << "round " << round;
        }
    }
}

// Long enough for the parts a build uses, with an insertion at the very start (the
// declarations) and others spread over the text.
TEST(ApplyEdits, LongTextInTheBuildsParts) {
    std::string text(9 << 20, 'x');
    for (std::size_t i = 0; i < text.size(); i += 4099) text[i] = static_cast<char>('a' + i % 26);
    std::vector<Edit> edits = {{0, 0, "Dim a As String\r\n"}};
    for (std::size_t at = 1000; at < text.size(); at += text.size() / 300) {
        edits.push_back({at, at + 4, "\" & var" + std::to_string(at) + " & \""});
    }
    std::string edited = text;
    ApplyEdits(edited, edits);
    EXPECT_TRUE(edited == Edited(text, edits));
}

}  // namespace
}  // namespace corvane::detail
