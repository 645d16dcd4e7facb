/*
 * Drives the save file both ways: `SaveData` turns the static `Score` record into SaveData.json,
 * and `LoadData` reads that file back into the record. The tests fill the record or write the file
 * by hand, make the call, then compare the record, the file's text and the folder's contents. The
 * fixture switches background saving off, so a failed save or load throws straight into the test.
 * `Score` is shared by the whole process, which is why `restoreFirstUse` is called wherever a test
 * needs a record that owes nothing to the earlier save.
 */
#include "SaveFixture.h"

#include "DataToSave.h"
#include "SaveFileError.h"

#include <nlohmann/json.hpp>

using DefaultNamespace::Score;

namespace {

// A game well under way, with the sets filled out of order.
void playToLevel5() {
    Score::CurrentlySelectedLocale = {"ka"};
    Score::location = {3.5f, -0.1f};
    // Differs from the location on purpose; the document below has no member for it, so it must
    // not show up in the file.
    Score::checkpointPosition = {3.5f, -20.0f};
    Score::CurrentCheckpoint = 4;
    Score::currentCollectibleAmount = 31;
    // Neither sorted here nor ordered in the hash set, while the expected document lists the ids
    // ascending.
    Score::Collectibles = {4002, 3001, 5017};
    Score::currentFragments = 2;
    Score::CurrentLevel = 5;
    Score::NewPlayer = false;
    Score::Hearts = 2;
    Score::LookingL = true;
    Score::LookingR = false;
    Score::FinishedDialogues = {4, 3};
    Score::Levers = {"lever 2", "lever 1"};
    Score::Spiders = {3005};
}

// Compared byte for byte, so the two-space indent, the member order and the final newline all
// count. Sets appear sorted and an empty one as `[]`. The float -0.1f must be written in its short
// form, -0.1, and not as the digits of the double it widens to. A change to the saved members has
// to be made here too.
constexpr const char* kLevel5Document = R"({
  "currentCheckpoint": 4,
  "selectedLocale": "ka",
  "location": {
    "x": 3.5,
    "y": -0.1
  },
  "CurrentLevel": 5,
  "Continuing": false,
  "NewPlayer": false,
  "Hearts": 2,
  "currentFragments": 2,
  "FinishedDialogues": [
    3,
    4
  ],
  "InjuryCounter": 0,
  "IsMoving": false,
  "LookingL": true,
  "LookingR": false,
  "currentCollectibleAmount": 31,
  "totalCollectibles": 0,
  "Collectibles": [
    3001,
    4002,
    5017
  ],
  "Spiders": [
    3005
  ],
  "SpiderWebs": [],
  "Levers": [
    "lever 1",
    "lever 2"
  ]
}
)";

class SaveFile : public SaveFixture {};

TEST_F(SaveFile, WritesThePrettyDocumentWithTheNineteenMembersInOrder) {
    playToLevel5();
    data->SaveData();
    EXPECT_EQ(readText(savePath()), kLevel5Document);
    // A single name in the folder also shows that the temporary file is gone after a successful
    // save.
    EXPECT_EQ(folderNames(), std::vector<std::string>{"SaveData.json"});
}

TEST_F(SaveFile, SavingRightAfterFirstUseWritesCheckpointOneAndTheOrigin) {
    data->SaveData();
    const auto doc = nlohmann::json::parse(readText(savePath()));
    EXPECT_EQ(doc["currentCheckpoint"], 1);
    // The origin is what the record holds on first use; the (1, 1) of a load without a file is a
    // different default. The JSON library compares numbers by value, so 0 and 0.0 are equal here.
    EXPECT_EQ(doc["location"], (nlohmann::json{{"x", 0}, {"y", 0}}));
    EXPECT_EQ(doc["selectedLocale"], "");
}

