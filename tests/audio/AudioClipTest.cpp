/*
 * Hands the bytes of whole sound files, read from the fixtures or built in memory, to
 * AudioClips::inspect and checks the clip that comes back or the exact text of the DataError. The
 * byte-writing helpers serve makeWav, which can leave out the data chunk or make it empty. Lookups
 * by name are checked last, after the asset root they read from has been set.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

std::string fixture(const std::string& name) {
    // A file that cannot be opened gives an empty string, not an error here.
    std::ifstream in(DW_TEST_FIXTURES "/Audio/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void put32(std::string& s, std::uint32_t v) {
    // The low byte goes first whatever the host's byte order: 22050 is 0x5622 and is written as 22
    // 56 00 00.
    for (int i = 0; i < 4; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

// A 16-bit stereo PCM WAV of `seconds` of silence at 22050 Hz, with an extra chunk before the
// data, as some editors write.
std::string makeWav(double seconds, bool withData = true) {
    // The cast drops any part of a frame before the multiplication, so the size stays a multiple
    // of 4 bytes (two 16-bit channels): 0.5 s is 11025 frames, or 44100 bytes.
    const auto dataBytes = static_cast<std::uint32_t>(seconds * 22050) * 4;
    std::string w = "RIFF";
    put32(w, 0);
    w += "WAVEfmt ";
    put32(w, 16);
    put16(w, 1);
    put16(w, 2);
    put32(w, 22050);
    put32(w, 22050 * 4);
    put16(w, 4);
    put16(w, 16);
    w += "LIST";
    // The size leaves out the pad byte: 3 is declared and 4 bytes follow, so a reader that skips
    // just 3 lands on the zero and misses "data".
    put32(w, 3);
    w += "abc";
    w.push_back('\0'); // odd chunks are padded
    if (withData) {
        w += "data";
        put32(w, dataBytes);
        w.append(dataBytes, '\0');
    }
    return w;
}

TEST(AudioClip, LengthComesFromTheFileHeader) {
    const struct {
        const char* name;
        std::string bytes;
        double seconds;
        dw::AudioClip::Format format;
    } cases[] = {
        {"click.wav (8-bit mono)", fixture("click.wav"), 0.1, dw::AudioClip::Format::Wav},
        {"tone.ogg (Vorbis)", fixture("tone.ogg"), 0.75, dw::AudioClip::Format::Ogg},
        {"16-bit stereo with a padded chunk", makeWav(0.5), 0.5, dw::AudioClip::Format::Wav},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const dw::AudioClip clip = dw::AudioClips::inspect(c.bytes, "Audio/x");
        EXPECT_NEAR(clip.duration, c.seconds, 1e-4);
        EXPECT_EQ(clip.format, c.format);
        EXPECT_EQ(clip.bytes.size(), c.bytes.size());
    }
}

TEST(AudioClip, DamagedOrForeignFilesAreRefusedByName) {
    const struct {
        std::string bytes;
        const char* message;
    } cases[] = {
        {"ID3 this is an mp3", "Audio/x: not a WAV or OGG file"},
        {makeWav(0.5, false), "Audio/x: WAV file without a 'data' chunk"},
        {fixture("tone.ogg").substr(0, 200),
         "Audio/x: Ogg file cut short (its last page does not end the stream)"},
        {makeWav(0.0), "Audio/x: the clip holds no sound"},
    };
    for (const auto& c : cases) {
        try {
            dw::AudioClips::inspect(c.bytes, "Audio/x");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const dw::DataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    dw::AudioClips::setAssetRoot(DW_TEST_FIXTURES);
    EXPECT_THROW(dw::AudioClips::get("nothing.wav"), dw::DataError);
    // Comparing addresses shows that both spellings, with and without "Audio/", lead to one shared
    // clip and not to two equal copies.
    EXPECT_EQ(&dw::AudioClips::get("click.wav"), &dw::AudioClips::get("Audio/click.wav"));
}

} // namespace
