#include "Continuing/GoMain.h"

#include "Continuing/ResumePoint.h"
#include "Data/Score.h"
#include "DataToSave.h"
#include "ManageData.h"
#include "PlayerLife.h"
#include "SpiritChecki.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <cstdio>

using DefaultNamespace::Score;

namespace {

// Where a continue puts her back: the saved position when she can stand there in this level,
// else the level's start (said on stderr when the save named a place).
dw::Vec2 resumeAt(const dw::Object& heroine, int index) {
    const dw::Vec2 saved = Score::location;
    // A level end records the next level without a place in it, and a save of another level
    // has none here: both start where the level starts.
    if (index != Score::CurrentLevel || ResumePoint::isUnset(saved)) {
        return ResumePoint::levelStart(heroine);
    }
    if (ResumePoint::canResumeAt(heroine, saved)) {
        return saved;
    }
    std::fprintf(stderr,
                 "dewfall: the saved position (%g, %g) is no place to stand in \"%s\"; the game "
                 "goes on from the level's first checkpoint\n",
                 static_cast<double>(saved.x), static_cast<double>(saved.y),
                 dw::engine().scenes().active().name().c_str());
    return ResumePoint::levelStart(heroine);
}

} // namespace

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
    if (data != nullptr) {
        data->LoadData();
    }
    dw::SceneManager& scenes = dw::engine().scenes();
    const int index = scenes.active().buildIndex();
    dw::Object* heroine = player.get();
    if (heroine == nullptr && script.get() != nullptr) {
        heroine = &script->object();
    }
    if (heroine != nullptr) {
        Score::location = resumeAt(*heroine, index);
        heroine->transform().setPosition(
            {Score::location.x, Score::location.y + ResumePoint::kAbove, 0.0f});
    }
    Score::checkpointPosition = Score::location;
    if (PlayerLife* life = script.get()) {
        life->Heartamount = Score::Hearts;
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
    if (Score::currentFragments >= index - 2) {
        if (dw::Object* fragment = scenes.findWithTag("Fragment")) {
            fragment->destroy();
        }
    }
    if (SpiritChecki* spirit = _spiritChecki.get()) {
        spirit->ShowChecki(false);
    }
    Score::Continuing = false;
}
