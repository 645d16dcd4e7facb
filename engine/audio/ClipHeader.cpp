/*
 * Works out a clip's format, channels, sample rate and duration from its encoded bytes without
 * decoding the sound. inspect() picks the reader by the leading tag, rejects a clip without
 * length, then moves the bytes into the clip. The readers throw DataError for what they cannot
 * use. The le helpers do no bounds check, so their callers must prove the range first.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>

namespace dw {

namespace {

std::uint32_t le32(const std::string& b, std::size_t at) {
    // The unsigned char step stops bytes from 0x80 up from sign-extending over the others: 44 AC
    // 00 00 reads as 44100.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t le16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      static_cast<unsigned char>(b[at + 1]) << 8);
}

std::int64_t le64(const std::string& b, std::size_t at) {
    return static_cast<std::int64_t>(le32(b, at) | static_cast<std::uint64_t>(le32(b, at + 4))
                                                       << 32);
}

bool startsWith(const std::string& b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    // A tag that would run past the end is a mismatch, checked before the bytes are compared.
    return b.size() >= at + n && b.compare(at, n, tag) == 0;
}

void readWav(AudioClip& clip, const std::string& b) {
    if (!startsWith(b, 8, "WAVE")) {
        throw DataError(clip.path + ": a RIFF file that is not WAVE audio");
    }
    std::uint32_t byteRate = 0;
    std::uint32_t factSamples = 0;
    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t dataBytes = 0;
    // Chunks start after the 12 bytes of RIFF tag, size and WAVE tag; each has a 4-byte tag, a
    // 4-byte size and a body.
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::uint32_t size = le32(b, at + 4);
        const std::size_t body = at + 8;
        if (startsWith(b, at, "fmt ") && size >= 16 && body + 16 <= b.size()) {
            clip.channels = le16(b, body + 2);
            clip.sampleRate = static_cast<int>(le32(b, body + 4));
            byteRate = le32(b, body + 8);
            haveFormat = true;
        } else if (startsWith(b, at, "fact") && size >= 4 && body + 4 <= b.size()) {
            factSamples = le32(b, body);
        } else if (startsWith(b, at, "data")) {
            // A file written while streaming may claim more than it holds.
            dataBytes = std::min<std::uint64_t>(size, b.size() - body);
            // Kept apart from dataBytes, so an empty chunk is not reported as missing; with no
            // sample count it gives duration 0, which inspect() rejects.
            haveData = true;
        }
        // Bodies are padded to even length: a size of 5 moves on by 6.
        at = body + size + (size & 1u);
    }
    // A rate above the int range turns negative in the cast and is refused here as well. The check
    // also guards the divisions below.
    if (!haveFormat || clip.sampleRate <= 0 || byteRate == 0) {
        throw DataError(clip.path + ": WAV file without a usable 'fmt ' chunk");
    }
    if (!haveData) {
        throw DataError(clip.path + ": WAV file without a 'data' chunk");
    }
    // Compressed WAV states its sample count; plain PCM follows from the byte rate.
    clip.duration = factSamples != 0 ? factSamples / static_cast<double>(clip.sampleRate)
                                     : static_cast<double>(dataBytes) / byteRate;
}

/// Offset of the first packet in the Ogg page at `page`.
std::size_t firstPacket(const std::string& b, std::size_t page) {
    // Byte 26 counts the entries of the segment table that follows the 27-byte header: with one
    // entry the packet starts at 28.
    const std::size_t segments = static_cast<unsigned char>(b[page + 26]);
    return page + 27 + segments;
}

void readOgg(AudioClip& clip, const std::string& b) {
    if (b.size() < 28) {
        throw DataError(clip.path + ": Ogg file too short");
    }
    const std::size_t packet = firstPacket(b, 0);
    std::int64_t skip = 0;
    if (startsWith(b, packet, "\x01vorbis") && packet + 16 <= b.size()) {
        clip.channels = static_cast<unsigned char>(b[packet + 11]);
        clip.sampleRate = static_cast<int>(le32(b, packet + 12));
    } else if (startsWith(b, packet, "OpusHead") && packet + 12 <= b.size()) {
        // Opus positions always count 48 kHz samples, after the encoder's pre-skip.
        clip.channels = static_cast<unsigned char>(b[packet + 9]);
        skip = le16(b, packet + 10);
        clip.sampleRate = 48000;
    } else {
        throw DataError(clip.path + ": Ogg file holds neither Vorbis nor Opus audio");
    }
    if (clip.sampleRate <= 0) {
        throw DataError(clip.path + ": Ogg file with no sample rate");
    }
    // The last page ends the stream, and its granule position counts the stream's samples.
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        // The search runs backwards from the last offset where a 27-byte header fits; in 28 bytes
        // that is offset 1. The version byte must be 0 as well, which lets fewer chance matches in
        // packet data through.
        if (startsWith(b, at, "OggS") && b[at + 4] == 0) {
            // Bit 0x04 marks the end of the stream; without it the position would give too short a
            // duration.
            if ((static_cast<unsigned char>(b[at + 5]) & 0x04) == 0) {
                throw DataError(clip.path + ": Ogg file cut short (its last page does not end "
                                            "the stream)");
            }
            // For Opus, position 48312 with a pre-skip of 312 leaves 48000 samples, or 1 second.
            clip.duration = static_cast<double>(le64(b, at + 6) - skip) / clip.sampleRate;
            return;
        }
    }
    throw DataError(clip.path + ": Ogg file without pages");
}

} // namespace

AudioClip AudioClips::inspect(std::string bytes, const std::string& path) {
    AudioClip clip;
    clip.path = path;
    if (startsWith(bytes, 0, "RIFF") && bytes.size() >= 12) {
        clip.format = AudioClip::Format::Wav;
        readWav(clip, bytes);
    } else if (startsWith(bytes, 0, "OggS")) {
        clip.format = AudioClip::Format::Ogg;
        readOgg(clip, bytes);
    } else {
        throw DataError(path + ": not a WAV or OGG file");
    }
    if (clip.duration <= 0.0) {
        throw DataError(path + ": the clip holds no sound");
    }
    // Moved last, since the readers need the bytes until then.
    clip.bytes = std::move(bytes);
    return clip;
}

} // namespace dw
