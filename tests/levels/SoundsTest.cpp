#include "LevelFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct Heard {
    const char* event;
    /// Any of these clips (under Audio/) starting counts.
    std::vector<std::string> clips;
};

// Every player action and event of a game makes a sound. The committed whole game, from the
// main menu to the end menu, meets each of them (Level 1 is played with a bramble touch and a
// death in the tar); this plays it headless and checks that each event's clip started.
TEST(Sounds, EveryActionAndEventOfAWholeGameIsHeard) {
    const auto data = levels::freshFolder("sounds");
    levels::GameRun game(std::string(DW_TEST_FIXTURES) + "/levels/whole_game.input", data);
    std::map<std::string, std::set<std::string>> heardIn; // clip -> scenes
    game.engine.system<dw::AudioSystem>().setPlayListener([&](const dw::AudioSource& s) {
        heardIn[s.clip()->path.substr(std::string("Audio/").size())].insert(
            game.engine.scenes().active().name());
    });
    // Music sounds in every frame of a scene from its first on: a level's song starts at once and
    // carries on without a gap (one frame, as a song hands over to the next when it ends, is no
    // gap to the ear). A scene is active from the end of the frame that loads it; its objects'
    // first frame is the one after.
    std::map<std::string, std::uint64_t> entered;
    std::map<std::string, std::vector<std::uint64_t>> withoutMusic; // frames of the scene
    bool cueCarriedOn = false;
    game.engine.scenes().loadNow(0);
    game.runToQuit(60 * 60 * 20, [&](std::uint64_t frame) {
        const std::string scene = game.engine.scenes().active().name();
        if (entered.try_emplace(scene, frame).second) {
            return;
        }
        if (const dw::Object* cue = game.engine.scenes().persistent().find("end cue")) {
            cueCarriedOn = cueCarriedOn || cue->getComponent<dw::AudioSource>()->isPlaying();
        }
        bool music = false;
        for (const dw::AudioSource* s : game.engine.system<dw::AudioSystem>().soundingSources()) {
            music = music || (s->isPlaying() && dw::isMusic(s->clip()));
        }
        if (!music) {
            withoutMusic[scene].push_back(frame - entered[scene]);
        }
    });
    ASSERT_TRUE(game.engine.quitRequested());
    // The level end's fanfare plays on into the next level and then goes.
    EXPECT_TRUE(cueCarriedOn);
    EXPECT_EQ(game.engine.scenes().persistent().find("end cue"), nullptr);

    const Heard table[] = {
        {"menu button", {"sfx/click.wav"}},
        {"dialogue typing", {"sfx/type.wav"}},
        {"run steps", {"sfx/footstep1.wav", "sfx/footstep2.wav", "sfx/footstep3.wav"}},
        {"jump", {"sfx/jump1.wav", "sfx/jump2.wav"}},
        {"land", {"sfx/land.wav"}},
        {"attack swing", {"sfx/swing.wav"}},
        {"spider hit", {"sfx/hiss1.wav", "sfx/hiss2.wav", "sfx/hiss3.wav"}},
        {"web hit", {"sfx/web_pluck.wav"}},
        {"web tear", {"sfx/web_tear.wav"}},
        {"injury", {"sfx/injury.wav"}},
        {"death", {"sfx/death.wav"}},
        {"checkpoint", {"sfx/checkpoint.wav"}},
        {"drop", {"sfx/collect.wav"}},
        {"fragment", {"sfx/fragment.wav"}},
        {"level end", {"sfx/level_end.wav"}},
        {"lever", {"sfx/lever.wav"}},
        {"waterwheel", {"sfx/waterwheel.wav"}},
        {"lift", {"sfx/platform_hum.wav"}},
        {"fountain", {"sfx/fountain.wav"}},
        {"door", {"sfx/door.wav"}},
        {"into a pipe", {"sfx/shrink.wav"}},
        {"out of a pipe", {"sfx/grow.wav"}},
        {"rockfall", {"sfx/rumble.wav"}},
        {"boss hurt", {"sfx/boss_hurt.wav"}},
        {"boss falls", {"sfx/boss_fall.wav"}},
    };
    std::string silent;
    for (const Heard& h : table) {
        bool heard = false;
        for (const std::string& clip : h.clips) {
            heard = heard || heardIn.contains(clip);
        }
        if (!heard) {
            silent += std::string(h.event) + "\n";
        }
    }
    EXPECT_EQ(silent, "");

    for (const char* scene : {"Main Menu", "Opening", "Darkness", "Level 1", "Level 2", "Level 3",
                              "Level 4", "Level 5", "Level 6", "Level 7", "Fight", "Ending"}) {
        ASSERT_TRUE(entered.contains(scene)) << scene;
        const std::vector<std::uint64_t>& quiet = withoutMusic[scene];
        for (std::size_t i = 0; i + 1 < quiet.size(); ++i) {
            EXPECT_NE(quiet[i] + 1, quiet[i + 1])
                << scene << " is without music from its frame " << quiet[i];
        }
    }
    std::filesystem::remove_all(data);
}

} // namespace
