// Leaving the game at any moment around a level end and continuing: she comes back standing in
// the level the save names, never in rock or in the air of another level's coordinates.
//
// A level is played to its end by its committed replay, in this process, and the save file is
// taken as it is every few frames from the level end through the next level's first ten
// seconds: what closing the game at that frame leaves behind (nothing else outlives a run).
// Each different file is then continued with the executable, which writes where she is after
// every frame.
#include "Checkpoint.h"
#include "app/RunDewfall.h"
#include "levels/LevelFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using DefaultNamespace::Score;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build is many times slower: a sparser sample of the same window, in the first
// level end only (playing a level to its end is most of the cost).
constexpr int kQuitEvery = 200;
constexpr bool kEveryLevelEnd = false;
#else
constexpr int kQuitEvery = 10;
constexpr bool kEveryLevelEnd = true;
#endif
constexpr int kNextLevelFrames = 600;
constexpr int kStandWithin = 120;
constexpr int kWatchFrames = 180;
constexpr int kCrossCheck = 60;
// Where she stands after a continue is this near a place she has been (the save may have been
// made in a jump, and she lands below it).
constexpr float kNear = 300.0f;

struct LevelEnd {
    const char* from;
    const char* replay;
    const char* to;
};

const LevelEnd kLevelEnds[] = {
    {"Level 1", "level1_walkthrough.input", "Level 2"},
    {"Level 2", "level2_walkthrough.input", "Level 3"},
    {"Level 3", "level3_walkthrough.input", "Level 4"},
    {"Level 4", "level4_walkthrough.input", "Level 5"},
    {"Level 5", "level5_walkthrough.input", "Level 6"},
    {"Level 6", "level6_walkthrough.input", "Level 7"},
    {"Level 7", "level7_walkthrough.input", "Fight"},
    {"Fight", "fight_keyboard.input", "Ending"},
};

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The replay without its quit: the run goes on into the next level as long as it is stepped.
fs::path withoutQuit(const fs::path& replay, const fs::path& folder) {
    std::istringstream in(readText(replay));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find(" quit") == std::string::npos) {
            kept += line + "\n";
        }
    }
    const fs::path out = folder / "replay.input";
    std::ofstream(out) << kept;
    return out;
}

struct Frame {
    int scene = -1;
    int loads = 0;
    bool heroine = false;
    dw::Vec2 at;
    std::string footing;
    bool dying = false;
    std::string text;
};

std::vector<Frame> readLog(const fs::path& p) {
    std::vector<Frame> frames;
    std::istringstream in(readText(p));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        Frame f;
        f.text = line;
        std::uint64_t n = 0;
        std::string x;
        words >> n >> f.scene >> f.loads >> x;
        if (x != "-") {
            std::string hearts;
            std::string state;
            f.heroine = true;
            f.at.x = std::stof(x);
            words >> f.at.y >> hearts >> f.footing >> state;
            f.dying = state == "dying";
        }
        frames.push_back(f);
    }
    return frames;
}

struct Continued {
    /// What is wrong, or "" when she stood in the saved level within the time and did not die.
    std::string fault;
    /// What the run wrote to stdout and stderr.
    std::string out;
};

/// Where she has been in each scene (by build index) while the level was played, and where its
/// first checkpoint stands: the places a save may put her back.
using Places = std::map<int, std::vector<dw::Vec2>>;

