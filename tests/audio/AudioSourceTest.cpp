/*
 * Plays clips through AudioSource components, or straight through a backend, and checks when they
 * fall silent while the engine is stepped by hand. In a headless engine a sound's length is
 * counted in steps of 1/60 s, so the tests can expect exact frame counts; with a window the mixer
 * or the still-opening device is used instead. The asset root and the SDL_AUDIODRIVER variable are
 * shared by the whole process, so they are set before the clips or devices that depend on them and
 * put back afterwards.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/OpeningAudio.h"
#include "engine/audio/SimulatedAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/AssetFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Holds one engine with an audio system, an empty scene and two clips: click lasts 0.1 s (6
// frames) and tone 0.75 s (45 frames).
class AudioFixture : public ::testing::Test {
protected:
    explicit AudioFixture(bool headless = true) : engine(dw::EngineConfig{headless, {}, 1}) {
        // The root has to be set before the two get calls below, which look their files up under
        // it.
        dw::AudioClips::setAssetRoot(DW_TEST_FIXTURES);
        audio = &engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        scene = &engine.scenes().createEmpty("Test");
        click = &dw::AudioClips::get("click.wav");
        tone = &dw::AudioClips::get("tone.ogg");
    }
    // The root outlives the fixture, so the default is put back for the tests that run next.
    ~AudioFixture() override { dw::AudioClips::setAssetRoot(dw::defaultAssetRoot()); }

    dw::AudioSource& source(const dw::AudioClip* clip) {
        auto& s = scene->createObject("speaker").addComponent<dw::AudioSource>();
        s.setClip(clip);
        return s;
    }
    // Frames stepped until the source falls silent.
    int framesPlaying(dw::AudioSource& s, int limit = 600) {
        // The state is read before each step, so a silent source gives 0. The limit, ten seconds
        // of game time, ends the loop for a source that never stops, such as a looping one.
        int frames = 0;
        while (s.isPlaying() && frames < limit) {
            engine.step();
            ++frames;
        }
        return frames;
    }

    dw::Engine engine;
    dw::AudioSystem* audio = nullptr;
    dw::Scene* scene = nullptr;
    const dw::AudioClip* click = nullptr;
    const dw::AudioClip* tone = nullptr;
};

using SimulatedAudio = AudioFixture;

TEST_F(SimulatedAudio, ASourcePlaysForItsClipsLengthInGameTime) {
    EXPECT_EQ(audio->backendName(), "simulated");
    dw::AudioSource& s = source(click);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    // 0.1 s: sounding at 0 to 5/60 s, finished at 6/60.
    EXPECT_EQ(framesPlaying(s), 6);

    s.Play();
    engine.run(3);
    s.Play(); // from the start again
    // Three of the six frames had already sounded; a second Play that merely went on would give 3
    // here.
    EXPECT_EQ(framesPlaying(s), 6);

    s.loop = true;
    s.Play();
    // 120 frames are 2 s, twenty times the clip's length, so only looping can keep it sounding.
    engine.run(120);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SimulatedAudio, ReplacingThePlayingClipStopsIt) {
    dw::AudioSource& s = source(tone);
    s.Play();
    engine.run(5);
    // Setting the clip that is already playing leaves the sound alone; only a different clip stops
    // it.
    s.setClip(tone);
    EXPECT_TRUE(s.isPlaying());
    s.setClip(click);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.clip(), click);
    s.Play();
    EXPECT_EQ(framesPlaying(s), 6);
}

TEST_F(SimulatedAudio, ADisabledSourceIsSilentAndPlayOnAwakeStartsItWhenEnabled) {
    dw::AudioSource& s = source(tone);
    s.Play();
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_FALSE(s.isPlaying());

    // The flag is set while the source is still disabled, because enabling is the moment at which
    // it starts the sound. No Play call follows.
    s.playOnAwake = true;
    s.setEnabled(true);
    EXPECT_TRUE(s.isPlaying());
    s.object().setActive(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(SimulatedAudio, TimeWithoutFocusDoesNotCount) {
    dw::AudioSource& s = source(click);
    s.Play();
    // Three of the click's six frames are used up here. The 60 frames without focus use none,
    // which leaves 3 for the count below.
    engine.run(3);
    audio->setFocused(false);
    engine.run(60);
    EXPECT_TRUE(s.isPlaying());
    audio->setFocused(true);
    EXPECT_EQ(framesPlaying(s), 3);

    // Started while away, it sounds its whole length once the focus is back.
    audio->setFocused(false);
    s.Play();
    engine.run(60);
    EXPECT_TRUE(s.isPlaying());
    audio->setFocused(true);
    EXPECT_EQ(framesPlaying(s), 6);
}

TEST_F(SimulatedAudio, APauseHoldsTheWorldsSoundsAndLetsMusicAndMenuClicksPlay) {
    dw::AudioSource& world = source(click);
    // The music folder in the path is what makes this clip music. It does not loop, so its 45
    // frames run out within the 3 + 60 steps below, if the pause does not hold it.
    dw::AudioSource& song = source(&dw::AudioClips::get("music/tone.ogg"));
    dw::AudioSource& menu = source(click);
    menu.playsWhilePaused = true;
    world.Play();
    song.Play();
    engine.run(3);
    // The variable's address names the holder of the pause, so releasePause must be given the same
    // one.
    const int hold = 0;
    engine.time().holdPause(&hold);
    engine.run(60);
    EXPECT_TRUE(world.isPlaying());
    EXPECT_FALSE(song.isPlaying()) << "music goes on: the song ran out";
    menu.Play();
    EXPECT_EQ(framesPlaying(menu), 6);
    // Held, then away and back: the focus does not let it go.
    audio->setFocused(false);
    engine.run(10);
    audio->setFocused(true);
    engine.run(10);
    // Focus and pause silence a sound independently. If regaining focus also lifted the pause, the
    // three frames left would have run out during the ten steps just taken.
    EXPECT_TRUE(world.isPlaying());
    engine.time().releasePause(&hold);
    EXPECT_EQ(framesPlaying(world), 3) << "the three frames it had left";
}

TEST_F(SimulatedAudio, SceneDataSetsTheSourceAndNamesBadValues) {
    dw::registerAudioTypes(engine.types());
    dw::SceneLoader loader(engine, DW_TEST_FIXTURES);
    // The builder captures this string by reference, so load has to fill it before loadNow runs
    // the builder.
    std::string text;
    engine.scenes().setSceneList({{"S", "Scenes/S.scene.json"}});
    engine.scenes().setBuilder(
        [&](dw::Scene& s, const dw::SceneInfo& info) { loader.buildFromText(s, text, info.path); });
    auto load = [&](const std::string& fields) -> dw::Scene& {
        text = R"({"objects": [{"name": "x", "components": [{"type": "AudioSource", )" + fields +
               "}]}]}";
        return engine.scenes().loadNow(0);
    };

    dw::Scene& good =
        load(R"("clip": "tone.ogg", "loop": true, "volume": 0.5, "playOnAwake": true)");
    auto* s = good.find("x")->getComponent<dw::AudioSource>();
    // The pointers are equal because the scene's "tone.ogg" resolves to the same shared clip that
    // the fixture looked up.
    EXPECT_EQ(s->clip(), tone);
    EXPECT_TRUE(s->isPlaying());
    engine.run(120);
    EXPECT_TRUE(s->isPlaying());

    const struct {
        const char* fields;
        const char* message;
    } bad[] = {
        {R"("clip": "missing.wav")", "Scenes/S.scene.json: object 'x', component 'AudioSource', "
                                     "field 'clip': Audio/missing.wav"},
        {R"("clip": "click.wav", "volume": 2)",
         "object 'x', component 'AudioSource', field 'volume': must be 0 to 1"},
    };
    for (const auto& c : bad) {
        try {
            load(c.fields);
            ADD_FAILURE() << "accepted " << c.fields;
        } catch (const dw::DataError& e) {
            // Only a part of the text is compared: the first message stops at the missing file's
            // path, and the second leaves out the scene file in front.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// With a window the mixer plays; the tests run it on SDL's dummy audio driver.
class MixerAudio : public AudioFixture {
protected:
    MixerAudio() : AudioFixture(false) {}
};

TEST_F(MixerAudio, PlaysStopsAndReplacesOnTheDevice) {
    // Even with a window the system may end up on another backend, and the checks below would then
    // say nothing about the mixer.
    if (audio->backendName() != "mixer") {
        GTEST_SKIP() << "no audio device could be opened";
    }
    dw::AudioSource& effect = source(click);
    dw::AudioSource& music = source(tone);
    music.loop = true;
    effect.Play();
    music.Play();
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    audio->setFocused(false);
    // A sound held for lack of focus still counts as playing, so code that waits for its end does
    // not move on early.
    EXPECT_TRUE(music.isPlaying());
    dw::AudioSource& late = source(click);
    late.Play();
    EXPECT_TRUE(late.isPlaying()) << "paused until the focus is back";
    audio->setFocused(true);
    effect.Stop();
    EXPECT_FALSE(effect.isPlaying());
    music.setClip(click);
    EXPECT_FALSE(music.isPlaying());
}

} // namespace

namespace {

// Music (clips under Audio/music/) follows the music volume setting, every other clip the effects
// volume, from the first frame of a play and as the setting changes while it sounds.
TEST_F(SimulatedAudio, TheVolumeSettingsScaleMusicAndEffectsApart) {
    // Only the path differs from the tone clip, which shows that the path, not the sound, decides
    // which volume setting applies.
    dw::AudioClip music = *tone;
    music.path = "Audio/music/tone.ogg";
    dw::AudioSource& song = source(&music);
    dw::AudioSource& effect = source(tone);
    song.loop = true;
    effect.loop = true;
    song.volume = 0.5f;
    dw::Settings settings;
    settings.musicVolume = 0.4f;
    settings.effectsVolume = 0.8f;
    engine.changeSettings(settings);
    song.Play();
    effect.Play();
    // The cast is valid because this fixture is headless, and a headless engine gets the simulated
    // backend.
    auto& backend = static_cast<dw::SimulatedAudio&>(audio->backend());
    // The source's own volume is multiplied by the setting: 0.5 * 0.4 = 0.2 for the song, and 1 *
    // 0.8 = 0.8 for the effect, whose own volume is left as it was. No step has run yet, so Play
    // itself must apply them.
    EXPECT_FLOAT_EQ(backend.volume(song.voice()), 0.2f);
    EXPECT_FLOAT_EQ(backend.volume(effect.voice()), 0.8f);
    settings.musicVolume = 0.0f;
    settings.effectsVolume = 1.0f;
    engine.changeSettings(settings);
    // Sounds already playing are checked against the new settings after one step.
    engine.step();
    EXPECT_FLOAT_EQ(backend.volume(song.voice()), 0.0f);
    EXPECT_FLOAT_EQ(backend.volume(effect.voice()), 1.0f);
}

} // namespace

namespace {

// The device opens beside the first frames: what plays before it is open starts once it is,
// on the device, or simulated when there is none, with one line saying so.
TEST(OpeningAudio, PlaysAskedForBeforeTheDeviceOpensStartOnceItIs) {
    // Each case names the driver to ask for, the backend that must result, and whether the missing
    // device is reported on stderr.
    const struct {
        const char* driver;
        const char* backend;
        bool told;
    } cases[] = {{"dummy", "mixer", false}, {"no-such-driver", "simulated", true}};
    dw::AudioClips::setAssetRoot(DW_TEST_FIXTURES);
    const dw::AudioClip& tone = dw::AudioClips::get("tone.ogg");
    for (const auto& c : cases) {
        ::setenv("SDL_AUDIODRIVER", c.driver, 1);
        dw::Engine engine(dw::EngineConfig{false, {}, 1});
        // Capturing starts before the device begins to open and ends after settle, so the report
        // is caught whenever it is written in between.
        testing::internal::CaptureStderr();
        dw::OpeningAudio audio(engine.time());
        const dw::AudioBackend::Voice early = audio.play(tone, true, 0.5f);
        EXPECT_TRUE(audio.playing(early)) << c.driver;
        EXPECT_EQ(audio.settle(), c.backend);
        const std::string log = testing::internal::GetCapturedStderr();
        // The voice handed out before the device was open must still name the same sound after the
        // switch to the final backend.
        EXPECT_TRUE(audio.playing(early)) << c.driver;
        audio.stop(early);
        EXPECT_FALSE(audio.playing(early)) << c.driver;
        EXPECT_EQ(log.find("no sound device") != std::string::npos, c.told) << log;
    }
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    dw::AudioClips::setAssetRoot(dw::defaultAssetRoot());
}

// Without a device, a sound asked for while the device was still opening ends when it would
// have in a headless run, however many frames the opening took: the game that waits for it to
// end (music that moves on) plays the same frames windowed or not.
TEST(OpeningAudio, WithoutADeviceWhatWaitedEndsInGameTimeFromWhenItWasAsked) {
    dw::AudioClips::setAssetRoot(DW_TEST_FIXTURES);
    const dw::AudioClip& tone = dw::AudioClips::get("tone.ogg");
    // The tone's 0.75 s at 60 steps a second come to about 45 frames. The loop below takes two
    // more, to be past the end.
    const auto frames = static_cast<int>(tone.duration * dw::Time::kStepsPerSecond);
    ASSERT_GT(frames, 2);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    dw::Engine engine(dw::EngineConfig{false, {}, 1});
    // A simulated backend on the same clock serves as the reference: both plays are asked for
    // before the first step, so they must end alike.
    dw::SimulatedAudio headless(engine.time());
    testing::internal::CaptureStderr();
    dw::OpeningAudio audio(engine.time());
    const dw::AudioBackend::Voice early = audio.play(tone, false, 1.0f);
    const dw::AudioBackend::Voice same = headless.play(tone, false, 1.0f);
    for (int i = 0; i < frames + 2; ++i) {
        engine.step();
        // At i = 22 there have been 23 steps, about 0.38 s, so the sound must still count as
        // playing.
        if (i == frames / 2) {
            EXPECT_TRUE(audio.playing(early));
        }
    }
    // Settling comes only after the sound's time is up. If its length were counted from the
    // hand-over to the simulated backend, it would still be playing below.
    EXPECT_EQ(audio.settle(), "simulated");
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(headless.playing(same));
    EXPECT_FALSE(audio.playing(early));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    dw::AudioClips::setAssetRoot(dw::defaultAssetRoot());
}

} // namespace
