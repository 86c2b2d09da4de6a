// Applying a build's edits to its text. A long text grows in place: every stretch of it
// between two edits moves right, to where the insertions before it push it. The moves
// are split among the executor's slots by where their bytes land.
#include <algorithm>
#include <cstring>
#include <span>

#include "criteria_variables.h"
#include "parallel_jobs.h"

namespace corvane::detail {

namespace {

// A text shorter than this per core is moved on one: the moves take less time than
// starting a thread.
constexpr std::size_t kLeastPartBytes = 4 << 20;

// One stretch of the edited text: bytes of the old text, or an edit's insertion.
struct Segment {
    std::size_t to;  // where it stands in the edited text
    std::size_t length;
    std::size_t from;  // where its bytes stand in the old text; for an insertion, the
                       // edit's end (the first old byte after it)
    const char* insertion = nullptr;
};

std::vector<Segment> Segments(std::size_t oldSize, const std::vector<Edit>& edits) {
    std::vector<Segment> segments;
    segments.reserve(2 * edits.size() + 1);
    std::size_t to = 0;
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        if (edit.start > from) segments.push_back({to, edit.start - from, from});
        to += edit.start - from;
        if (!edit.insertion.empty()) {
            segments.push_back({to, edit.insertion.size(), edit.end, edit.insertion.data()});
        }
        to += edit.insertion.size();
        from = edit.end;
    }
    if (oldSize > from) segments.push_back({to, oldSize - from, from});
    return segments;
}

// The first segment that ends after `to`.
std::span<const Segment>::iterator SegmentAt(std::span<const Segment> segments, std::size_t to) {
    return std::upper_bound(segments.begin(), segments.end(), to,
                            [](std::size_t at, const Segment& s) { return at < s.to + s.length; });
}

// The first old byte that the edited text reads at `to` or after.
std::size_t SourceAt(std::span<const Segment> segments, std::size_t to, std::size_t oldSize) {
    const auto at = SegmentAt(segments, to);
    if (at == segments.end()) return oldSize;
    return at->insertion ? at->from : at->from + (std::max(to, at->to) - at->to);
}

// Writes the edited text's bytes [begin, end) over the old ones in `data`, from the last
// segment back, so that no old byte is overwritten before it has moved.
void WriteBack(char* data, std::span<const Segment> segments, std::size_t begin, std::size_t end) {
    if (begin >= end) return;
    for (auto s = SegmentAt(segments, end - 1) + 1; s != segments.begin();) {
        --s;
        if (s->to + s->length <= begin) break;
        const std::size_t low = std::max(begin, s->to);
        const std::size_t high = std::min(end, s->to + s->length);
        if (s->insertion) {
            std::memcpy(data + low, s->insertion + (low - s->to), high - low);
        } else {
            std::memmove(data + low, data + s->from + (low - s->to), high - low);
        }
    }
}

// The edited text's bytes [begin, end), read from the old text in `data`.
std::string Render(const char* data, std::span<const Segment> segments, std::size_t begin,
                   std::size_t end) {
    std::string out;
    for (auto s = SegmentAt(segments, begin); s != segments.end() && s->to < end; ++s) {
        const std::size_t low = std::max(begin, s->to);
        const std::size_t high = std::min(end, s->to + s->length);
        out.append(s->insertion ? s->insertion + (low - s->to) : data + s->from + (low - s->to),
                   high - low);
    }
    return out;
}

// Moves the text in parts side by side. Part g writes the edited bytes [O(g), O(g + 1))
// and reads old bytes from S(g), the first one those need, on. Every byte moves right, so
// the part before it writes over the first old bytes it reads, [S(g), O(g)): that part
// makes those bytes of its own first, writes everything else, and puts them in place
// once every part has read what it needs. False when the insertions push the text
// further than a part is long; nothing is written then.
bool WriteBackInParts(char* data, std::span<const Segment> segments, std::size_t oldSize,
                      std::size_t size, std::size_t parts, const PieceLayout& layout) {
    std::vector<std::size_t> edges(parts + 1), sources(parts + 1);
    for (std::size_t g = 0; g <= parts; ++g) {
        edges[g] = g * (size / parts);
        sources[g] = SourceAt(segments, edges[g], oldSize);
    }
    edges[parts] = size;
    for (std::size_t g = 1; g < parts; ++g) {
        if (sources[g] < edges[g - 1]) return false;
    }
    std::vector<std::string> heads(parts);  // heads[g]: the bytes [S(g), O(g)), made early
    RunJobs(layout, parts, [&](std::size_t g) {
        const bool last = g + 1 == parts;
        const std::size_t mainEnd = last ? size : std::min(sources[g + 1], edges[g + 1]);
        if (!last) heads[g + 1] = Render(data, segments, mainEnd, edges[g + 1]);
        WriteBack(data, segments, edges[g], mainEnd);
    });
    for (std::size_t g = 1; g < parts; ++g) {
        std::memcpy(data + edges[g] - heads[g].size(), heads[g].data(), heads[g].size());
    }
    return true;
}

}  // namespace

PieceLayout DefaultEditLayout(Executor* executor) { return SlotLayout(kLeastPartBytes, executor); }

void ApplyEdits(std::string& text, const std::vector<Edit>& edits, std::vector<ByteRange>* inserted,
                PieceLayout layout) {
    std::size_t size = text.size();
    bool growsOnly = true;
    for (const Edit& edit : edits) {
        size += edit.insertion.size() - (edit.end - edit.start);
        growsOnly = growsOnly && edit.insertion.size() >= edit.end - edit.start;
    }
    if (inserted) {
        std::size_t shift = 0;
        for (const Edit& edit : edits) {
            const std::size_t at = edit.start + shift;
            inserted->push_back({at, at + edit.insertion.size()});
            shift += edit.insertion.size() - (edit.end - edit.start);
        }
    }
    if (!growsOnly) {
        std::string out;
        out.reserve(size);
        std::size_t from = 0;
        for (const Edit& edit : edits) {
            out.append(text, from, edit.start - from);
            out += edit.insertion;
            from = edit.end;
        }
        out.append(text, from);
        text = std::move(out);
        return;
    }
    const std::size_t oldSize = text.size();
    const std::vector<Segment> segments = Segments(oldSize, edits);
    text.resize(size);
    const std::size_t parts = layout.CountFor(size);
    if (parts < 2 || !WriteBackInParts(text.data(), segments, oldSize, size, parts, layout)) {
        WriteBack(text.data(), segments, 0, size);
    }
}

}  // namespace corvane::detail
