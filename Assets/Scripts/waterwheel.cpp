/*
 * Starts a waterwheel once its lever is on: the turning sprite replaces the still one, the water
 * sounds, and a speech bubble comments on it for a while. Start turns the object references into
 * component references and notes whether the lever was already recorded as on. Update then polls
 * the webs and the lever each frame, and the flags `_enabled`, `_active` and `_timed` keep its
 * steps from repeating.
 */
#include "waterwheel.h"

#include "Data/Score.h"
#include "SpeechbubbleBehavior.h"
#include "WebGroup.h"
#include "lever.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <stdexcept>

namespace {

// The bubble ignores the size; the label keeps its own.
constexpr float kFontSize = 1.0f;

// Gives an empty reference when the object is unset or lacks the component, so users test it
// first.
template <class T> dw::ComponentRef<T> on(const dw::ObjectRef& o) {
    return dw::ComponentRef<T>(o ? o->getComponent<T>() : nullptr);
}

} // namespace

void Waterwheel::checkData() const {
    if (!lever || lever->getComponent<Lever>() == nullptr) {
        throw std::invalid_argument("field 'lever': the wheel needs an object with a Lever");
    }
    if (!waterwheelSprite || !waterwheel) {
        throw std::invalid_argument("fields 'waterwheelSprite' and 'waterwheel' are the still "
                                    "and the turning wheel; both are needed");
    }
}

void Waterwheel::Start() {
    dw::Object* hint = dw::engine().scenes().find("lever tutorial");
    _leverTutorialCollider = dw::ComponentRef<dw::BoxCollider2D>(
        hint ? hint->getComponent<dw::BoxCollider2D>() : nullptr);
    _leverScript = on<Lever>(lever);
    _spriteRenderer1 = on<dw::SpriteRenderer>(waterwheelSprite);
    _spriteRenderer2 = on<dw::SpriteRenderer>(waterwheel);
    // Thrown in an earlier visit (a continued game): she said her line back then.
    const dw::Object* key = _leverScript ? _leverScript->self.get() : nullptr;
    // Read at the start, before a throw in this visit can enter the record; later the two could
    // not be told apart.
    _heardBefore = key != nullptr && DefaultNamespace::Score::Levers.contains(key->name());
}

void Waterwheel::showComment(bool on) {
    Speechbubble* bubble = speechbubble.get();
    if (bubble == nullptr) {
        return;
    }
    if (dw::Object* container = bubble->object().parent()) {
        container->setActive(on);
    }
    bubble->PlayerSpeech(on ? _waterwheelSpeechBubble.resolve() : std::string(), kFontSize, false);
}

void Waterwheel::Update() {
    // With `spiderwebs` unset the webs never count as gone, and the hint's collider is not touched
    // here.
    if (WebGroup::gone(spiderwebs) && !_enabled) {
        _enabled = true;
        if (dw::BoxCollider2D* box = _leverTutorialCollider.get()) {
            box->setEnabled(true);
        }
    }
    const Lever* l = _leverScript.get();
    const float now = static_cast<float>(dw::engine().time().time());
    // `_active` makes the start final: switching the lever off later does not stop the wheel.
    if (l != nullptr && l->active && !_active) {
        _timable = true;
        if (dw::AudioSource* a = waterAudio.get()) {
            a->Play();
        }
        _startTime = now;
        if (!_heardBefore) {
            showComment(true);
        } else {
            // Counts the comment as over, so that the block below does not hide a bubble this
            // wheel never showed.
            _timed = true;
        }
        if (dw::SpriteRenderer* still = _spriteRenderer1.get()) {
            still->setEnabled(false);
        }
        if (dw::SpriteRenderer* turning = _spriteRenderer2.get()) {
            turning->setEnabled(true);
        }
        _active = true;
    }
    // Hides the comment in the first frame more than kCommentSeconds after the throw: thrown at
    // 10, it stays until the time passes 10 + kCommentSeconds.
    if (now - _startTime > kCommentSeconds && !_timed && _timable) {
        _startTime = 0.0f;
        showComment(false);
        _timed = true;
    }
}

void Waterwheel::reflect(dw::TypeBuilder<Waterwheel>& t) {
    t.field("waterwheelSprite", &Waterwheel::waterwheelSprite)
        .field("spiderwebs", &Waterwheel::spiderwebs)
        .field("lever", &Waterwheel::lever)
        .field("waterwheel", &Waterwheel::waterwheel)
        .field("waterAudio", &Waterwheel::waterAudio)
        .field("speechbubble", &Waterwheel::speechbubble)
        .field("_waterwheelSpeechBubble", &Waterwheel::_waterwheelSpeechBubble)
        .check(&Waterwheel::checkData);
}
