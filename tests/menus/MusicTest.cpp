/*
 * Checks which songs play, and with which clip, as scenes change and as the heroine enters or
 * leaves trigger areas. Each test enters a scene by name and builds just the objects it needs;
 * trigger handlers are called directly, so no body has to move into a collider. The fixture's
 * `scene` points at the newest scene after each `enter`, so anything that should outlive a scene
 * change is held in a variable from before it. State in `Score` is static and is reset by the
 * fixture around every test.
 */
#include "MenusFixture.h"

#include "BGMusicBehavior/BgMusic.h"
#include "SetHall.h"
#include "YuriThemeArea.h"

#include "engine/camera/FollowCamera.h"

using DefaultNamespace::Score;

// `menuMusic` and `levelMusic` build into the fixture's `scene`, which is null until `enter` has
// run, so a test must enter a scene first.
class Music : public MenusTest {
protected:
    // Nothing is started here. Songs loop by default so that they cannot run out while a test
    // steps; the fight test passes false because it waits for its clips to end.
    dw::AudioSource& source(dw::Object& o, const char* clip, bool loop = true) {
        dw::AudioSource& s = o.addComponent<dw::AudioSource>();
        s.setClip(&dw::AudioClips::get(clip));
        s.loop = loop;
        return s;
    }
    // The tag and the source are in place before BgMusic is added, so both are there whenever the
    // component first looks at its object.
    dw::Object& menuMusic(const char* clip = "music/menu.ogg") {
        dw::Object& o = scene->createObject("immortal bg music");
        o.setTag("immortal music");
        source(o, clip);
        o.addComponent<BgMusic>();
        return o;
    }
    /// A level's "bg music" with its outdoor song, wind and indoor song as children.
    BgMusic& levelMusic() {
        // The parent carries BgMusic but no source of its own; each song is a separate child
        // source, so that one can stop while another goes on.
        dw::Object& o = scene->createObject("bg music");
        BgMusic& m = o.addComponent<BgMusic>();
        m.outsideSong = &source(scene->createObject("outside", &o), "music/cave.ogg");
        m.wind = &source(scene->createObject("wind", &o), "music/outdoors_wind.ogg");
        m.insideSong = &source(scene->createObject("inside", &o), "music/indoors.ogg");
        return m;
    }
    // Follows the reference without a check, so `playing` can be used only where all three songs
    // are set.
    static bool on(const dw::ComponentRef<dw::AudioSource>& s) { return s->isPlaying(); }
    /// Outside, wind, inside: which play.
    static std::string playing(const BgMusic& m) {
        // The letters come in a fixed order, so one comparison also proves what is silent: "OW" is
        // the outdoor song with wind and no indoor song, "I" the indoor song alone, "" silence.
        return std::string(on(m.outsideSong) ? "O" : "") + (on(m.wind) ? "W" : "") +
               (on(m.insideSong) ? "I" : "");
    }
};

TEST_F(Music, MenuMusicGoesOnAcrossMenusUntilALevel) {
    enter("Main Menu");
    // Held as a reference that can still be asked `isDestroyed` after the object is gone, which a
    // plain pointer could not.
    const dw::ObjectRef first = menuMusic().ref();
    step();
    dw::AudioSource* playing = first->getComponent<dw::AudioSource>();
    ASSERT_TRUE(playing->isPlaying());
    // The voice tells one playback from the next. `isPlaying` alone would also be true if the song
    // had been started again from the beginning.
    const auto voice = playing->voice();
    // "Main Menu" comes up a second time here, so returning to a scene already visited is covered
    // as well.
    for (const char* menu : {"Controls", "Main Menu", "Language Selection", "Credits 2"}) {
        SCOPED_TRACE(menu);
        enter(menu);
        const dw::ObjectRef copy = menuMusic().ref();
        // Gives the new copy time to start, find the kept one and be destroyed.
        step(2);
        EXPECT_TRUE(copy.isDestroyed()) << "the new copy was kept";
        EXPECT_FALSE(first.isDestroyed());
        EXPECT_EQ(playing->voice(), voice) << "the menu music started again";
        EXPECT_TRUE(playing->isPlaying());
    }
    enter("Opening");
    // The level's music object has neither the menu music's name nor its tag; its arrival ends the
    // kept copy.
    levelMusic();
    step(2);
    EXPECT_TRUE(first.isDestroyed());
}

// The older object survives and takes over the newer one's clip, which is why `first` can still be
// used after the scene change while the copy needs a reference.
TEST_F(Music, AMenuWithOtherMusicSwitchesTheKeptCopyToIt) {
    enter("Ending");
    dw::Object& first = menuMusic("music/darkness.ogg");
    step();
    enter("End Menu");
    const dw::ObjectRef copy = menuMusic("music/menu.ogg").ref();
    step(2);
    EXPECT_TRUE(copy.isDestroyed());
    dw::AudioSource* kept = first.getComponent<dw::AudioSource>();
    EXPECT_EQ(kept->clip(), &dw::AudioClips::get("music/menu.ogg"));
    EXPECT_TRUE(kept->isPlaying());
    // Comparing addresses works because asking for the same clip name gives the same clip object.
    EXPECT_EQ(Score::MainClip, &dw::AudioClips::get("music/menu.ogg"));
}

