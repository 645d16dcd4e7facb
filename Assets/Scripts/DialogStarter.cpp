#include "DialogStarter.h"

#include "Data/Score.h"
#include "DialogManager.h"

#include "engine/core/Engine.h"

namespace {
bool inDarkness() {
    return dw::engine().scenes().active().name() == "Darkness";
}
} // namespace

void DialogStarter::Start() {
    const int scene = dw::engine().scenes().active().buildIndex();
    _dialogFinished = DefaultNamespace::Score::FinishedDialogues.contains(scene);
    if (inDarkness() && !_dialogFinished) {
        if (DialogManager* manager = DialogManager::Instance.get()) {
            manager->ShowDialog(dialogs);
        }
        _dialogFinished = true;
    }
}

void DialogStarter::OnTriggerEnter(dw::Object& other) {
    DialogManager* manager = DialogManager::Instance.get();
    if (!other.compareTag("Player") || manager == nullptr || manager->dialogActive ||
        _dialogFinished) {
        return;
    }
    manager->ShowDialog(dialogs);
    // Also when the "Level 7" fade turned it down: each starter gets one go.
    _dialogFinished = true;
}

void DialogStarter::Update() {
    if (!inDarkness() || !_dialogFinished) {
        return;
    }
    const DialogManager* manager = DialogManager::Instance.get();
    if (manager == nullptr || !manager->dialogActive) {
        dw::SceneManager& scenes = dw::engine().scenes();
        scenes.load(scenes.active().buildIndex() + 1);
    }
}

void DialogStarter::reflect(dw::TypeBuilder<DialogStarter>& t) {
    t.field("dialogs", &DialogStarter::dialogs).check(&DialogStarter::checkData);
}

void DialogStarter::checkData() const {
    requireLines(dialogs, "dialogs");
}
