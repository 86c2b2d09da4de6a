#include "input_encoding.h"

#include <corvane/forms_model/invalid_text.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace corvane::cli {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";

using model::kSaveAsUtf8;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at `at`, or 0 when it is not one.
std::size_t SequenceLength(std::string_view bytes, std::size_t at) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;   // bounds of the second byte, which rule out overlong
    unsigned char high = 0xBF;  // forms, surrogates and values above U+10FFFF
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() - at < length) return 0;
    if (byteAt(at + 1) < low || byteAt(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byteAt(at + i))) return 0;
    }
    return length;
}

// Eight bytes from `at` as one word, in whatever order the machine keeps them: only
// whether any has its top bit set matters.
std::uint64_t Load64(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr std::uint64_t kTopBits = 0x8080808080808080u;

// Appends the code point as UTF-8 at `out`; returns the byte after it.
char* PutUtf8(char32_t code, char* out) {
    const auto put = [&](unsigned value) { *out++ = static_cast<char>(value); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
    return out;
}

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-16 after its byte order mark, as UTF-8 in place of the bytes read. Offsets in
// messages count the bytes read, mark included.
std::string DecodeUtf16(InputText& text, bool bigEndian, const std::string& name) {
    const std::string_view bytes = text.view().substr(2);
    const auto unitAt = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    const auto invalid = [&](std::size_t at) {
        return model::InvalidUtf16Message(name, "byte offset " + std::to_string(at + 2));
    };
    if (bytes.size() % 2 != 0) return invalid(bytes.size() - 1);
    // Each unit becomes at most three bytes (a pair of them four).
    auto decoded = std::make_unique_for_overwrite<char[]>(bytes.size() / 2 * 3 + 1);
    char* out = decoded.get();
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t code = unitAt(at);
        if (IsHighSurrogate(code) && at + 2 < bytes.size() && IsLowSurrogate(unitAt(at + 2))) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unitAt(at + 2) - 0xDC00);
            at += 2;
        } else if (IsHighSurrogate(code) || IsLowSurrogate(code)) {
            return invalid(at);
        }
        out = PutUtf8(code, out);
    }
    const auto size = static_cast<std::size_t>(out - decoded.get());
    text = InputText(std::move(decoded), size);
    return {};
}

// UTF-16 saved without its mark has a NUL byte beside nearly every ASCII letter, on
// the same side throughout.
bool LooksLikeUtf16WithoutMark(std::string_view bytes) {
    constexpr std::size_t kPairsLooked = 512;
    std::size_t pairs = 0;
    std::size_t nulSecond = 0;
    std::size_t nulFirst = 0;
    for (std::size_t at = 0; at + 1 < bytes.size() && pairs < kPairsLooked; at += 2, ++pairs) {
        const bool firstNul = bytes[at] == '\0';
        const bool secondNul = bytes[at + 1] == '\0';
        if (secondNul && !firstNul) ++nulSecond;
        if (firstNul && !secondNul) ++nulFirst;
    }
    return pairs > 0 && (2 * nulSecond > pairs || 2 * nulFirst > pairs);
}

// `where` is empty or says where the first NUL stands.
std::string NulRefusal(const std::string& name, const std::string& where) {
    return "a NUL character in " + name + where +
           ": the text of a query holds none (is it a binary file?)";
}

std::string CheckUtf8(std::string_view bytes, const std::string& name) {
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    if (nul != nullptr && LooksLikeUtf16WithoutMark(bytes)) {
        return name + " looks like UTF-16 without a byte order mark (a NUL byte beside " +
               "every letter): " + std::string(kSaveAsUtf8);
    }
    if (const auto offset = FirstInvalidUtf8Offset(bytes)) {
        return "invalid UTF-8 in " + name + " at byte offset " + std::to_string(*offset) +
               ": it was probably saved in an ANSI code page (such as Windows-1252); " +
               std::string(kSaveAsUtf8);
    }
    if (nul != nullptr) {
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data());
        return NulRefusal(name, " at byte offset " + std::to_string(offset));
    }
    return {};
}

}  // namespace

std::optional<std::size_t> FirstInvalidUtf8Offset(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Runs of ASCII, the bulk of any query, are passed sixteen bytes at a time.
        while (bytes.size() - at >= 16 &&
               ((Load64(bytes.data() + at) | Load64(bytes.data() + at + 8)) & kTopBits) == 0) {
            at += 16;
        }
        if (at == bytes.size()) break;
        const std::size_t length = SequenceLength(bytes, at);
        if (length == 0) return at;
        at += length;
    }
    return std::nullopt;
}

std::string DecodeInput(InputText& text, const std::string& name) {
    const std::string_view bytes = text.view();
    if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
        if (std::string error = DecodeUtf16(text, bytes.starts_with(kUtf16BigEndianMark), name);
            !error.empty()) {
            return error;
        }
        const void* nul = std::memchr(text.view().data(), '\0', text.view().size());
        return nul == nullptr ? std::string() : NulRefusal(name, {});
    }
    if (std::string error = CheckUtf8(bytes, name); !error.empty()) return error;
    if (bytes.starts_with(kUtf8Mark)) text.SkipPrefix(kUtf8Mark.size());
    return {};
}

}  // namespace corvane::cli
