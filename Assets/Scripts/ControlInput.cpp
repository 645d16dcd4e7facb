/*
 * Answers the controls' questions by asking the engine or the dialogue manager afresh at each
 * call, and keeps no state of its own.
 */
#include "ControlInput.h"

#include "DialogManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace ControlInput {

bool dialogShowing() {
    // Instance is tested first, so a scene without a manager reads as having no dialogue.
    return DialogManager::Instance && DialogManager::Instance->dialogActive;
}

bool keyDown(const char* a, const char* b) {
    return dw::input().getKeyDown(a) || dw::input().getKeyDown(b);
}

bool keyHeld(const char* a, const char* b) {
    return dw::input().getKey(a) || dw::input().getKey(b);
}

bool keyUp(const char* a, const char* b) {
    return dw::input().getKeyUp(a) || dw::input().getKeyUp(b);
}

double gameTime() {
    return dw::engine().time().time();
}

void play(const dw::ComponentRef<dw::AudioSource>& source) {
    if (source) {
        source->Play();
    }
}

} // namespace ControlInput
