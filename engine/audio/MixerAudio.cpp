/*
 * Turns voices into SDL_mixer channels or its single music stream. play() gives out a new voice
 * number and records where it sounds; calls on a voice look it up and first ask Impl::isPlaying
 * whether it still owns its place. That check keeps an old voice from stopping or changing a newer
 * sound on a reused channel. Decoded chunks and opened songs are cached by clip address and freed
 * with the backend, so a clip must outlive it and not move.
 */
#include "engine/audio/MixerAudio.h"

#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace dw {

namespace {

/// Keeps the sound libraries' own complaints off stderr while the device opens: a machine
/// without sound gets one line from the game instead of a screen of driver errors.
class QuietStderr {
public:
    QuietStderr() {
#if defined(__unix__)
        // Text already buffered must go out to the real stderr before descriptor 2 is redirected.
        std::fflush(stderr);
        saved_ = ::dup(2);
        const int null = ::open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) {
            ::dup2(null, 2);
        }
        if (null >= 0) {
            ::close(null);
        }
#endif
    }
    ~QuietStderr() {
#if defined(__unix__)
        // Still -1 if nothing was saved, and then there is nothing to put back.
        if (saved_ >= 0) {
            std::fflush(stderr);
            ::dup2(saved_, 2);
            ::close(saved_);
        }
#endif
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// Songs and ambience are streamed rather than decoded whole into memory.
constexpr double kStreamSeconds = 10.0;
constexpr int kInitialChannels = 32;

int mixVolume(float volume) {
    // The half rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and so 90, where
    // truncation alone gives 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
} // namespace

struct MixerAudio::Impl {
    struct Where {
        bool music = false;
        int channel = -1;
        bool held = false;
    };
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
    std::unordered_map<const AudioClip*, Mix_Music*> songs;
    std::unordered_map<Voice, Where> voices;
    /// The voice each channel plays; a channel reused by another voice no longer plays the old.
    std::vector<Voice> channelOwner;
    // 0 means no owner, as voices count from 1.
    Voice musicOwner = 0;
    Voice next = 1;
    bool focused = true;

    Mix_Chunk* chunk(const AudioClip& clip) {
        auto it = chunks.find(&clip);
        if (it != chunks.end()) {
            return it->second;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
        // The 1 hands rw over to the loader, which frees it on failure too.
        Mix_Chunk* c = Mix_LoadWAV_RW(rw, 1);
        if (c == nullptr) {
            throw std::runtime_error(clip.path + ": cannot decode: " + Mix_GetError());
        }
        chunks.emplace(&clip, c);
        return c;
    }

    Mix_Music* song(const AudioClip& clip) {
        auto it = songs.find(&clip);
        if (it != songs.end()) {
            return it->second;
        }
        // The clip's bytes live for the program, as the stream needs them.
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
        Mix_Music* m = Mix_LoadMUS_RW(rw, 1);
        if (m == nullptr) {
            throw std::runtime_error(clip.path + ": cannot stream: " + Mix_GetError());
        }
        songs.emplace(&clip, m);
        return m;
    }

    bool isPlaying(Voice v) const {
        auto it = voices.find(v);
        if (it == voices.end()) {
            return false;
        }
        if (it->second.music) {
            // A paused stream still counts as playing, so held music keeps both its voice and the
            // stream.
            return musicOwner == v && Mix_PlayingMusic() != 0;
        }
        const int ch = it->second.channel;
        return channelOwner[static_cast<std::size_t>(ch)] == v && Mix_Playing(ch) != 0;
    }
};

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {
    // Unwinding restores stderr before a caller's handler runs, so a message printed there about
    // the failure is seen.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The text is copied before the shutdown calls can replace it. The destructor does not run
        // when a constructor throws, so what was opened is closed by hand.
        const std::string error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("cannot open the audio device: " + error);
    }
    // Sized by the count the mixer returns, as channel numbers index this vector.
    impl_->channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
}

MixerAudio::~MixerAudio() {
    // Playback halts before the chunks and songs it reads are freed, and these go before the mixer
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [clip, c] : impl_->chunks) {
        Mix_FreeChunk(c);
    }
    for (auto& [clip, m] : impl_->songs) {
        Mix_FreeMusic(m);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice MixerAudio::play(const AudioClip& clip, bool loop, float volume) {
    Impl& m = *impl_;
    // Dropping ended voices here keeps the map from growing with every sound played.
    std::erase_if(m.voices, [&m](const auto& entry) { return !m.isPlaying(entry.first); });
    const Voice v = m.next++;
    // A second long clip at the same time finds the stream taken and is decoded whole onto a
    // channel instead.
    if (clip.duration >= kStreamSeconds && !m.isPlaying(m.musicOwner)) {
        if (Mix_PlayMusic(m.song(clip), loop ? -1 : 1) != 0) {
            throw std::runtime_error(clip.path + ": cannot play: " + Mix_GetError());
        }
        Mix_VolumeMusic(mixVolume(volume));
        if (!m.focused) {
            Mix_PauseMusic();
        }
        m.musicOwner = v;
        m.voices[v] = {true, -1};
        return v;
    }
    Mix_Chunk* c = m.chunk(clip);
    // Loop counts differ: here 0 plays once, while the music call above uses 1 for that.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) {
        // Every channel is busy: mix more rather than drop the sound.
        const int more = Mix_AllocateChannels(static_cast<int>(m.channelOwner.size()) * 2);
        // The owners grow with the channels, for example from 32 to 64; the new ones start
        // unowned.
        m.channelOwner.resize(static_cast<std::size_t>(more), 0);
        ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (ch < 0) {
        throw std::runtime_error(clip.path + ": cannot play: " + Mix_GetError());
    }
    Mix_Volume(ch, mixVolume(volume));
    if (!m.focused) {
        // Started while away: it sounds from its start once the focus is back.
        Mix_Pause(ch);
    }
    m.channelOwner[static_cast<std::size_t>(ch)] = v;
    m.voices[v] = {false, ch};
    return v;
}

void MixerAudio::stop(Voice voice) {
    Impl& m = *impl_;
    if (!m.isPlaying(voice)) {
        m.voices.erase(voice);
        return;
    }
    // isPlaying() has found the voice, so this lookup inserts nothing.
    const Impl::Where w = m.voices[voice];
    if (w.music) {
        Mix_HaltMusic();
        m.musicOwner = 0;
    } else {
        Mix_HaltChannel(w.channel);
        m.channelOwner[static_cast<std::size_t>(w.channel)] = 0;
    }
    m.voices.erase(voice);
}

bool MixerAudio::playing(Voice voice) const {
    return impl_->isPlaying(voice);
}

void MixerAudio::setVolume(Voice voice, float volume) {
    Impl& m = *impl_;
    if (!m.isPlaying(voice)) {
        return;
    }
    const Impl::Where w = m.voices[voice];
    if (w.music) {
        Mix_VolumeMusic(mixVolume(volume));
    } else {
        Mix_Volume(w.channel, mixVolume(volume));
    }
}

void MixerAudio::setPaused(Voice voice, bool paused) {
    Impl& m = *impl_;
    if (!m.isPlaying(voice)) {
        return;
    }
    Impl::Where& w = m.voices[voice];
    // Recorded before the focus check, so that setFocused() knows which voices to leave paused
    // when focus returns.
    w.held = paused;
    if (!m.focused) {
        // The focus coming back leaves held voices paused.
        return;
    }
    if (w.music) {
        paused ? Mix_PauseMusic() : Mix_ResumeMusic();
    } else if (paused) {
        Mix_Pause(w.channel);
    } else {
        Mix_Resume(w.channel);
    }
}

void MixerAudio::setFocused(bool focused) {
    impl_->focused = focused;
    if (focused) {
        // Resuming everything also wakes the held voices, so these are paused again right after.
        Mix_Resume(-1);
        Mix_ResumeMusic();
        for (const auto& [voice, w] : impl_->voices) {
            if (w.held && impl_->isPlaying(voice)) {
                w.music ? Mix_PauseMusic() : Mix_Pause(w.channel);
            }
        }
    } else {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
}

} // namespace dw