/// What is wrong with the continue of `save` that `r` ran and `log` followed, or "". With
/// `places`, where she first stands must be near one of them in the saved level.
std::string faultOfContinuing(const std::string& save, const app::Result& r, const fs::path& log,
                              const Places* places) {
    if (r.exitCode != 0) {
        return "the continue failed: " + r.out;
    }
    const nlohmann::json saved = nlohmann::json::parse(save);
    const std::vector<Frame> frames = readLog(log);
    if (frames.size() != static_cast<std::size_t>(kWatchFrames)) {
        return "the log has " + std::to_string(frames.size()) + " frames";
    }
    if (saved.at("NewPlayer").get<bool>()) {
        // The end statistics have begun a new game: there is nothing to continue.
        const bool told = r.out.find("no saved game to continue") != std::string::npos;
        return told && frames[0].scene == 0 ? "" : "a finished game continued: " + frames[0].text;
    }
    const int level = saved.at("CurrentLevel").get<int>();
    int stood = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        const std::string at = "frame " + std::to_string(i + 1) + " (" + f.text + "): ";
        if (f.scene != level || f.loads != 1 || !f.heroine) {
            return at + "not in the saved scene " + std::to_string(level) + " as it first loaded";
        }
        if (f.dying) {
            return at + "she dies";
        }
        if (f.footing == "inside") {
            return at + "she is inside the rock";
        }
        if (stood < 0 && f.footing == "ground") {
            stood = static_cast<int>(i) + 1;
        }
    }
    if (stood < 0 || stood > kStandWithin) {
        return "she does not stand on ground within " + std::to_string(kStandWithin) +
               " frames; last: " + frames.back().text;
    }
    if (places != nullptr) {
        const dw::Vec2 at = frames[static_cast<std::size_t>(stood - 1)].at;
        const auto it = places->find(level);
        const bool known = it != places->end() &&
                           std::any_of(it->second.begin(), it->second.end(),
                                       [&](dw::Vec2 p) { return (p - at).magnitude() < kNear; });
        if (!known) {
            return "she stands at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                   "), where she never was in scene " + std::to_string(level);
        }
    }
    return "";
}

/// Continues `save` with the executable in `folder`.
Continued continueFrom(const std::string& save, const fs::path& folder,
                       const Places* places = nullptr) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "SaveData.json") << save;
    const fs::path log = folder / "heroine.log";
    const app::Result r =
        app::runDewfall({"--headless", "--continue", "--frames", std::to_string(kWatchFrames),
                         "--data-dir", folder.string(), "--heroine-log", log.string()},
                        "", 120);
    return {faultOfContinuing(save, r, log, places), r.out};
}

class ResumeRun : public ::testing::TestWithParam<LevelEnd> {};

