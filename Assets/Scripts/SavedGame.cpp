#include "SavedGame.h"

#include "Buttons.h"
#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "GameErrors.h"
#include "ManageData.h"
#include "SaveFileError.h"

#include "engine/platform/DataFiles.h"

#include <stdexcept>

using DefaultNamespace::Score;

void SavedGame::ReadAtStart() {
    try {
        std::filesystem::path path;
        try {
            path = ManageData::SavePath();
        } catch (const dw::FileError& e) {
            // A data folder that cannot be opened is an unreadable save: the game goes on.
            throw SaveReadError({}, std::string("cannot read the saved game: ") + e.what());
        }
        if (dw::fileExists(path)) {
            GoMain::Apply(ManageData::Read());
        }
    } catch (const SaveReadError& e) {
        keepUnreadableSaveAside(e);
    }
    // The file keeps true after a continue until the next save; this run has not chosen one.
    Score::Continuing = false;
}

bool SavedGame::CanContinue() {
    return Buttons::HasProgress();
}

int SavedGame::Continue() {
    if (!CanContinue()) {
        throw std::runtime_error("there is no saved game to continue");
    }
    Score::Continuing = true;
    const int index = Buttons::ContinueTarget();
    ManageData::Write();
    return index;
}
