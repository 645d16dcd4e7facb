#include "EndLevel.h"

#include "Chapters.h"
#include "Data/Score.h"
#include "ItemCollector.h"
#include "ManageData.h"
#include "SpiritChecki.h"

#include "engine/core/Engine.h"
#include "engine/platform/AssetFiles.h"

#include <cstdio>
#include <string>

using DefaultNamespace::Score;

namespace {

dw::SceneManager& scenes() {
    return dw::engine().scenes();
}

bool sceneIsBuilt(int buildIndex) {
    const auto& list = scenes().sceneList();
    return buildIndex >= 0 && buildIndex < static_cast<int>(list.size()) &&
           dw::assetExists(dw::engine().config().assetRoot,
                           list[static_cast<std::size_t>(buildIndex)].path);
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
    _storyKey.begin();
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
    if (!_storyKey.pressed()) {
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
    if (Chapters::Visiting()) {
        EndVisit(other);
        return;
    }
    const int next = scenes().active().buildIndex() + 1;
    if (!sceneIsBuilt(next)) {
        // The way on is not in this build yet: the end stays closed, and the record untouched,
        // so "continue" never points at a scene that cannot load.
        if (!_toldMissing) {
            _toldMissing = true;
            std::fprintf(stderr, "dewfall: the scene after \"%s\" is not built yet\n",
                         scenes().active().name().c_str());
        }
        return;
    }
    Score::Hearts = 3;
    Score::CurrentLevel = next;
    // Nothing of this level's map is a place in the next one: the record names no position
    // until the next level's start gives it one, so a continue in between starts there.
    Score::location = {0.0f, 0.0f};
    // While the spirit shows, the level end counts as a checkpoint.
    dw::Object* spiritObject = scenes().findWithTag("spirit checki");
    SpiritChecki* spirit = spiritObject ? spiritObject->getComponent<SpiritChecki>() : nullptr;
    if (spirit != nullptr && spirit->shown()) {
        spirit->HideChecki();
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
    }
    if (PassingCue* cue = endCue.get()) {
        cue->PlayAcross();
    }
    scenes().load(next);
}

void EndLevel::EndVisit(dw::Object& heroine) {
    // A chapter visit ends where it began: what she took is saved, the game's resume point
    // stays, and the story does not move on.
    if (ManageData* data = heroine.getComponent<ManageData>()) {
        data->SaveData();
    }
    Chapters::EndVisit();
    if (PassingCue* cue = endCue.get()) {
        cue->PlayAcross();
    }
    scenes().load(0);
}

void EndLevel::MainMenu() {
    scenes().load("Main Menu");
}

void EndLevel::reflect(dw::TypeBuilder<EndLevel>& t) {
    t.field("player", &EndLevel::player)
        .field("barrier", &EndLevel::barrier)
        .field("endCue", &EndLevel::endCue)
        .op("MainMenu", &EndLevel::MainMenu);
}