TEST_F(SaveFile, SaveThenLoadKeepsEverySavedFieldButNotTheCheckpointNumber) {
    playToLevel5();
    Score::totalCollectibles = 7;
    Score::InjuryCounter = 2;
    Score::IsMoving = true;
    Score::Continuing = true;
    // The second id lies far below the 32-bit minimum of about -2.1 billion, so it survives only
    // if ids stay 64 bits wide from record to file and back.
    Score::SpiderWebs = {1, -9000000000};
    data->SaveData();

    // What a restart of the app would see: a fresh record, then the menu's load.
    restoreFirstUse();
    // Set after the reset and before the load, so a load that wrote to these two fields would be
    // noticed.
    Score::checkpointPosition = {8, 9};
    Score::Queue = 4;
    data->LoadData();

    EXPECT_EQ(Score::CurrentlySelectedLocale, dw::LocaleId{"ka"});
    EXPECT_EQ(Score::location, dw::Vec2(3.5f, -0.1f));
    EXPECT_EQ(Score::currentCollectibleAmount, 31);
    EXPECT_EQ(Score::totalCollectibles, 7);
    EXPECT_EQ(Score::Collectibles, (std::unordered_set<std::int64_t>{3001, 4002, 5017}));
    EXPECT_EQ(Score::currentFragments, 2);
    EXPECT_EQ(Score::CurrentLevel, 5);
    EXPECT_TRUE(Score::Continuing);
    EXPECT_FALSE(Score::NewPlayer);
    EXPECT_EQ(Score::Hearts, 2);
    EXPECT_EQ(Score::InjuryCounter, 2);
    EXPECT_TRUE(Score::IsMoving);
    EXPECT_TRUE(Score::LookingL);
    EXPECT_FALSE(Score::LookingR);
    EXPECT_EQ(Score::FinishedDialogues, (std::unordered_set<int>{3, 4}));
    EXPECT_EQ(Score::Levers, (std::unordered_set<std::string>{"lever 1", "lever 2"}));
    EXPECT_EQ(Score::Spiders, (std::unordered_set<std::int64_t>{3005}));
    EXPECT_EQ(Score::SpiderWebs, (std::unordered_set<std::int64_t>{1, -9000000000}));
    // Not read back, and never touched by a load.
    EXPECT_EQ(Score::CurrentCheckpoint, 1);
    EXPECT_EQ(Score::checkpointPosition, dw::Vec2(8, 9));
    EXPECT_EQ(Score::Queue, 4);
}

// The values strain the text form of a float: 0.1f has no exact binary value, 3.4e38f is close to
// the largest float, and 16777217 is 2^24 + 1, which a float already rounds to 16777216 before it
// is saved.
TEST_F(SaveFile, LocationFloatsComeBackExactly) {
    for (const dw::Vec2 p :
         {dw::Vec2(0.1f, -1234.567f), dw::Vec2(1e-7f, 3.4e38f), dw::Vec2(-0.0f, 16777217.0f)}) {
        Score::location = p;
        data->SaveData();
        // Cleared between the two calls, so that a load which applied nothing could not pass.
        Score::location = {};
        data->LoadData();
        EXPECT_EQ(Score::location, p);
    }
}

// Repeats collapse on reading: [9, 3, 9] becomes {3, 9}. The order in a file therefore carries no
// meaning, even though saving sorts it.
TEST_F(SaveFile, ArraysReadBackIntoSetsWhateverTheirOrderAndRepeats) {
    writeText(savePath(), R"({"FinishedDialogues": [9, 3, 9], "Collectibles": [5, 1, 5, 5],
        "Spiders": [2, 1], "SpiderWebs": [7, 7], "Levers": ["b", "a", "b"]})");
    data->LoadData();
    EXPECT_EQ(Score::FinishedDialogues, (std::unordered_set<int>{3, 9}));
    EXPECT_EQ(Score::Collectibles, (std::unordered_set<std::int64_t>{1, 5}));
    EXPECT_EQ(Score::Spiders, (std::unordered_set<std::int64_t>{1, 2}));
    EXPECT_EQ(Score::SpiderWebs, (std::unordered_set<std::int64_t>{7}));
    EXPECT_EQ(Score::Levers, (std::unordered_set<std::string>{"a", "b"}));
}

