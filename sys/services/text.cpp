/*
 * Converts between UTF-8 and UTF-16, shortens and quotes paths, and compares names. Each
 * conversion goes through one code point at a time: a decoding step takes it from the input and an
 * encoding step appends it to the output. Bad input never fails a call; what cannot be decoded
 * becomes U+FFFD and the rest is still converted. The functions share no state, so they can be
 * called in any order.
 */
#include "sys/services/text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sys {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    // Reads without a bounds check, so i must be below text.size(). Advancing here means every
    // call consumes at least one byte, which is what ends the loop in Utf8ToUtf16.
    const uint8_t lead = byte(i++);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return kReplacement;
    }
    // A byte that does not continue the sequence is left unconsumed, so it starts the next one: C3
    // followed by 'A' gives U+FFFD and then 'A', not one lost letter.
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    // A value written in more bytes than it needs is refused: C0 80 decodes to 0, which is below
    // 0x80, so it gives U+FFFD.
    const bool overlong =
        (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

// Does not check cp, so the caller must have replaced lone surrogates already. U+20AC takes the
// three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Where each character starts: every byte but UTF-8's continuation bytes.
std::vector<std::size_t> CharacterStarts(std::string_view text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<uint8_t>(text[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    return starts;
}

} // namespace

std::string ShortenedPath(std::string_view path, std::size_t maxCharacters) {
    constexpr std::string_view kEllipsis = "…";
    const std::vector<std::size_t> starts = CharacterStarts(path);
    // Below 3 the path comes back whole. The limit also protects the arithmetic below: 0 would
    // wrap kept around, and 1 would leave a tail of 0 and index past the end of starts.
    if (starts.size() <= maxCharacters || maxCharacters < 3)
        return std::string(path);
    // A third before the gap, the rest after it: the file's name is what the
    // user recognises first.
    const std::size_t kept = maxCharacters - 1;
    // With 72 characters allowed, kept is 71, head 23 and tail 48; the ellipsis makes up the 72nd.
    const std::size_t head = kept / 3;
    const std::size_t tail = kept - head;
    return std::string(path.substr(0, starts[head])) + std::string(kEllipsis) +
           std::string(path.substr(starts[starts.size() - tail]));
}

std::string QuotedPath(std::string_view path) {
    return "«" + ShortenedPath(path) + "»";
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t cp = DecodeUtf8(text, i);
        // Beyond U+FFFF a surrogate pair is needed: U+1F600 leaves 0xF600, whose upper bits give
        // D83D and lower ten DE00.
        if (cp >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A high surrogate counts only with a low one right after it; alone, or last in the text,
        // it falls to the next branch and becomes U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        AppendUtf8(out, cp);
    }
    return out;
}

// Bytes outside A to Z must match exactly, so accented letters in different case make names
// differ, as do different lengths.
bool SameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace sys