TEST_F(Music, DarknessMusicCarriesIntoLevelOneInsteadOfItsSongAndEndsInLevelTwo) {
    enter("Darkness");
    dw::Object& darkness = scene->createObject("darkness bg music");
    dw::AudioSource& song = source(darkness, "music/darkness.ogg");
    darkness.addComponent<BgMusic>();
    const dw::ObjectRef darknessRef = darkness.ref();
    // Started by hand, since this BgMusic has no song references set and its object lacks the menu
    // music's tag.
    song.Play();
    step();
    enter("Level 1");
    BgMusic& own = levelMusic();
    step(2);
    EXPECT_TRUE(song.isPlaying());
    // An empty string means that the wind is held back too, not just the song.
    EXPECT_EQ(playing(own), "") << "Level 1's song plays over the darkness music";
    enter("Level 2");
    BgMusic& next = levelMusic();
    step(2);
    EXPECT_TRUE(darknessRef.isDestroyed());
    EXPECT_EQ(playing(next), "OW");
}

TEST_F(Music, IndoorZoneSwapsTheSongsAndLevelSevenHasNoWind) {
    // The same steps run in a level with wind and in the one without; only the expected outdoor
    // string differs, "OW" against "O".
    for (const char* level : {"Level 4", "Level 7"}) {
        SCOPED_TRACE(level);
        enter(level);
        BgMusic& m = levelMusic();
        dw::Object& heroine = addHeroine();
        dw::Object& rock = scene->createObject("rock");
        step();
        const std::string outdoors = std::string(level) == "Level 7" ? "O" : "OW";
        EXPECT_EQ(playing(m), outdoors);
        // The rock has no "Player" tag, so entering the zone must change nothing.
        m.OnTriggerEnter(rock);
        EXPECT_EQ(playing(m), outdoors) << "something else than the heroine went indoors";
        m.OnTriggerEnter(heroine);
        EXPECT_EQ(playing(m), "I");
        EXPECT_TRUE(m.indoors());
        m.OnTriggerExit(heroine);
        EXPECT_EQ(playing(m), outdoors);
    }
}

TEST_F(Music, ThemeAreaTakesOverAndTheDiscoGivesTheCameraBack) {
    enter("Level 6");
    BgMusic& m = levelMusic();
    dw::Object& heroine = addHeroine();
    dw::Object& cameraObject = scene->createObject("camera");
    cameraObject.setTag("MainCamera");
    dw::FollowCamera& cam = cameraObject.addComponent<dw::FollowCamera>();
    // These three values differ from the ones expected inside the area (700, 0.4 and 0.9), so both
    // the takeover and the way back show up in the checks.
    cam.orthographicSize = 560.0f;
    cam.screenX = 0.45f;
    cam.screenY = 0.6f;
    dw::Object& disco = scene->createObject("disco music");
    YuriThemeArea& area = disco.addComponent<YuriThemeArea>();
    dw::AudioSource& theme = source(disco, "music/disco.ogg");
    area.yuriTheme = &theme;
    // No camera set: the area takes the scene's own.
    step();

    // She goes indoors first and reaches the theme second, so the indoor song is the one the theme
    // silences and later has to bring back.
    m.OnTriggerEnter(heroine);
    area.OnTriggerEnter(heroine);
    EXPECT_EQ(playing(m), "");
    EXPECT_TRUE(theme.isPlaying());
    EXPECT_EQ(cam.orthographicSize, 700.0f);
    EXPECT_EQ(cam.screenX, 0.4f);
    EXPECT_EQ(cam.screenY, 0.9f);
    // Still indoors when the theme ends: the indoor song comes back, without wind.
    area.OnTriggerExit(heroine);
    EXPECT_FALSE(theme.isPlaying());
    EXPECT_EQ(playing(m), "I");
    EXPECT_EQ(cam.orthographicSize, 560.0f);
    EXPECT_EQ(cam.screenX, 0.45f);
    EXPECT_EQ(cam.screenY, 0.6f);
    // The second visit starts outdoors. The theme must bring back the music of where she is now,
    // not the indoor song from the first visit.
    m.OnTriggerExit(heroine);
    area.OnTriggerEnter(heroine);
    area.OnTriggerExit(heroine);
    EXPECT_EQ(playing(m), "OW");
}

