#include "ManageData.h"

#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "SaveFileError.h"

#include "engine/core/Engine.h"
#include "engine/platform/DataFiles.h"
#include "engine/platform/DataFolder.h"

#include <algorithm>
#include <stdexcept>

using DefaultNamespace::Score;

namespace {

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
    return d;
}

bool& savingStopped() {
    static bool stopped = false;
    return stopped;
}

} // namespace

DataToSave ManageData::Record() {
    return fromScore();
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
    std::filesystem::path path;
    try {
        path = SavePath();
        dw::writeFileDurably(path, fromScore().ToJson());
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
    std::filesystem::path path;
    try {
        path = SavePath();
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
