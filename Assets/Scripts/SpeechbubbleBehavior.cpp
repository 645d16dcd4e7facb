#include "SpeechbubbleBehavior.h"

#include "DialogManager.h"

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"

void Speechbubble::PlayerSpeech(const std::string& sentence, float /*fontSize*/,
                                bool doubleBubble) {
    if (dw::TextLabel* label = text.get()) {
        label->text = sentence;
    }
    _timeUp = dw::engine().time().time();
    _doubleBubble = doubleBubble;
}

void Speechbubble::Update() {
    // An open dialogue has the floor: the bubble would lie over its box. The line keeps its
    // time meanwhile.
    const bool talking = DialogManager::Instance && DialogManager::Instance->dialogActive;
    if (dw::Image* back = getComponent<dw::Image>()) {
        back->setEnabled(!talking);
    }
    if (dw::TextLabel* label = text.get()) {
        label->setEnabled(!talking);
    }
    if (_doubleBubble || dw::engine().time().time() - _timeUp <= kTimeOut) {
        return;
    }
    PlayerSpeech("", 1.0f, false);
    // Only the bubble itself goes: nothing shows it again during this visit of the scene.
    object().setActive(false);
}

void Speechbubble::reflect(dw::TypeBuilder<Speechbubble>& t) {
    t.field("text", &Speechbubble::text);
}
