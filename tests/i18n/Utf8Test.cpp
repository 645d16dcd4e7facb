/*
 * Checks that the dw UTF-8 helpers agree on where one code point ends and the next begins.
 * Utf8Chars cuts text into pieces, decodeUtf8 reads one code point and moves the position past it,
 * utf8Length counts and appendUtf8 writes. The tests play them against each other on valid and on
 * broken bytes.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Utf8, TypingOneCharacterAtATimeNeverSplitsOne) {
    const struct {
        const char* text;
        std::size_t characters;
        std::size_t bytesEach;
    } cases[] = {
        {"ქართული", 7, 3},
        {"Русский", 7, 2},
        {"toki pona", 9, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string typed;
        std::size_t count = 0;
        for (std::string_view ch : dw::Utf8Chars(c.text)) {
            EXPECT_EQ(ch.size(), c.bytesEach);
            typed += ch;
            ++count;
            // Every prefix shown while typing is whole characters.
            for (std::size_t pos = 0; pos < typed.size();) {
                // decodeUtf8 moves pos on, so the loop needs no step of its own.
                EXPECT_NE(dw::decodeUtf8(typed, pos), dw::kReplacementCharacter);
            }
        }
        EXPECT_EQ(count, c.characters);
        EXPECT_EQ(typed, c.text);
        EXPECT_EQ(dw::utf8Length(c.text), c.characters);
    }
}

TEST(Utf8, CountsCodePointsAndUtf16Units) {
    const char* text = "a😀ж";
    EXPECT_EQ(dw::utf8Length(text), 3u);
    EXPECT_EQ(dw::utf16Length(text), 4u);
    // Byte 1 is where the emoji starts, after the one-byte "a"; its four bytes move pos to 5. In
    // UTF-16 it takes two units, hence 1 + 2 + 1 = 4 above.
    std::size_t pos = 1;
    EXPECT_EQ(dw::decodeUtf8(text, pos), U'😀');
    EXPECT_EQ(pos, 5u);
}

TEST(Utf8, MalformedBytesStandAloneAsReplacementCharacters) {
    const struct {
        const char* what;
        std::string bytes;
        std::size_t characters;
    } cases[] = {
        {"cut off", "\xE1\x83", 2},
        {"overlong slash", "\xC0\xAF", 2},
        {"surrogate", "\xED\xA0\x80", 3},
        {"stray continuation then text", "\x80ok", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dw::utf8Length(c.bytes), c.characters);
        std::size_t pos = 0;
        EXPECT_EQ(dw::decodeUtf8(c.bytes, pos), dw::kReplacementCharacter);
        // A bad sequence costs one byte, so decoding picks up again at the very next one.
        EXPECT_EQ(pos, 1u);
        std::string rebuilt;
        for (std::string_view ch : dw::Utf8Chars(c.bytes)) {
            rebuilt += ch;
        }
        EXPECT_EQ(rebuilt, c.bytes);
    }
}

TEST(Utf8, AppendEncodesEachRange) {
    std::string s;
    // A lone surrogate cannot be written as a character literal and has no UTF-8 form, so it is
    // given as a number and comes out as the replacement character.
    for (char32_t cp : {U'A', U'ж', U'ქ', U'😀', char32_t{0xD800}}) {
        dw::appendUtf8(s, cp);
    }
    EXPECT_EQ(s, "Aжქ😀\xEF\xBF\xBD");
}

} // namespace
