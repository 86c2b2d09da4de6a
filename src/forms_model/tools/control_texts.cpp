// corvane-control-texts IN OUT: writes the HTML file IN as OUT with every
// {{window/control/field}} replaced by that text of the control tables, HTML-escaped, so
// that the help file installed beside the program reads as the windows do. A reference
// no table holds (or a "{{" without its "}}") is named with its line and column, and
// nothing is written: the build stops there rather than ship it.
#include <corvane/forms_model/controls.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// "LINE:COLUMN" of `offset`, both from 1, the column in code points.
std::string Position(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n') + 1;  // npos + 1 == 0
    std::size_t line = 1;
    for (const char c : before) line += c == '\n';
    std::size_t column = 1;
    for (const char c : before.substr(lineStart)) column += !IsContinuationByte(c);
    return std::to_string(line) + ":" + std::to_string(column);
}

// What the reader is told about the unresolved "{{" at `offset`.
std::string Complaint(std::string_view text, std::size_t offset) {
    const std::string_view rest = text.substr(offset);
    const std::size_t close = rest.find("}}");
    const std::size_t lineEnd = rest.find('\n');
    if (close == std::string_view::npos || close > lineEnd) {
        return "\"{{\" has no \"}}\" on its line";
    }
    return std::string(rest.substr(0, close + 2)) +
           " names no control's caption, text, tag or tooltip in the control tables";
}

bool Read(const char* path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes beside `path` first, so that a failed write leaves no half file under its name.
bool Write(const char* path, const std::string& text) {
    const std::filesystem::path target(path);
    std::filesystem::path partial = target;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, target, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: corvane-control-texts IN OUT\n", stderr);
        return 2;
    }
    std::string text;
    if (!Read(argv[1], text)) {
        std::fprintf(stderr, "corvane-control-texts: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::size_t> unresolved;
    const std::string resolved =
        corvane::model::WithControlTexts(text, corvane::model::TextsAs::Html, &unresolved);
    if (!unresolved.empty()) {
        for (const std::size_t offset : unresolved) {
            std::fprintf(stderr, "%s:%s: %s\n", argv[1], Position(text, offset).c_str(),
                         Complaint(text, offset).c_str());
        }
        return 1;
    }
    if (!Write(argv[2], resolved)) {
        std::fprintf(stderr, "corvane-control-texts: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
