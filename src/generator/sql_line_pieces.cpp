#include "sql_line_pieces.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <span>

#include "lexer_states.h"

namespace corvane::detail {

namespace {

// Room a piece's text takes beyond twice its share of the SQL, as for the whole text.
constexpr std::size_t kPieceSlack = 4096;
// Lexing takes less time than writing: a thread of its own pays for its start only on
// this much text.
constexpr std::size_t kLeastLexingBytes = 64 << 10;

// Gives a piece's memory back as soon as its text is joined: a long text's pieces add up
// to its size. (Assigning an empty string would keep the memory.)
void Release(std::string& text) { std::string().swap(text); }

// One piece of the text and the writer that writes it.
struct alignas(64) Piece {
    std::string code;
    std::optional<PlaceholderFinder> finder;
    std::optional<SqlLineWriter<FastScan>> writer;
    Ended ended = Ended::AtTextEnd;
};

// Copies the pieces of the chain after the first into place at their offsets, side by
// side, in rounds of about a quarter of the text each: each piece's memory is given back
// once it is copied, so that the text and its pieces do not both stand whole.
void JoinPieces(std::string& codeText, std::vector<Piece>& pieces,
                const std::vector<std::size_t>& chain, const std::vector<std::size_t>& offsets,
                const PieceLayout& layout) {
    constexpr std::size_t kRounds = 4;
    std::size_t total = codeText.size();
    for (std::size_t i = 1; i < chain.size(); ++i) total += pieces[chain[i]].code.size();
    const std::size_t roundBytes = (total - codeText.size()) / kRounds + 1;
    for (std::size_t first = 1; first < chain.size();) {
        std::size_t end = first;
        std::size_t bytes = 0;
        while (end < chain.size() && (end == first || bytes < roundBytes)) {
            bytes += pieces[chain[end++]].code.size();
        }
        codeText.resize(codeText.size() + bytes);
        RunJobs(layout, end - first, [&](std::size_t i) {
            std::string& piece = pieces[chain[first + i]].code;
            std::memcpy(codeText.data() + offsets[first + i], piece.data(), piece.size());
            Release(piece);
        });
        first = end;
    }
}

}  // namespace

std::vector<PieceStart> PieceStarts(std::string_view sql, std::size_t active, PieceLayout layout) {
    const std::size_t count = layout.CountFor(sql.size());
    if (count < 2) return {};
    const std::size_t share = sql.size() / count;
    std::vector<std::array<LexState, kLexStates>> ends(count);
    // A job per slot, each lexing a run of shares (shares may be many more than slots),
    // and none for less text than is worth a thread.
    const std::size_t slots =
        layout.executor ? std::max<std::size_t>(layout.executor->Slots(), 1) : 1;
    const std::size_t jobs =
        std::clamp<std::size_t>(sql.size() / kLeastLexingBytes, 1, std::min(count, slots));
    const auto shareEnd = [&](std::size_t k) {
        return k + 1 == count ? sql.size() : (k + 1) * share;
    };
    RunJobs(layout, jobs, [&](std::size_t job) {
        // The last share's end state is never asked for; the text starts outside, so the
        // first share needs no other state.
        for (std::size_t k = job * count / jobs; k < (job + 1) * count / jobs; ++k) {
            if (k + 1 < count) ends[k] = LexShare(sql, k * share, shareEnd(k), k == 0);
        }
    });
    // A share's first break is most often a line or two after its start: looked for here,
    // from the state the shares before it leave.
    std::vector<PieceStart> starts;
    LexState state = LexState::Outside;
    for (std::size_t k = 1; k < count; ++k) {
        state = ends[k - 1][static_cast<std::size_t>(state)];
        const LineStartBreak found =
            FirstLineStartBreak(sql, k * share, shareEnd(k), state, active);
        if (found.at != LineStartBreak::kNone) starts.push_back({found.at, found.entry});
    }
    return starts;
}

// Writes the pieces side by side, then joins them: each piece's writer writes on until it
// breaks at the next piece's start, where that piece's writer takes over. (Should a writer
// not break at a start, it writes on to the next one it breaks at, and the pieces it
// passed are dropped: the joined text is what one writer writes either way.)
SqlLinesWritten WriteInPieces(std::string& codeText, std::string_view sql,
                              const SqlLineStyle& style, PlaceholderFinder* finder,
                              std::size_t active, const std::vector<PieceStart>& starts,
                              const PieceLayout& layout) {
    const std::size_t count = starts.size() + 1;
    std::vector<Piece> pieces(count);
    RunJobs(layout, count, [&](std::size_t k) {
        Piece& piece = pieces[k];
        PlaceholderFinder* found = finder;
        if (k > 0 && finder) found = &piece.finder.emplace(finder->Limit());
        std::string& code = k == 0 ? codeText : piece.code;
        if (k > 0) {
            const std::size_t share =
                (k < starts.size() ? starts[k].at : sql.size()) - starts[k - 1].at;
            code.reserve(2 * share + kPieceSlack);
        }
        piece.writer.emplace(code, sql, style, found, active, std::span(starts).subspan(k),
                             k > 0 ? &starts[k - 1] : nullptr);
        piece.ended = piece.writer->Run();
    });

    std::vector<std::size_t> chain;
    for (std::size_t k = 0;;) {
        const Piece& piece = pieces[k];
        chain.push_back(k);
        if (piece.ended != Ended::AtPieceStart) break;
        const std::size_t next = k + 1 + piece.writer->EndedAtStart();
        for (std::size_t skipped = k + 1; skipped < next; ++skipped) Release(pieces[skipped].code);
        k = next;
    }
    SqlLinesWritten written = pieces[0].writer->Results();
    std::vector<std::size_t> offsets{0};
    std::size_t size = codeText.size();
    for (std::size_t i = 1; i < chain.size(); ++i) {
        Piece& piece = pieces[chain[i]];
        offsets.push_back(size);
        SqlLinesWritten part = piece.writer->Results();
        if (finder) finder->Append(*piece.finder, size);
        for (std::size_t at : part.chrWCharacters) written.chrWCharacters.push_back(at + size);
        written.longestLine = std::max(written.longestLine, part.longestLine);
        written.failure = std::move(part.failure);
        size += piece.code.size();
    }
    JoinPieces(codeText, pieces, chain, offsets, layout);
    return written;
}

}  // namespace corvane::detail
