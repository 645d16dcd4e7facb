#include "EndLevel.h"

#include "Data/Score.h"
#include "ItemCollector.h"
#include "ManageData.h"
#include "SpiritChecki.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <string>

using DefaultNamespace::Score;

namespace {

dw::SceneManager& scenes() {
    return dw::engine().scenes();
}

bool isOneOf(const std::string& scene, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (scene == n) {
            return true;
        }
    }
    return false;
}

} // namespace

void EndLevel::Start() {
    const std::string& scene = scenes().active().name();
    if (isOneOf(scene, {"Ending", "Controls", "Credits 2", "Language Selection", "Opening"})) {
        return;
    }
    // Menus and story scenes carry no heroine: nothing to look up, no barrier to open.
    if (dw::Object* heroine = player.get()) {
        _itemCollector = dw::ComponentRef<ItemCollector>(heroine->getComponent<ItemCollector>());
    }
}

void EndLevel::Update() {
    const std::string& scene = scenes().active().name();
    if (!isOneOf(scene, {"Ending", "Controls", "Credits 2", "Opening", "Language Selection"})) {
        // Picked up, or removed at the start because an earlier visit took it; a fragment that
        // was never set keeps the barrier.
        ItemCollector* collector = _itemCollector.get();
        if (collector != nullptr && collector->fragment.isDestroyed()) {
            if (dw::Object* b = barrier.get()) {
                b->destroy();
            }
        }
    }
    advanceOnKey();
}

void EndLevel::advanceOnKey() {
    if (!dw::input().anyKeyDown()) {
        return;
    }
    const std::string& scene = scenes().active().name();
    if (scene == "Opening") {
        const int next = scenes().active().buildIndex() + 1;
        Score::CurrentLevel = next;
        scenes().load(next);
    } else if (scene == "Controls") {
        scenes().load("Main Menu");
    } else if (scene == "Ending" || scene == "Credits 2") {
        scenes().load("End Menu");
    }
}

void EndLevel::OnTriggerEnter(dw::Object& other) {
    // Only the heroine's own body ends the level: her soles or a thrown thing must not, and the
    // save goes through her ManageData.
    if (!other.compareTag("Player")) {
        return;
    }
    const int next = scenes().active().buildIndex() + 1;
    Score::Hearts = 3;
    Score::CurrentLevel = next;
    dw::Object* spiritObject = scenes().findWithTag("spirit checki");
    SpiritChecki* spirit = spiritObject ? spiritObject->getComponent<SpiritChecki>() : nullptr;
    if (spirit != nullptr && spirit->shown()) {
        spirit->HideChecki();
        Score::CurrentCheckpoint = Score::CurrentCheckpoint + 1;
        ManageData* data = other.getComponent<ManageData>();
        if (data == nullptr) {
            throw dw::DataError("'" + other.name() + "': the heroine needs a ManageData to save "
                                "at the level end");
        }
        data->SaveData();
        const dw::Vec3 at = transform().position();
        Score::checkpointPosition = {at.x, at.y};
        Score::location = Score::checkpointPosition;
    }
    scenes().load(next);
}

void EndLevel::MainMenu() {
    scenes().load("Main Menu");
}

void EndLevel::reflect(dw::TypeBuilder<EndLevel>& t) {
    t.field("player", &EndLevel::player)
        .field("barrier", &EndLevel::barrier)
        .op("MainMenu", &EndLevel::MainMenu);
}
