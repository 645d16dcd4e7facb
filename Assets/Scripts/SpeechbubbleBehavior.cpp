#include "SpeechbubbleBehavior.h"

#include "engine/core/Engine.h"

void Speechbubble::PlayerSpeech(const std::string& sentence, float /*fontSize*/,
                                bool doubleBubble) {
    if (dw::TextLabel* label = text.get()) {
        label->text = sentence;
    }
    _timeUp = dw::engine().time().time();
    _doubleBubble = doubleBubble;
}

void Speechbubble::Update() {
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
