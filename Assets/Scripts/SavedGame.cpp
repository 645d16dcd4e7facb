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
        if (dw::fileExists(ManageData::SavePath())) {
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
