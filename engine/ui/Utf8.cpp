/*
 * Decodes and encodes UTF-8 one code point at a time. The length counts and the iterator rest on
 * `decodeUtf8`, which moves on by at least one byte even on malformed input, so their loops end on
 * any text.
 */
#include "engine/ui/Utf8.h"

namespace dw {

// `pos` must be below `text.size()`, as the first byte is read without a check.
char32_t decodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    // The smallest value that needs this many bytes; a lower result is an overlong form.
    char32_t least = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
        least = 0x10000;
    } else {
        ++pos;
        return kReplacementCharacter;
    }
    // The sequence would run past the end: a three-byte lead at position 0 of a two-byte text
    // gives 0 + 2 >= 2.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            // Only the lead is consumed, as the byte that broke the sequence may start a character
            // of its own.
            ++pos;
            return kReplacementCharacter;
        }
        // Each continuation byte adds six bits: E2 82 AC builds up as 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        // One byte is consumed here too, so the overlong C0 80 yields two replacement characters.
        ++pos;
        return kReplacementCharacter;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = kReplacementCharacter;
    }
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size(); ++n) {
        decodeUtf8(text, pos);
    }
    return n;
}

std::size_t utf16Length(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        n += decodeUtf8(text, pos) > 0xFFFF ? 2 : 1;
    }
    return n;
}

void Utf8Chars::iterator::measure() {
    if (pos_ >= text_.size()) {
        length_ = 0;
        return;
    }
    // Decoding moves a copy, so `pos_` stays at the character's start; a malformed byte is viewed
    // as it stands, not as U+FFFD.
    std::size_t next = pos_;
    decodeUtf8(text_, next);
    length_ = next - pos_;
}

} // namespace dw