// A missing file is no error. The load still overwrites the record, here with the defaults of the
// file's own type, so the location becomes (1, 1) and the levers are emptied. The checkpoint
// number stays at 3, because a load does not apply it.
TEST_F(SaveFile, WithoutAFileTheDefaultsOfTheRecordApplyAndNothingIsWritten) {
    Score::location = {50, 60};
    Score::NewPlayer = false;
    Score::Levers = {"lever 1"};
    Score::CurrentCheckpoint = 3;
    data->LoadData();
    EXPECT_EQ(Score::location, dw::Vec2(1, 1));
    EXPECT_TRUE(Score::NewPlayer);
    EXPECT_EQ(Score::CurrentLevel, 1);
    EXPECT_EQ(Score::Hearts, 3);
    EXPECT_TRUE(Score::CurrentlySelectedLocale.empty());
    EXPECT_TRUE(Score::Levers.empty());
    EXPECT_EQ(Score::CurrentCheckpoint, 3);
    EXPECT_TRUE(folderNames().empty());
}

// Nothing is clamped to a sensible range: 7 hearts and level -2 go through as they are. A missing
// member takes the file type's default and not the record's current value, so `LookingR` turns
// from false back to true.
TEST_F(SaveFile, ValuesAreTakenAsStoredAndMissingMembersKeepTheirDefaults) {
    writeText(savePath(), R"({"Hearts": 7, "CurrentLevel": -2, "selectedLocale": "tok",
        "currentCheckpoint": 9, "comment": "members the game does not know are passed over",
        "later": {"levels": [1, {"deep": [2]}]}, "location": {"x": 4, "y": 5, "z": 6}})");
    Score::LookingR = false;
    data->LoadData();
    EXPECT_EQ(Score::Hearts, 7);
    EXPECT_EQ(Score::CurrentLevel, -2);
    EXPECT_EQ(Score::CurrentlySelectedLocale, dw::LocaleId{"tok"});
    EXPECT_EQ(Score::CurrentCheckpoint, 1);
    EXPECT_EQ(Score::location, dw::Vec2(4, 5));
    EXPECT_TRUE(Score::LookingR);
}

TEST_F(SaveFile, LanguageSelectionReadsTheFileButAppliesNothing) {
    playToLevel5();
    data->SaveData();
    restoreFirstUse();
    // Also points `data` at the new scene's `ManageData`, so the load below runs on the component
    // that lives in this scene.
    enterScene("Language Selection", 15);
    data->LoadData();
    EXPECT_TRUE(Score::CurrentlySelectedLocale.empty());
    EXPECT_EQ(Score::CurrentLevel, 1);
    EXPECT_TRUE(Score::Levers.empty());

    // It still reads it: a broken file is reported there too.
    writeText(savePath(), "{");
    EXPECT_THROW(data->LoadData(), SaveReadError);
}

TEST_F(SaveFile, LoadOutsideLanguageSelectionNeedsItsScript) {
    // Clears the reference that `enterScene` filled in. The active scene is still "Main Menu",
    // where a load needs it.
    data->script = {};
    EXPECT_THROW(data->LoadData(), std::logic_error);
}

