/*
 * Moves the game between its saved form, the static fields of Score and the running level. Each
 * frame Update first serves a request to leave, then, outside build index 0, a pending
 * Score::Continuing. Continue loads the save, places the heroine, restores her hearts and clears
 * the flag; GoToMain records her state, saves it and loads scene 0. Both use the spirit that Start
 * looked up, and both tolerate its absence.
 */
#include "Continuing/GoMain.h"

#include "Data/Score.h"
#include "DataToSave.h"
#include "ManageData.h"
#include "PlayerLife.h"
#include "SpiritChecki.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using DefaultNamespace::Score;

void GoMain::SetData(const DataToSave& data) {
    Apply(data);
}

// Overwrites instead of merging: whatever these fields and sets held before is gone, so progress
// that matters has to be saved before a record is applied.
void GoMain::Apply(const DataToSave& data) {
    Score::CurrentlySelectedLocale = data.selectedLocale;
    Score::location = data.location;
    Score::currentFragments = data.currentFragments;
    // New sets from the lists: a value the file repeats becomes one member.
    Score::FinishedDialogues = {data.FinishedDialogues.begin(), data.FinishedDialogues.end()};
    Score::Levers = {data.Levers.begin(), data.Levers.end()};
    Score::CurrentLevel = data.CurrentLevel;
    // Applying a record can set or clear the request that Update polls.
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
    t.field("script", &GoMain::script)
        .field("player", &GoMain::player)
        .field("_manageData", &GoMain::_manageData)
        .field("goToMain", &GoMain::goToMain);
}

void GoMain::Start() {
    if (dw::Object* spirit = dw::engine().scenes().findWithTag("spirit checki")) {
        _spiritChecki = dw::ComponentRef<SpiritChecki>(spirit->getComponent<SpiritChecki>());
    }
}

void GoMain::Update() {
    if (dw::input().getKeyDown("m") || goToMain) {
        GoToMain();
    }
    // A request made while scene 0 is active stays pending until a level is the active scene.
    if (Score::Continuing && dw::engine().scenes().active().buildIndex() != 0) {
        Continue();
    }
}

void GoMain::GoToMain() {
    // Cleared first, so one request from the button leads to one departure.
    goToMain = false;
    if (SpiritChecki* spirit = _spiritChecki.get()) {
        spirit->ShowChecki(true);
    }
    dw::SceneManager& scenes = dw::engine().scenes();
    if (dw::Object* music = scenes.find("darkness bg music")) {
        music->destroy();
    }
    // With a PlayerLife set, saving is left to it; the other branch serves a scene that has only
    // the heroine.
    if (PlayerLife* life = script.get()) {
        life->SaveOnLeaving();
    } else if (dw::Object* heroine = player.get()) {
        // Once detached she has no parent, so the position read below cannot be relative to one.
        heroine->transform().detach();
        Score::NewPlayer = false;
        Score::CurrentLevel = scenes.active().buildIndex();
        Score::location = heroine->transform().position().xy();
        // SaveData takes no arguments, so the fields above have to be in Score before this call.
        _manageData->SaveData();
    }
    scenes.load(0);
}

void GoMain::Continue() {
    ManageData* data = _manageData.get();
    // Loading comes before everything else because the steps below read level, position and hearts
    // from Score. Without a ManageData they use what Score already holds.
    if (data != nullptr) {
        data->LoadData();
    }
    dw::SceneManager& scenes = dw::engine().scenes();
    const int index = scenes.active().buildIndex();
    dw::Object* heroine = player.get();
    // She is moved only in the scene the save names. A location of (0, 0) counts as no saved
    // position, while (0, 5) is used, since one non-zero coordinate is enough.
    if (heroine != nullptr && index == Score::CurrentLevel &&
        (Score::location.x != 0.0f || Score::location.y != 0.0f)) {
        // She is set 20 units above the saved point: (100, 40) puts her at (100, 60).
        heroine->transform().setPosition({Score::location.x, Score::location.y + 20.0f, 0.0f});
    }
    // The checkpoint gets the saved point itself, without the 20 units of lift.
    Score::checkpointPosition = Score::location;
    if (PlayerLife* life = script.get()) {
        life->Heartamount = Score::Hearts;
        // One heart hides Heart2 and Heart3, two hide only Heart3; with another count the images
        // stay as they are.
        if (life->Heartamount == 1) {
            for (auto* heart : {life->Heart2.get(), life->Heart3.get()}) {
                if (heart != nullptr) {
                    heart->setEnabled(false);
                }
            }
            Score::Hearts = 1;
        } else if (life->Heartamount == 2) {
            if (dw::Image* heart = life->Heart3.get()) {
                heart->setEnabled(false);
            }
            Score::Hearts = 2;
        }
        // Cleared before the restart saves, so the file no longer says "continuing" and a
        // later reload of the level does not continue a second time.
        Score::Continuing = false;
        life->RestartLevel();
    }
    // At build index 5 the threshold is 3: with 3 fragments the tagged object is removed, with 2
    // it stays to be collected.
    if (Score::currentFragments >= index - 2) {
        if (dw::Object* fragment = scenes.findWithTag("Fragment")) {
            fragment->destroy();
        }
    }
    if (SpiritChecki* spirit = _spiritChecki.get()) {
        spirit->ShowChecki(false);
    }
    // Needed when no PlayerLife is set and the block above was skipped; otherwise Update would
    // continue again in the next frame.
    Score::Continuing = false;
}
