/*
 * Keeps a torn web gone by its id in the shared set Score::SpiderWebs: DestroyAndSave adds the id
 * and saves, and Update destroys an object whose id the set holds.
 */
#include "SpiderWebId.h"

#include "Data/Score.h"
#include "EnemyRoute.h"
#include "LastingIds.h"
#include "ManageData.h"

#include <stdexcept>

using DefaultNamespace::Score;

void SpiderWebId::reflect(dw::TypeBuilder<SpiderWebId>& t) {
    t.field("id", &SpiderWebId::id)
        .check(&SpiderWebId::checkData)
        .op("DestroyAndSave", &SpiderWebId::DestroyAndSave);
}

void SpiderWebId::checkData() const {
    // 0 would never be recorded: such a web would come back at every visit.
    if (id <= 0) {
        throw std::invalid_argument("id must be a positive identifier, got " + std::to_string(id));
    }
    if (Route::saverFor(object()) == nullptr) {
        throw std::invalid_argument("no ManageData in the scene to save the web's end");
    }
    requireUniqueId(*this, "web");
}

void SpiderWebId::Start() {
    _manageData = Route::saverFor(object());
}

void SpiderWebId::Update() {
    if (!_tearing && Score::SpiderWebs.contains(id)) {
        object().destroy();
    }
}

void SpiderWebId::DestroyAndSave() {
    if (id == 0) {
        return;
    }
    // Set before the id enters the set: Update would otherwise find the id and destroy the object
    // while its tear still runs. On a later visit the flag starts false and the web goes.
    _tearing = true;
    Score::SpiderWebs.insert(id);
    if (_manageData) {
        _manageData->SaveData();
    }
}