// Covers three kinds of bad file: text that is not one whole JSON document, a top level that is
// not an object, and a member of the wrong type or size. Each has to throw before the first field
// of the record is changed, so a load never leaves a mixture of old and new values.
TEST_F(SaveFile, AnUnreadableFileIsReportedAndNothingIsApplied) {
    playToLevel5();
    data->SaveData();
    const std::string whole = readText(savePath());
    // Add new kinds of damage here; the loop below gives each the same checks. The bytes ff and fe
    // never occur in UTF-8, and 4294967296 is 2^32, which would turn into 0 if it were cut to 32
    // bits.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"not JSON", "SaveData"},
        {"truncated", whole.substr(0, whole.size() / 2)},
        {"not UTF-8", "{\"Levers\": [\"\xff\xfe\"]}"},
        {"an array", "[1, 2]"},
        {"a number as text", R"({"Hearts": "3"})"},
        {"a fraction for a count", R"({"Hearts": 2.5})"},
        {"beyond 32 bits", R"({"CurrentLevel": 4294967296})"},
        {"a number for a flag", R"({"NewPlayer": 1})"},
        {"a location without y", R"({"location": {"x": 1}})"},
        {"a location as a list", R"({"location": [1, 2]})"},
        {"text in an id list", R"({"Collectibles": [1, "2"]})"},
        {"a number in the lever names", R"({"Levers": [1]})"},
        {"a set that is not a list", R"({"Spiders": 5})"},
        {"a number for the locale", R"({"selectedLocale": 7})"},
        {"an object for a count", R"({"Hearts": {}})"},
        {"a list for a coordinate", R"({"location": {"x": [1], "y": 2}})"},
        {"a list in an id list", R"({"Collectibles": [[1]]})"},
        {"text after the document", "{} {}"},
    };
    restoreFirstUse();
    // Two hearts differ from the default of 3, and no case holds a lever called "kept", so falling
    // back to defaults would show as well.
    Score::Hearts = 2;
    Score::Levers = {"kept"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeText(savePath(), c.text);
        try {
            data->LoadData();
            // Records the failure without leaving the loop, so the remaining cases still run under
            // their own trace names.
            ADD_FAILURE() << "no error";
        } catch (const SaveReadError& e) {
            EXPECT_EQ(e.path(), savePath());
            EXPECT_NE(std::string(e.what()).find("SaveData.json"), std::string::npos) << e.what();
        }
        EXPECT_EQ(Score::Hearts, 2);
        EXPECT_EQ(Score::Levers, std::unordered_set<std::string>{"kept"});
        // Loading itself leaves the broken file where it is, byte for byte.
        EXPECT_EQ(readText(savePath()), c.text);
    }
}

TEST_F(SaveFile, AFileThatCannotBeOpenedIsReported) {
    // The path exists but is a folder, so this must not be taken for the missing file that yields
    // defaults.
    std::filesystem::create_directory(savePath());
    EXPECT_THROW(data->LoadData(), SaveReadError);
}

TEST_F(SaveFile, AFailedWriteReportsAndLeavesThePreviousFileWhole) {
    playToLevel5();
    data->SaveData();
    const std::string previous = readText(savePath());
    Score::Hearts = 1;

    // The temporary file's name taken by a folder: the write fails even for root.
    const auto blocker = folder / ("SaveData.json." + std::to_string(::getpid()) + ".tmp");
    // The name must match the one the save builds from the process id; with any other name the
    // save would succeed and the test would fail.
    std::filesystem::create_directory(blocker);
    EXPECT_THROW(data->SaveData(), SaveWriteError);
    EXPECT_EQ(readText(savePath()), previous);
    // Taken away so that the next failure can come from the infinite coordinate alone.
    std::filesystem::remove(blocker);

    // A location JSON cannot hold would make a file that never reads back.
    Score::location.x = std::numeric_limits<float>::infinity();
    EXPECT_THROW(data->SaveData(), SaveWriteError);
    EXPECT_EQ(readText(savePath()), previous);
    EXPECT_EQ(folderNames(), std::vector<std::string>{"SaveData.json"});
    EXPECT_EQ(Score::Hearts, 1);
}

// Here the obstacle is the target itself, first a folder in the file's place and then a file in
// the data folder's place. Both must be reported, and what stands there must be left as it was.
TEST_F(SaveFile, AWriteOntoAFolderOrIntoAFileIsReported) {
    std::filesystem::create_directory(savePath());
    EXPECT_THROW(data->SaveData(), SaveWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(savePath()));

    std::filesystem::remove_all(folder);
    writeText(folder, "a file where the data folder should be");
    dw::setPersistentDataPath(folder);
    EXPECT_THROW(data->SaveData(), SaveWriteError);
    EXPECT_THROW(data->LoadData(), SaveReadError);
    EXPECT_EQ(readText(folder), "a file where the data folder should be");
    std::filesystem::remove(folder);
}

} // namespace
