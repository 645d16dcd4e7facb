#include "Continuing/GoMain.h"

#include "Data/Score.h"
#include "DataToSave.h"

using DefaultNamespace::Score;

void GoMain::SetData(const DataToSave& data) {
    Apply(data);
}

void GoMain::Apply(const DataToSave& data) {
    Score::CurrentlySelectedLocale = data.selectedLocale;
    Score::location = data.location;
    Score::currentFragments = data.currentFragments;
    // New sets from the lists: a value the file repeats becomes one member.
    Score::FinishedDialogues = {data.FinishedDialogues.begin(), data.FinishedDialogues.end()};
    Score::Levers = {data.Levers.begin(), data.Levers.end()};
    Score::CurrentLevel = data.CurrentLevel;
    Score::Continuing = data.Continuing;
    Score::NewPlayer = data.NewPlayer;
    Score::Hearts = data.Hearts;
    Score::InjuryCounter = data.InjuryCounter;
    Score::IsMoving = data.IsMoving;
    Score::LookingL = data.LookingL;
    Score::LookingR = data.LookingR;
    Score::currentCollectibleAmount = data.currentCollectibleAmount;
    Score::totalCollectibles = data.totalCollectibles;
    Score::Collectibles = {data.Collectibles.begin(), data.Collectibles.end()};
    Score::Spiders = {data.Spiders.begin(), data.Spiders.end()};
    Score::SpiderWebs = {data.SpiderWebs.begin(), data.SpiderWebs.end()};
    // CurrentCheckpoint keeps counting in memory: checkpoints number themselves per run.
}

void GoMain::reflect(dw::TypeBuilder<GoMain>& t) {
    t.field("goToMain", &GoMain::goToMain);
}
