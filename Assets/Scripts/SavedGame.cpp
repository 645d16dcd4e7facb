#include "SavedGame.h"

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
        if (dw::fileExists(ManageData::SavePath())) {
            GoMain::Apply(ManageData::Read());
        }
    } catch (const SaveReadError& e) {
        keepUnreadableSaveAside(e);
    }
    // The file keeps true after a continue until the next save; this run has not chosen one.
    Score::Continuing = false;
}

int SavedGame::Continue() {
    if (Score::NewPlayer) {
        throw std::runtime_error("there is no saved game to continue");
    }
    Score::Continuing = true;
    ManageData::Write();
    return Score::CurrentLevel;
}
