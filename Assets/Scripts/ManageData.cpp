/*
 * Copies the static Score fields into a DataToSave record and writes it as JSON, either at once or
 * through a background writer; loading reads the file back and hands the record to GoMain. Two
 * function-local statics, shared by all ManageData components, hold the writer and the switch that
 * stops saving. Reading first waits for pending writes. File and format errors reach the caller as
 * SaveWriteError or SaveReadError, except a failed background write, which is reported instead.
 */
#include "ManageData.h"

#include "Chapters.h"
#include "ChaptersFile.h"
#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "GameErrors.h"
#include "SaveFileError.h"

#include "engine/core/Engine.h"
#include "engine/platform/BackgroundWrites.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

using DefaultNamespace::Score;

namespace {

// A set holding 7, 2 and 5 becomes the list 2, 5, 7, whatever order the set yields them in.
template <class Set> auto sortedList(const Set& set) {
    std::vector<typename Set::value_type> list(set.begin(), set.end());
    // Sets have no order; a sorted list keeps the file the same for the same game.
    std::sort(list.begin(), list.end());
    return list;
}

DataToSave fromScore() {
    DataToSave d;
    d.currentCheckpoint = Score::CurrentCheckpoint;
    d.selectedLocale = Score::CurrentlySelectedLocale;
    d.location = Score::location;
    d.CurrentLevel = Score::CurrentLevel;
    d.Continuing = Score::Continuing;
    d.NewPlayer = Score::NewPlayer;
    d.Hearts = Score::Hearts;
    d.currentFragments = Score::currentFragments;
    d.FinishedDialogues = sortedList(Score::FinishedDialogues);
    d.InjuryCounter = Score::InjuryCounter;
    d.IsMoving = Score::IsMoving;
    d.LookingL = Score::LookingL;
    d.LookingR = Score::LookingR;
    d.currentCollectibleAmount = Score::currentCollectibleAmount;
    d.totalCollectibles = Score::totalCollectibles;
    d.Collectibles = sortedList(Score::Collectibles);
    d.Spiders = sortedList(Score::Spiders);
    d.SpiderWebs = sortedList(Score::SpiderWebs);
    d.Levers = sortedList(Score::Levers);
    // A chapter visit saves what she takes, never where the game resumes.
    Chapters::KeepResumePoint(d);
    return d;
}

std::unique_ptr<dw::BackgroundWrites>& background() {
    static std::unique_ptr<dw::BackgroundWrites> writes;
    return writes;
}

bool& savingStopped() {
    static bool stopped = false;
    return stopped;
}

} // namespace

DataToSave ManageData::Record() {
    return fromScore();
}

void ManageData::SaveInBackground(bool on) {
    ChaptersFile::SaveInBackground(on);
    // A repeated call with true keeps the existing writer and whatever it still has to write.
    if (on && !background()) {
        background() = std::make_unique<dw::BackgroundWrites>(
            [](const std::filesystem::path& path, const std::string& why) {
                // The save that asked for this write has already returned and can catch nothing,
                // so the failure is wrapped in the error a direct save throws and reported.
                reportUnsavedGame(SaveWriteError(path, "cannot save the game: " + why));
            });
    } else if (!on) {
        background().reset();
    }
}

void ManageData::FinishSaving() {
    ChaptersFile::FinishSaving();
    // Without a writer, each game save was complete when its call returned, so there is nothing to
    // wait for.
    if (background()) {
        background()->flush();
    }
}

void ManageData::PlayWithoutSaving() {
    savingStopped() = true;
}

void ManageData::ResumeSaving() {
    savingStopped() = false;
}

std::filesystem::path ManageData::SavePath() {
    return dw::persistentDataPath() / "SaveData.json";
}

void ManageData::SaveData() {
    Write();
}

void ManageData::Write() {
    if (savingStopped()) {
        return;
    }
    // Declared outside the try so that both handlers can name the file.
    std::filesystem::path path;
    try {
        path = SavePath();
        // The record is made here on the calling thread, and only finished bytes go to the writer,
        // so later changes to Score cannot mix into this save.
        std::string bytes = fromScore().ToJson();
        if (background()) {
            background()->write(path, std::move(bytes));
        } else {
            dw::writeFileDurably(path, bytes);
        }
    } catch (const dw::FileError& e) {
        throw SaveWriteError(path, std::string("cannot save the game: ") + e.what());
    } catch (const SaveFormatError& e) {
        throw SaveWriteError(path, "cannot save the game to " + path.string() + ": " + e.what());
    }
}

DataToSave ManageData::Read() {
    DataToSave record;
    if (savingStopped()) {
        return record;
    }
    // Without this wait, a load right after a background save could still find the older file.
    FinishSaving();
    std::filesystem::path path;
    try {
        path = SavePath();
        // A missing file is no error: the record keeps its defaults.
        if (dw::fileExists(path)) {
            record = DataToSave::FromJson(dw::readWholeFile(path));
        }
    } catch (const dw::FileError& e) {
        throw SaveReadError(path, std::string("cannot read the saved game: ") + e.what());
    } catch (const SaveFormatError& e) {
        throw SaveReadError(path, "cannot read the saved game " + path.string() + ": " + e.what());
    }
    return record;
}

void ManageData::LoadData() {
    // Playing without saving, the record in memory is the game: the file was never read, and
    // the defaults would wipe what this run has done at every restart.
    if (savingStopped()) {
        return;
    }
    // Read before the scene is looked at, so an unreadable file throws in the language menu too.
    const DataToSave record = Read();
    // The language menu only shows what is chosen; it must not roll the game back.
    if (dw::engine().scenes().active().name() == "Language Selection") {
        return;
    }
    GoMain* target = script.get();
    if (target == nullptr) {
        throw std::logic_error("ManageData on '" + object().name() +
                               "' has no script (GoMain) to apply the saved game");
    }
    target->SetData(record);
}

void ManageData::reflect(dw::TypeBuilder<ManageData>& t) {
    t.field("script", &ManageData::script)
        .op("SaveData", &ManageData::SaveData)
        .op("LoadData", &ManageData::LoadData);
}
