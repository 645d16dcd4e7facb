/*
 * Keeps a killed spider dead by its id in the shared set Score::Spiders. DestroyAndSave adds the
 * id and saves; the object itself goes in Update, which tests the set each frame, so a fresh kill
 * and one recorded on an earlier visit take the same path.
 */
#include "SpiderId.h"

#include "Data/Score.h"
#include "EnemyRoute.h"
#include "LastingIds.h"
#include "ManageData.h"

#include "engine/core/Engine.h"

#include <stdexcept>

using DefaultNamespace::Score;

void SpiderId::reflect(dw::TypeBuilder<SpiderId>& t) {
    t.field("id", &SpiderId::id)
        .check(&SpiderId::checkData)
        .op("DestroyAndSave", &SpiderId::DestroyAndSave);
}

void SpiderId::checkData() const {
    // 0 would never be recorded: such a spider would come back at every visit.
    if (id <= 0) {
        throw std::invalid_argument("id must be a positive identifier, got " + std::to_string(id));
    }
    if (Route::saverFor(object()) == nullptr) {
        throw std::invalid_argument("no ManageData in the scene to save the spider's kill");
    }
    requireUniqueId(*this, "spider");
}

void SpiderId::Start() {
    _manageData = Route::saverFor(object());
}

void SpiderId::Update() {
    if (Score::Spiders.contains(id)) {
        object().destroy();
    }
}

void SpiderId::DestroyAndSave() {
    if (id == 0) {
        return;
    }
    // Before the save, so that the set already holds this kill.
    Score::Spiders.insert(id);
    if (_manageData) {
        _manageData->SaveData();
    }
}
