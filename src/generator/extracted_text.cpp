#include "extracted_text.h"

namespace corvane::detail {

namespace {

std::string_view BareMarker(const std::unordered_map<std::string, std::string>& types,
                            const std::string& name) {
    const auto type = types.find(name);
    if (type == types.end()) return "1111";
    if (type->second == "string") return "aaaa";
    if (type->second == "boolean") return "\"yyyy\"";
    if (type->second == "date") return "#11/11/11#";
    return "1111";
}

std::string_view MarkerText(const Marker& marker,
                            const std::unordered_map<std::string, std::string>& types) {
    switch (marker.shape) {
        case MarkerShape::Bare:
            return BareMarker(types, marker.name);
        case MarkerShape::Apostrophes:
            return "\"aaaa\"";
        case MarkerShape::Quoted:
            return "qqqq";
        case MarkerShape::QuotedInApos:
            return "\"qqqq\"";
        case MarkerShape::Date:
            return "#11/11/11#";
    }
    return "1111";
}

}  // namespace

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
    const std::size_t shift = text_.size();
    text_ += other.text_;
    for (const Marker& marker : other.markers_) {
        markers_.push_back({marker.pos + shift, marker.shape, marker.name});
    }
    Remember(Piece::Other);
}

std::string ExtractedText::Render(const std::unordered_map<std::string, std::string>& types) const {
    std::string out;
    out.reserve(text_.size() + markers_.size() * 6);
    std::size_t from = 0;
    for (const Marker& marker : markers_) {
        out.append(text_, from, marker.pos - from);
        out += MarkerText(marker, types);
        from = marker.pos;
    }
    out.append(text_, from);
    return out;
}

}  // namespace corvane::detail