TEST_P(ResumeRun, QuittingAroundALevelEndContinuesOnGroundInTheSavedLevel) {
    const LevelEnd& end = GetParam();
    if (!kEveryLevelEnd && std::string(end.from) != kLevelEnds[0].from) {
        GTEST_SKIP() << "the sanitizer build plays the first level end only";
    }
    const fs::path folder =
        fs::temp_directory_path() /
        ("dewfall-resume-" + std::to_string(::getpid()) + "-" + std::string(end.replay));
    fs::remove_all(folder);
    fs::create_directories(folder / "play");
    const fs::path replay = withoutQuit(fs::path(DW_TEST_FIXTURES) / "levels" / end.replay, folder);

    // Played here, as it reached this level in a game under way.
    std::map<std::string, std::vector<int>> saves;
    Places places;
    int levelEnd = -1;
    int fromIndex = -1;
    std::string atCrossCheck;
    {
        levels::GameRun game(replay, folder / "play");
        const int to = game.engine.scenes().buildIndexOf(end.to);
        const dw::Scene& first = game.engine.scenes().loadNow(std::string_view(end.from));
        Score::NewPlayer = false;
        fromIndex = first.buildIndex();
        Score::CurrentLevel = fromIndex;
        // The file as the frame before left it: the level end's own frame is known only once
        // the next level is there.
        std::string before;
        const dw::Scene* seen = nullptr;
        for (int frame = 1; frame <= 60 * 300; ++frame) {
            game.engine.step();
            const dw::Scene& scene = game.engine.scenes().active();
            if (&scene != seen) {
                seen = &scene;
                scene.forEach([&](dw::Object& o) {
                    const auto* checkpoint = o.getComponent<Checkpoint>();
                    if (checkpoint != nullptr && checkpoint->firstCheckpointOfLevel) {
                        places[scene.buildIndex()].push_back(o.transform().position().xy());
                    }
                });
            }
            if (const dw::Object* me = scene.findWithTag("Player")) {
                places[scene.buildIndex()].push_back(me->transform().position().xy());
            }
            const std::string now = readText(folder / "play" / "SaveData.json");
            if (levelEnd < 0 && game.engine.scenes().active().buildIndex() == to) {
                levelEnd = frame - 1;
                saves[before].push_back(levelEnd);
            }
            if (levelEnd >= 0 && frame > levelEnd && (frame - levelEnd) % kQuitEvery == 0) {
                saves[now].push_back(frame);
            }
            if (levelEnd >= 0 && frame == levelEnd + kCrossCheck) {
                atCrossCheck = now;
            }
            if (levelEnd >= 0 && frame >= levelEnd + kNextLevelFrames) {
                break;
            }
            before = now;
        }
    }
    ASSERT_GE(levelEnd, 0) << end.from << "'s replay does not reach its level end";
#if !defined(__SANITIZE_ADDRESS__)
    // The run here is the executable's: closing it a second into the next level leaves the same
    // place in the same level.
    {
        const fs::path quit = folder / "quit";
        fs::create_directories(quit);
        std::ofstream(quit / "SaveData.json")
            << nlohmann::json{{"NewPlayer", false}, {"CurrentLevel", fromIndex}};
        const app::Result r = app::runDewfall(
            {"--headless", "--scene", end.from, "--replay", replay.string(), "--frames",
             std::to_string(levelEnd + kCrossCheck), "--data-dir", quit.string()},
            "", 120);
        ASSERT_EQ(r.exitCode, 0) << r.out;
        const auto left = nlohmann::json::parse(readText(quit / "SaveData.json"));
        const auto here = nlohmann::json::parse(atCrossCheck);
        EXPECT_EQ(left.at("CurrentLevel"), here.at("CurrentLevel"));
        EXPECT_EQ(left.at("location"), here.at("location"));
    }
#endif

    int n = 0;
    for (const auto& [save, frames] : saves) {
        std::string quits;
        for (int f : frames) {
            quits += " " + std::to_string(f - levelEnd);
        }
        const std::string fault =
            continueFrom(save, folder / ("continue" + std::to_string(n++)), &places).fault;
        EXPECT_EQ(fault, "") << "quit at frames" << quits << " after the level end, save:\n"
                             << save;
    }
    fs::remove_all(folder);
}

// A save whose place is no place to stand (outside the map, in the rock, a number no level
// reaches) continues at the level's first checkpoint, and says so once.
TEST(NoPlaceToStandRun, ContinuesAtTheLevelsStartAndSaysSoOnce) {
    const struct {
        int level;
        const char* location;
    } cases[] = {
        {10, R"({"x": 26280, "y": 560})"},      {4, R"({"x": 8356, "y": 559})"},
        {3, R"({"x": 1000, "y": -1e30})"},      {5, R"({"x": 3.4e38, "y": 560})"},
        {9, R"({"x": -3.4e38, "y": -3.4e38})"},
    };
    const fs::path folder =
        fs::temp_directory_path() / ("dewfall-resume-" + std::to_string(::getpid()) + "-no-place");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const std::string save = std::string(R"({"NewPlayer": false, "CurrentLevel": )") +
                                 std::to_string(c.level) + R"(, "location": )" + c.location + "}";
        const Continued r = continueFrom(save, folder);
        EXPECT_EQ(r.fault, "");
        const std::size_t told = r.out.find("no place to stand");
        EXPECT_NE(told, std::string::npos) << r.out;
        EXPECT_EQ(told, r.out.rfind("no place to stand")) << "told more than once: " << r.out;
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(, ResumeRun, ::testing::ValuesIn(kLevelEnds), [](const auto& info) {
    std::string name = std::string(info.param.from) + "To" + info.param.to;
    std::erase(name, ' ');
    return name;
});

} // namespace
