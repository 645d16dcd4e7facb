#include "SaveFixture.h"

#include "GameErrors.h"
#include "SaveFileError.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

using DefaultNamespace::Score;

namespace {

// A menu's start as the game has it: load the file, then set the menu up from what it holds.
class MenuProbe : public dw::Component {
public:
    // Borrowed from the fixture and set by `addMenu`; it must be set before the first frame, as
    // `Start` uses it unchecked.
    ManageData* data = nullptr;
    int starts = 0;
    bool setUp = false;
    bool continueOffered = false;
    void Start() override {
        // Counted before the load, so a `Start` that throws is counted too.
        ++starts;
        data->LoadData();
        continueOffered = !Score::NewPlayer;
        // Reached only when the load returns normally, which makes it the sign of a complete
        // start.
        setUp = true;
    }
};

// Saves every frame, as pickups and checkpoints do.
class Saver : public dw::Component {
public:
    ManageData* data = nullptr;
    int frames = 0;
    void Update() override {
        // Counted before the save, so a frame whose save fails still counts.
        ++frames;
        data->SaveData();
    }
};

class Thrower : public dw::Component {
public:
    void Update() override { throw std::runtime_error("a fault of the game"); }
};

// Adds the game's error handler to the fixture. The engine is a member of the base class, so it
// already exists when this constructor runs.
class UnreadableSave : public SaveFixture {
protected:
    UnreadableSave() { installGameErrorHandler(engine); }

    // The probe's `Start` does not run here but in the next `engine.step()`, which leaves time to
    // set `data`. The scene owns the probe.
    MenuProbe& addMenu() {
        auto& probe = engine.scenes().active().createObject("Probe").addComponent<MenuProbe>();
        probe.data = data;
        return probe;
    }
    // Finds the files moved aside by their name prefix, in the sorted order of `folderNames`.
    std::vector<std::string> keptNames() const {
        std::vector<std::string> out;
        for (const std::string& n : folderNames()) {
            if (n.starts_with("SaveData.json.unreadable-")) {
                out.push_back(n);
            }
        }
        return out;
    }
};

TEST_F(UnreadableSave, IsKeptAsideWithOneLineAndTheMenuStartsWithTheDefaults) {
    writeText(savePath(), "{\"Hearts\": ");
    // Neither value is the default, so the checks below can tell defaults that were applied from a
    // record left alone.
    Score::NewPlayer = false;
    Score::location = {40, 40};
    MenuProbe& menu = addMenu();

    testing::internal::CaptureStderr();
    engine.step();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("could not be read"), std::string::npos) << log;
    const auto kept = keptNames();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(log.find(kept[0]), std::string::npos) << log;
    EXPECT_EQ(readText(folder / kept[0]), "{\"Hearts\": ");
    EXPECT_FALSE(std::filesystem::exists(savePath()));

    // The first `Start` threw at the load. The second found no file any more, took the defaults
    // and ran to its end.
    EXPECT_EQ(menu.starts, 2);
    EXPECT_TRUE(menu.setUp);
    EXPECT_FALSE(menu.continueOffered);
    EXPECT_EQ(Score::location, dw::Vec2(1, 1));
}

TEST_F(UnreadableSave, AnEarlierKeptFileIsNeverReplaced) {
    for (const char* text : {"first", "second", "third"}) {
        writeText(savePath(), text);
        // A new probe each round, because those of earlier rounds have already had their `Start`
        // and would not load again.
        addMenu();
        testing::internal::CaptureStderr();
        engine.step();
        testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> contents;
    for (const std::string& n : keptNames()) {
        contents.push_back(readText(folder / n));
    }
    // Sorted by content, so the test does not depend on how the kept files are numbered or named.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(UnreadableSave, TheNextSaveWritesAFreshFileBesideTheKeptOne) {
    // Valid JSON, but a list and not an object, so it counts as unreadable too.
    writeText(savePath(), "[]");
    addMenu();
    testing::internal::CaptureStderr();
    engine.step();
    testing::internal::GetCapturedStderr();
    data->SaveData();
    EXPECT_EQ(keptNames().size(), 1u);
    EXPECT_EQ(folderNames().size(), 2u);
    EXPECT_TRUE(nlohmann::json::parse(readText(savePath()))["NewPlayer"].get<bool>());
}

// Each failed save is one line saying what is on disk now, and play goes on.
TEST_F(UnreadableSave, AFailedSaveIsLoggedAndPlayGoesOn) {
    const struct {
        const char* previous; ///< the save file's text before, or nullptr for none
        const char* said;
    } cases[] = {{"{\"Hearts\": 3}", "the previous save is kept"},
                 {nullptr, "nothing is saved yet"}};
    for (const auto& c : cases) {
        // Each case starts from an empty folder, without the save or the blocking folder of the
        // case before.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.previous != nullptr) {
            writeText(savePath(), c.previous);
        }
        // The temporary file cannot be made: a folder stands where it goes.
        const std::filesystem::path blocked =
            folder / ("SaveData.json." + std::to_string(::getpid()) + ".tmp");
        std::filesystem::create_directory(blocked);
        // Something inside keeps the blocking folder from being deleted by a plain remove, which
        // takes away only empty folders.
        std::filesystem::create_directory(blocked / "inside");
        auto& saver = engine.scenes().active().createObject("Saver").addComponent<Saver>();
        saver.data = data;
        testing::internal::CaptureStderr();
        engine.run(2);
        const std::string log = testing::internal::GetCapturedStderr();
        // Without this the first saver would go on saving in the second case, giving four lines in
        // two frames where two are expected.
        saver.setEnabled(false);
        EXPECT_EQ(saver.frames, 2);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
        EXPECT_NE(log.find(c.said), std::string::npos) << log;
        EXPECT_EQ(std::filesystem::exists(savePath()), c.previous != nullptr);
        if (c.previous != nullptr) {
            EXPECT_EQ(readText(savePath()), c.previous);
        }
    }
}

// A save that cannot be kept aside, or a data folder that cannot be opened, leaves the menu
// fully set up with what the run holds (the failed read applied nothing, and later reads apply
// nothing either), says so once, and nothing is written over what is there.
TEST_F(UnreadableSave, WhenItCannotBeKeptAsideTheGameGoesOnWithWhatItHoldsAndSavesNothing) {
    const std::filesystem::path notAFolder = folder / "data";
    writeText(notAFolder, "a file where the data folder should be");
    dw::setPersistentDataPath(notAFolder);
    Score::NewPlayer = false;
    MenuProbe& menu = addMenu();

    testing::internal::CaptureStderr();
    engine.step();
    data->SaveData();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(menu.setUp);
    EXPECT_TRUE(menu.continueOffered);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("a new game begins, and this run saves nothing"), std::string::npos) << log;
    EXPECT_EQ(readText(notAFolder), "a file where the data folder should be");
}

// The handler deals with save errors only; a fault of another type has to come out of `step`
// unchanged.
TEST_F(UnreadableSave, OtherErrorsStillStopTheFrame) {
    engine.scenes().active().createObject("Broken").addComponent<Thrower>();
    EXPECT_THROW(engine.step(), std::runtime_error);
}

} // namespace