TEST_F(Music, FightSongRestartsAndTheBeatenBossBringsTheJingleThenHouse) {
    enter("Fight");
    dw::Object& o = scene->createObject("bg music");
    BgMusic& m = o.addComponent<BgMusic>();
    dw::AudioSource& fight = source(scene->createObject("fight", &o), "music/jingle.ogg", false);
    dw::AudioSource& jingle = source(scene->createObject("jingle", &o), "sfx/click.wav", false);
    // Wind and indoor song stay unset here, so this test asks the sources one by one instead of
    // calling `playing`.
    m.outsideSong = &fight;
    m.defeatJingle = &jingle;
    m.house = &dw::AudioClips::get("music/house.ogg");
    step();
    EXPECT_TRUE(fight.isPlaying());
    const auto firstVoice = fight.voice();
    // The clip does not loop, so a new voice shows that BgMusic started it again. The limit of 600
    // frames keeps a failure from hanging the test.
    for (int i = 0; i < 600 && fight.voice() == firstVoice; ++i) {
        step();
    }
    EXPECT_NE(fight.voice(), firstVoice) << "the fight song did not start again when it ended";
    EXPECT_TRUE(fight.isPlaying());

    Score::BossHealthDown = true;
    // One frame later the jingle plays and the fight source is silent but already holds the house
    // clip, ready for when the jingle ends.
    step();
    EXPECT_TRUE(jingle.isPlaying());
    EXPECT_FALSE(fight.isPlaying());
    EXPECT_EQ(fight.clip(), m.house);
    // The jingle is a short click, so ten frames are enough for it to end and for house to start.
    step(10);
    EXPECT_TRUE(fight.isPlaying()) << "house did not follow the jingle";
    EXPECT_EQ(fight.clip(), m.house);
    Score::BossHealthDown = false;
}

TEST_F(Music, HallAreaSwapsTheHeroinesSoundsWhileSheIsInside) {
    enter("Level 4");
    dw::Object& heroine = addHeroine();
    dw::Object& hallObject = scene->createObject("hall");
    SetHall& hall = hallObject.addComponent<SetHall>();
    // The arrays from here to `normals` run in parallel: index i means the same sound in each, for
    // example 3 is the first jump. A new sound needs an entry at the same place in all five and a
    // higher count in both loops.
    const char* normal[] = {"sfx/footstep1.wav", "sfx/footstep2.wav", "sfx/footstep3.wav",
                            "sfx/jump1.wav",     "sfx/jump2.wav",     "sfx/land.wav",
                            "sfx/checkpoint.wav"};
    const char* echo[] = {"sfx/footstep_hall1.wav",
                          "sfx/footstep_hall2.wav",
                          "sfx/footstep_hall3.wav",
                          "sfx/jump_hall1.wav",
                          "sfx/jump_hall2.wav",
                          "sfx/land_hall.wav",
                          "sfx/hiss.wav"};
    dw::ComponentRef<dw::AudioSource>* sources[] = {
        &hall.footstep1, &hall.footstep2,  &hall.footstep3, &hall.jumpSnd,
        &hall.jumpSnd2,  &hall.landingSnd, &hall.call};
    const dw::AudioClip** halls[] = {&hall.footstep1Hall, &hall.footstep2Hall, &hall.footstep3Hall,
                                     &hall.jumpSndHall,   &hall.jumpSnd2Hall,  &hall.landingSndHall,
                                     &hall.callHall};
    const dw::AudioClip** normals[] = {
        &hall.footstep1Normal, &hall.footstep2Normal,  &hall.footstep3Normal, &hall.jumpSndNormal,
        &hall.jumpSnd2Normal,  &hall.landingSndNormal, &hall.callNormal};
    for (int i = 0; i < 7; ++i) {
        *sources[i] = &source(scene->createObject("snd", &heroine), normal[i], false);
        *halls[i] = &dw::AudioClips::get(echo[i]);
        *normals[i] = &dw::AudioClips::get(normal[i]);
    }
    // True only when all seven sources hold the named clips, so a swap that misses one sound
    // fails.
    auto clips = [&](const char* const* names) {
        for (int i = 0; i < 7; ++i) {
            if ((*sources[i])->clip() != &dw::AudioClips::get(names[i])) {
                return false;
            }
        }
        return true;
    };
    // The spider is in the hall before her and leaves while she is still there, so neither its
    // entry nor its exit may be taken for hers.
    dw::Object& spider = scene->createObject("spider");
    spider.setTag("Death");
    hall.OnTriggerEnter(spider);
    EXPECT_TRUE(clips(normal)) << "a spider switched her sounds while she was outside";
    hall.OnTriggerEnter(heroine);
    EXPECT_TRUE(clips(echo));
    // The spider walking out while she stays inside leaves her the echo.
    hall.OnTriggerExit(spider);
    EXPECT_TRUE(clips(echo));
    hall.OnTriggerExit(heroine);
    EXPECT_TRUE(clips(normal));
}
