#include "EndLevel.h"

#include "Data/Score.h"
#include "ManageData.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"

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
    // Menus and story scenes carry no heroine: nothing to look up, no barrier to open.
    if (!player.get()) {
        return;
    }
    // The fragment the heroine's collector waits for: the level's object tagged "Fragment".
    if (dw::Object* fragment = scenes().findWithTag("Fragment")) {
        _fragment = fragment->ref();
    }
}

void EndLevel::Update() {
    const std::string& scene = scenes().active().name();
    if (!isOneOf(scene, {"Ending", "Controls", "Credits 2", "Opening", "Language Selection"})) {
        // Picked up, or removed at the start because an earlier visit took it; a level without
        // a fragment keeps the barrier.
        if (_fragment.isDestroyed()) {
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
    // The spirit shows while its picture is on; then the level end counts as a checkpoint.
    dw::Object* spirit = scenes().findWithTag("spirit checki");
    dw::SpriteRenderer* picture = spirit ? spirit->getComponent<dw::SpriteRenderer>() : nullptr;
    if (picture != nullptr && picture->enabled()) {
        spirit->invoke("HideChecki");
        Score::CurrentCheckpoint = Score::CurrentCheckpoint + 1;
        ManageData* data = other.getComponent<ManageData>();
        if (data == nullptr) {
            throw dw::DataError("'" + other.name() +
                                "': the heroine needs a ManageData to save "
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
