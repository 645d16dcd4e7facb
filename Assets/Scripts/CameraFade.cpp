/*
 * Passes the fade animation's events on to the dialogue and to the fade's own animator.
 */
#include "CameraFade.h"

#include "DialogManager.h"

#include "engine/core/Engine.h"

void CameraFade::Start() {
    _animator = dw::ComponentRef<dw::Animator>(getComponent<dw::Animator>());
    // Without a "dialog area" in the scene, or without a DialogManager on it, the reference stays
    // empty and SetTextAfterFade does nothing.
    dw::Object* area = dw::engine().scenes().find("dialog area");
    _dialogManager =
        dw::ComponentRef<DialogManager>(area ? area->getComponent<DialogManager>() : nullptr);
}

void CameraFade::SetTextAfterFade() {
    if (DialogManager* manager = _dialogManager.get()) {
        manager->SetTextAfterFade();
    }
}

void CameraFade::StopFade() {
    dw::Animator* animator = _animator.get();
    if (animator == nullptr || dw::engine().scenes().active().name() != "Level 7") {
        return;
    }
    animator->setBool(DialogManager::Fade1, false);
}

void CameraFade::reflect(dw::TypeBuilder<CameraFade>& t) {
    t.op("SetTextAfterFade", &CameraFade::SetTextAfterFade).op("StopFade", &CameraFade::StopFade);
}
