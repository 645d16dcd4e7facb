/*
 * Shows a line in the shared speech bubble when the player enters, and takes it down after
 * `timeActive` seconds. `Start` finds the bubble, `OnTriggerEnter` shows the line and starts the
 * clock, and `Update` either moves on to the second line or hides the container. `active` links
 * the two: while it is false, `Update` does nothing.
 */
#include "SpeechTrigger.h"

#include "engine/core/Engine.h"

namespace {
// The bubble ignores the size; the label keeps its own.
constexpr float kFontSize = 1.0f;

double now() {
    return dw::engine().time().time();
}

// Switches the bubble's parent, not the bubble, which turns itself off only on its own time-out.
void setContainerActive(const dw::ObjectRef& bubble, bool on) {
    if (dw::Object* b = bubble.get()) {
        if (dw::Object* container = b->parent()) {
            container->setActive(on);
        }
    }
}
} // namespace

void SpeechTrigger::Start() {
    // The bubble always sits at "Lever button" / child 1 / child 0, whatever the scene set.
    dw::Object* lever = dw::engine().scenes().findWithTag("Lever button");
    // Each step allows for a missing object; without a bubble script the trigger then ignores
    // entries.
    dw::Object* container = lever ? lever->child(1) : nullptr;
    dw::Object* bubble = container ? container->child(0) : nullptr;
    speechbubble = bubble ? bubble->ref() : dw::ObjectRef();
    _speechbubbleScript =
        dw::ComponentRef<Speechbubble>(bubble ? bubble->getComponent<Speechbubble>() : nullptr);
    _boxCollider = dw::ComponentRef<dw::BoxCollider2D>(getComponent<dw::BoxCollider2D>());
}

bool SpeechTrigger::isDoubleBubble() const {
    return object().compareTag("double bubble");
}

void SpeechTrigger::disableCollider() {
    if (dw::BoxCollider2D* box = _boxCollider.get()) {
        box->setEnabled(false);
    }
}

void SpeechTrigger::OnTriggerEnter(dw::Object& other) {
    Speechbubble* bubble = _speechbubbleScript.get();
    if (!other.compareTag("Player") || bubble == nullptr) {
        return;
    }
    setContainerActive(speechbubble, true);
    bubble->PlayerSpeech(text.resolve(), kFontSize, isDoubleBubble());
    _startTime = now();
    active = true;
}

void SpeechTrigger::Update() {
    // With the default 7.5 a single line ends before the bubble's own time-out of 8.5 seconds; a
    // longer `timeActive` would let the bubble switch itself off first.
    if (!active || now() - _startTime <= timeActive) {
        return;
    }
    if (!barrier) {
        disableCollider();
    }
    Speechbubble* bubble = _speechbubbleScript.get();
    // Compared as shown: where both parts read the same in this locale, one is enough.
    const std::string second = isDoubleBubble() ? doublebubblept2.resolve() : std::string();
    // Once `text` has become the second line the two are equal, so the next expiry falls through
    // to the hiding below. Shown at 10 s with 7.5 s each, the second line comes just after 17.5 s
    // and goes just after 25 s.
    if (isDoubleBubble() && text.resolve() != second) {
        text = doublebubblept2;
        if (bubble != nullptr) {
            bubble->PlayerSpeech(second, kFontSize, true);
        }
        // A double bubble tells its story once, barrier or not.
        disableCollider();
        _startTime = now();
        return;
    }
    active = false;
    setContainerActive(speechbubble, false);
    if (bubble != nullptr) {
        // Clears the line and the double-bubble flag, which would otherwise keep the bubble's
        // time-out off.
        bubble->PlayerSpeech("", kFontSize, false);
    }
}

void SpeechTrigger::reflect(dw::TypeBuilder<SpeechTrigger>& t) {
    t.field("text", &SpeechTrigger::text)
        .field("speechbubble", &SpeechTrigger::speechbubble)
        .field("doublebubblept2", &SpeechTrigger::doublebubblept2)
        .field("active", &SpeechTrigger::active)
        .field("barrier", &SpeechTrigger::barrier)
        .field("timeActive", &SpeechTrigger::timeActive);
}
