/*
 * Turns UTF-8 text into the bytes of a chosen code page and answers which characters a page can
 * hold. One constexpr table ties each page to its name and Windows number, and the lookups by page
 * or by name search it. Encoding copies ASCII runs as they are, looks up other characters in the
 * page's sorted upper half, and stops at the first one that does not fit.
 */
#include <corvane/code_page.h>

#include <algorithm>
#include <array>

#include "code_page_tables.h"
#include "utf8.h"
#include "vba_tokens.h"

namespace corvane {

namespace {

struct CodePageInfo {
    CodePage page;
    std::string_view name;
    int windowsNumber;  // 0 for the two choices that are not Windows code pages
};

constexpr std::array<CodePageInfo, 11> kCodePages = {{
    {CodePage::None, "none", 0},
    {CodePage::Ascii, "ascii", 0},
    {CodePage::Windows1250, "1250", 1250},
    {CodePage::Windows1251, "1251", 1251},
    {CodePage::Windows1252, "1252", 1252},
    {CodePage::Windows1253, "1253", 1253},
    {CodePage::Windows1254, "1254", 1254},
    {CodePage::Windows1255, "1255", 1255},
    {CodePage::Windows1256, "1256", 1256},
    {CodePage::Windows1257, "1257", 1257},
    {CodePage::Windows1258, "1258", 1258},
}};

// Built from kCodePages at compile time, so the choices keep the table's order and a new row shows
// up here by itself.
constexpr std::array<CodePage, kCodePages.size()> kChoices = [] {
    std::array<CodePage, kCodePages.size()> choices{};
    for (std::size_t i = 0; i < kCodePages.size(); ++i) choices[i] = kCodePages[i].page;
    return choices;
}();

const CodePageInfo& InfoOf(CodePage page) {
    // The search result is dereferenced directly, so a page has to have a row in kCodePages.
    return *std::find_if(kCodePages.begin(), kCodePages.end(),
                         [page](const CodePageInfo& info) { return info.page == page; });
}

using UpperHalf = std::span<const detail::CodePageEntry>;

UpperHalf UpperHalfOf(CodePage page) {
    // None and Ascii pass the number 0 and get an empty span, which leaves ByteOf with nothing but
    // ASCII to find.
    return detail::UpperHalfOfWindowsCodePage(InfoOf(page).windowsNumber);
}

// The byte of the code point in the page whose upper half is `entries`, if it has one.
std::optional<unsigned char> ByteOf(UpperHalf entries, char32_t codePoint) {
    if (codePoint < 0x80) return static_cast<unsigned char>(codePoint);
    // The binary search relies on the entries being sorted by code point. In 1252, U+20AC is found
    // with the byte 0x80.
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), codePoint,
        [](const detail::CodePageEntry& entry, char32_t cp) { return entry.codePoint < cp; });
    if (found == entries.end() || found->codePoint != codePoint) return std::nullopt;
    return found->byte;
}

}  // namespace

std::span<const CodePage> CodePageChoices() { return kChoices; }

std::string_view CodePageName(CodePage page) { return InfoOf(page).name; }

std::optional<CodePage> CodePageNamed(std::string_view name) {
    // The match is exact: "1252" gives Windows1252, while "windows-1252" gives nullopt.
    for (const CodePageInfo& info : kCodePages) {
        if (info.name == name) return info.page;
    }
    return std::nullopt;
}

std::string CodePageDescription(CodePage page) {
    if (page == CodePage::None) return "no code page";
    if (page == CodePage::Ascii) return "ASCII";
    return "code page " + std::string(CodePageName(page));
}

bool CodePageHolds(CodePage page, char32_t codePoint) {
    if (page == CodePage::None) return codePoint <= 0x10FFFF;
    return ByteOf(UpperHalfOf(page), codePoint).has_value();
}

EncodedText EncodeInCodePage(std::string_view utf8, CodePage page) {
    const UpperHalf entries = UpperHalfOf(page);
    EncodedText encoded;
    // The input size is enough: a character above ASCII takes at least two bytes in UTF-8 and
    // becomes one byte in a page, or is copied unchanged for None.
    encoded.bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        // A run of ASCII is the same bytes in every choice.
        const std::size_t run = pos;
        while (pos < utf8.size() && static_cast<unsigned char>(utf8[pos]) < 0x80) ++pos;
        encoded.bytes.append(utf8.substr(run, pos - run));
        if (pos == utf8.size()) break;
        const detail::DecodedCodePoint read = detail::DecodeCodePointAt(utf8, pos);
        const std::optional<unsigned char> byte =
            page == CodePage::None ? std::nullopt : ByteOf(entries, read.codePoint);
        // Malformed UTF-8 fails even for None, where an empty `byte` just means that the original
        // bytes are copied.
        if (!read.valid || (page != CodePage::None && !byte)) {
            const detail::TextPosition at = detail::PositionOf(utf8, pos);
            // A failed result carries no partial text, only the character and its place.
            encoded.bytes.clear();
            encoded.unfit = UnfitCharacter{read.codePoint, static_cast<std::size_t>(at.line),
                                           static_cast<std::size_t>(at.column), !read.valid};
            return encoded;
        }
        if (byte) {
            encoded.bytes.push_back(static_cast<char>(*byte));
        } else {
            encoded.bytes.append(utf8.substr(pos, read.length));
        }
        pos += read.length;
    }
    return encoded;
}

}  // namespace corvane
