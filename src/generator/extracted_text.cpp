#include "extracted_text.h"

#include "placeholders.h"

namespace corvane::detail {

namespace {

// A name without a recorded type, or with a type that matches no kind, falls through to the number
// marker. The first matching kind wins.
std::string_view BareMarker(const std::unordered_map<std::string, std::string>& types,
                            const std::string& name) {
    // A bare variable comes back as the kind its declared type gives, else as a number.
    const auto type = types.find(name);
    if (type != types.end()) {
        for (const PlaceholderKind& kind : PlaceholderKinds()) {
            if (!kind.readBackType.empty() && kind.readBackType == type->second) {
                return kind.readBack;
            }
        }
    }
    return KindOf(Placeholder::Number).readBack;
}

std::string_view MarkerText(const Marker& marker,
                            const std::unordered_map<std::string, std::string>& types,
                            bool insideDoubleQuotes) {
    // Inside a double-quoted value of the SQL a marker must not bring double quotes of
    // its own: they would end the value.
    switch (marker.shape) {
        case MarkerShape::Bare: {
            const std::string_view bare = BareMarker(types, marker.name);
            // The Boolean marker carries its own double quotes, so inside a double-quoted value it
            // is written without them.
            return insideDoubleQuotes && bare == "\"yyyy\"" ? "yyyy" : bare;
        }
        case MarkerShape::Apostrophes:
            return insideDoubleQuotes ? "'aaaa'" : "\"aaaa\"";
        case MarkerShape::Quoted:
            return KindOf(Placeholder::Quoted).readBack;
        case MarkerShape::QuotedInApos:
            return insideDoubleQuotes ? "'qqqq'" : "\"qqqq\"";
        case MarkerShape::Date:
            return KindOf(Placeholder::Date).readBack;
    }
    return KindOf(Placeholder::Number).readBack;
}

}  // namespace

bool SqlRuns::InsideDoubleQuotesAt(std::string_view text, std::size_t pos) {
    ScanTo(text, pos);
    return state_ == State::Double;
}

bool SqlRuns::InsideApostrophesAt(std::string_view text, std::size_t pos) {
    ScanTo(text, pos);
    return state_ == State::Apostrophe;
}

bool SqlRuns::InsideNumberSignsAt(std::string_view text, std::size_t pos) {
    ScanTo(text, pos);
    return state_ == State::Hash;
}

namespace {

// What a date between number signs holds: #1/2/2026#, #2026-01-02 10:30:00#, #Jan 2, 2026#.
bool InDate(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ' ' ||
           c == '/' || c == '-' || c == ':' || c == '.' || c == ',';
}

// Whether what follows `pos` ends a date: date characters, then its closing number sign.
bool DateEndsAfter(std::string_view text, std::size_t pos) {
    while (pos < text.size() && InDate(text[pos])) ++pos;
    return pos < text.size() && text[pos] == '#';
}

}  // namespace

bool SqlRuns::DateAround(std::string_view text, std::size_t pos) {
    return InsideNumberSignsAt(text, pos) && DateEndsAfter(text, pos);
}

void SqlRuns::ScanTo(std::string_view text, std::size_t pos) {
    for (; scanned_ < pos && scanned_ < text.size(); ++scanned_) {
        const char c = text[scanned_];
        // A comment's two characters never stand on both sides of the place asked for:
        // there a variable stands between them ("/" & v & "*" opens no comment).
        const char next =
            scanned_ + 1 < pos && scanned_ + 1 < text.size() ? text[scanned_ + 1] : '\0';
        // A number sign followed by what no date holds opened none: a quote or a bracket
        // after it opens its own run ("#'" is no date, "#''[#" & v holds no date's end).
        if (state_ == State::Hash && c != '#' && !InDate(c)) state_ = State::Outside;
        switch (state_) {
            case State::Outside:
                if (c == '"') state_ = State::Double;
                if (c == '\'') state_ = State::Apostrophe;
                if (c == '[') state_ = State::Bracket;
                if (c == '#') state_ = State::Hash;
                if (c == '-' && next == '-') state_ = State::Line;
                if (c == '/' && next == '*') {
                    state_ = State::Block;
                    ++scanned_;
                }
                break;
            case State::Double:
                if (c == '"') state_ = State::Outside;
                break;
            case State::Apostrophe:
                if (c == '\'') state_ = State::Outside;
                break;
            case State::Bracket:
                if (c == ']') state_ = State::Outside;
                break;
            case State::Hash:
                if (c == '#') state_ = State::Outside;
                break;
            case State::Line:
                if (c == '\r' || c == '\n') state_ = State::Outside;
                break;
            case State::Block:
                if (c == '*' && next == '/') {
                    state_ = State::Outside;
                    ++scanned_;
                }
                break;
        }
    }
}

void ExtractedText::Remember(Piece piece) {
    before_ = last_;
    last_ = piece;
}

// `"'" & v & "'"`: the opening operand is the last character of the text and the marker
// stands right after it.
bool ExtractedText::CloseDelimited(char delimiter) {
    const bool variable = last_ == Piece::Variable || last_ == Piece::QuotedVariable;
    const Piece opening = delimiter == '\'' ? Piece::Apostrophe : Piece::Hash;
    if (!variable || before_ != opening || markers_.empty()) return false;
    Marker& marker = markers_.back();
    if (marker.pos != text_.size() || text_.empty() || text_.back() != delimiter) return false;
    if (delimiter == '#' && last_ == Piece::QuotedVariable) return false;
    // An apostrophe that ends a value of the SQL ('\n' & v) is that value's own.
    if (delimiter == '\'' && runs_.InsideApostrophesAt(text_, text_.size() - 1)) return false;
    text_.pop_back();
    marker.pos = text_.size();
    marker.shape = delimiter == '#'                 ? MarkerShape::Date
                   : last_ == Piece::QuotedVariable ? MarkerShape::QuotedInApos
                                                    : MarkerShape::Apostrophes;
    last_ = before_ = Piece::Other;
    return true;
}

void ExtractedText::AppendText(std::string_view text) {
    if (text.empty()) return;  // "" adds nothing and breaks no shape
    // Only an operand that is exactly one delimiter counts; "x='" is ordinary text and opens no
    // shape.
    if (text == "'" || text == "#") {
        if (CloseDelimited(text[0])) return;
        text_ += text;
        Remember(text[0] == '\'' ? Piece::Apostrophe : Piece::Hash);
        return;
    }
    text_ += text;
    Remember(Piece::Other);
}

void ExtractedText::AppendVariable(std::string name, bool quoted) {
    markers_.push_back(
        {text_.size(), quoted ? MarkerShape::Quoted : MarkerShape::Bare, std::move(name)});
    Remember(quoted ? Piece::QuotedVariable : Piece::Variable);
}

void ExtractedText::AppendCopy(const ExtractedText& other) {
    // Taken before the text grows, since the copied offsets count from the start of the other
    // text.
    const std::size_t shift = text_.size();
    text_ += other.text_;
    for (const Marker& marker : other.markers_) {
        markers_.push_back({marker.pos + shift, marker.shape, marker.name});
    }
    // A copy counts as plain text even if it ends in a delimiter or a variable, so no shape forms
    // across its edge.
    Remember(Piece::Other);
}

std::size_t ExtractedText::Bytes() const {
    std::size_t bytes = text_.size();
    for (const Marker& marker : markers_) bytes += sizeof(Marker) + marker.name.size();
    return bytes;
}

std::string ExtractedText::Render(
    const std::unordered_map<std::string, std::string>& types,
    const std::unordered_map<std::string, std::string>& references) const {
    std::string out;
    out.reserve(text_.size() + markers_.size() * 6);
    std::size_t from = 0;
    SqlRuns runs;
    for (const Marker& marker : markers_) {
        out.append(text_, from, marker.pos - from);
        const bool insideDoubleQuotes = runs.InsideDoubleQuotesAt(text_, marker.pos);
        if (const auto reference = references.find(marker.name); reference != references.end()) {
            // Code joins a reference's variable bare, through PQ in apostrophes or in
            // number signs, never in bare apostrophes: those are the query's own.
            const bool apostrophes = marker.shape == MarkerShape::Apostrophes;
            if (apostrophes) out += '\'';
            out += reference->second;
            if (apostrophes) out += '\'';
        } else {
            std::string_view text = MarkerText(marker, types, insideDoubleQuotes);
            // Between the # signs of a date the date marker brings none of its own.
            const std::string_view date = KindOf(Placeholder::Date).readBack;
            if (text == date && runs.DateAround(text_, marker.pos)) {
                text = date.substr(1, date.size() - 2);
            }
            out += text;
        }
        from = marker.pos;
    }
    out.append(text_, from);
    return out;
}

}  // namespace corvane::detail
