/*
 * Makes a checkpoint the active one, either as the level starts or when the heroine touches it.
 * Both ways run Activate, then save, then call MarkRestartPoint, and this order matters because
 * the last step overwrites the position that the save uses. Checkpoints do not know each other:
 * they share the counter Score::CurrentCheckpoint, and each compares its own number with it to see
 * whether it is still the active one.
 */
#include "Checkpoint.h"

#include "Continuing/ResumePoint.h"
#include "Data/Score.h"
#include "EnemyRoute.h"
#include "ManageData.h"
#include "PlayerLife.h"
#include "SpiritChecki.h"

#include "engine/core/Engine.h"

#include <stdexcept>

using DefaultNamespace::Score;

void Checkpoint::reflect(dw::TypeBuilder<Checkpoint>& t) {
    t.field("manageData", &Checkpoint::manageData)
        .field("anim", &Checkpoint::anim)
        .field("checkpointSound", &Checkpoint::checkpointSound)
        .field("firstCheckpointOfLevel", &Checkpoint::firstCheckpointOfLevel)
        .check(&Checkpoint::checkData);
}

void Checkpoint::checkData() const {
    Route::require(manageData, "manageData");
    Route::require(anim, "anim");
    Route::require(checkpointSound, "checkpointSound");
}

void Checkpoint::Start() {
    if (!manageData || !anim || !checkpointSound) {
        throw std::logic_error("Checkpoint on '" + object().name() +
                               "' needs manageData, anim and checkpointSound set in the scene");
    }
    dw::SceneManager& scenes = dw::engine().scenes();
    if (dw::Object* heroine = scenes.findWithTag("Player")) {
        _playerLife = dw::ComponentRef<PlayerLife>(heroine->getComponent<PlayerLife>());
    }
    if (dw::Object* spirit = scenes.findWithTag("spirit checki")) {
        _spiritChecki = dw::ComponentRef<SpiritChecki>(spirit->getComponent<SpiritChecki>());
    }
    if (!firstCheckpointOfLevel) {
        return;
    }
    Activate();
    const int level = dw::engine().scenes().active().buildIndex();
    if (!Score::Continuing &&
        (Score::CurrentLevel != level || ResumePoint::isUnset(Score::location))) {
        // Entered anew (after a level end, or straight from elsewhere): the record's position is
        // no place in this level, so this save names the level's start. A continue keeps the
        // position it continues from, and a reload of the level its own last one.
        Score::CurrentLevel = level;
        Score::location = transform().position().xy();
    }
    // Saved before MarkRestartPoint puts this checkpoint's position in Score::location. On a
    // continue the record thus keeps the position that GoMain::Continue goes by after its
    // LoadData.
    manageData->SaveData();
    MarkRestartPoint();
}

void Checkpoint::OnTriggerEnter(dw::Object& other) {
    // Only the active checkpoint ignores her. An earlier one works again: if A got 1 and B got 2,
    // going back to A gives it 3, with a new heal and save.
    if (!other.compareTag("Player") || _selfInt == Score::CurrentCheckpoint) {
        return;
    }
    Activate();
    // She may be riding a platform.
    other.transform().detach();
    Score::NewPlayer = false;
    Score::CurrentLevel = dw::engine().scenes().active().buildIndex();
    Score::location = other.transform().position().xy();
    // Read after Activate has refilled her hearts, so the save holds the healed amount.
    Score::Hearts = _playerLife ? _playerLife->Heartamount : 3;
    manageData->SaveData();
    MarkRestartPoint();
}

void Checkpoint::Activate() {
    transform().detach();
    if (PlayerLife* life = _playerLife.get()) {
        life->Heartamount = 3;
        // In "Level 7" the heart images are left as they are, though the amount is still refilled.
        if (dw::engine().scenes().active().name() != "Level 7") {
            for (auto* heart : {life->heart1.get(), life->Heart2.get(), life->Heart3.get()}) {
                if (heart != nullptr) {
                    heart->setEnabled(true);
                }
            }
        }
    }
    Score::Hearts = 3;
    checkpointSound->Play();
    // Raising the counter is also what retires the previous checkpoint, whose number no longer
    // equals it.
    Score::CurrentCheckpoint += 1;
    _selfInt = Score::CurrentCheckpoint;
    anim->setBool(IsActive, true);
}

void Checkpoint::MarkRestartPoint() {
    // The restart point is the checkpoint's own position, not where she stood when she touched it.
    Score::checkpointPosition = transform().position().xy();
    Score::location = Score::checkpointPosition;
    SpiritChecki* spirit = _spiritChecki.get();
    if (spirit != nullptr && spirit->shown()) {
        spirit->HideChecki();
    }
}

void Checkpoint::Update() {
    // A checkpoint holding 4 turns its animation off in its first update after another has taken
    // 5.
    if (_selfInt != Score::CurrentCheckpoint) {
        anim->setBool(IsActive, false);
    }
}
