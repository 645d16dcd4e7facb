/*
 * Runs the heroine's attack from input to hit. Update starts a swing through AttackStart, which
 * sets the animator's bool; the ops CircleCollider1 to CircleCollider5 then move the hit area
 * along, and OnTriggerEnter sorts what is touched by object name. JustAnotherAnimationEvent clears
 * the bool, and from then on Update keeps the circles off and the swing's flags reset. _cooledDown
 * gates new swings: a knockdown clears it, and CooldownReset or the end of the swing sets it
 * again.
 */
#include "attack.h"

#include "BossSidekick.h"
#include "BossSpiderMovement.h"
#include "ControlInput.h"
#include "Data/Score.h"
#include "EnemyMovement.h"
#include "EnemyRoute.h"
#include "NestSpider.h"
#include "SpiderFall.h"
#include "SpiderWebId.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

using DefaultNamespace::Score;

namespace {
/// Two taps of one finger closer than this (seconds) are a double tap.
constexpr double kDoubleTap = 0.3;

// buggyCollider is not required by checkData, so an empty reference is passed over here.
void setOn(const dw::ComponentRef<dw::CircleCollider2D>& c, bool on) {
    if (c) {
        c->setEnabled(on);
    }
}
} // namespace

void Attack::reflect(dw::TypeBuilder<Attack>& t) {
    t.field("circleCollider1", &Attack::circleCollider1)
        .field("circleCollider2", &Attack::circleCollider2)
        .field("circleCollider3", &Attack::circleCollider3)
        .field("circleCollider4", &Attack::circleCollider4)
        .field("circleCollider5", &Attack::circleCollider5)
        .field("buggyCollider", &Attack::buggyCollider)
        .field("healthPart1", &Attack::healthPart1)
        .field("healthPart2", &Attack::healthPart2)
        .field("healthPart3", &Attack::healthPart3)
        .field("healthPart4", &Attack::healthPart4)
        .field("healthPart5", &Attack::healthPart5)
        .field("callSound", &Attack::callSound)
        .field("hiss1", &Attack::hiss1)
        .field("hiss2", &Attack::hiss2)
        .field("hiss3", &Attack::hiss3)
        .field("webSound", &Attack::webSound)
        .field("emmaHiss", &Attack::emmaHiss)
        .field("spriteRenderer", &Attack::spriteRenderer)
        .field("anim", &Attack::anim)
        .check(&Attack::checkData)
        .op("CooldownReset", &Attack::CooldownReset)
        .op("JustAnotherAnimationEvent", &Attack::JustAnotherAnimationEvent)
        .op("CircleCollider1", &Attack::CircleCollider1)
        .op("CircleCollider2", &Attack::CircleCollider2)
        .op("CircleCollider3", &Attack::CircleCollider3)
        .op("CircleCollider4", &Attack::CircleCollider4)
        .op("CircleCollider5", &Attack::CircleCollider5);
}

// The circles and the animator are required; callSound and spriteRenderer may be missing and are
// tested before use.
void Attack::checkData() const {
    Route::require(circleCollider1, "circleCollider1");
    Route::require(circleCollider2, "circleCollider2");
    Route::require(circleCollider3, "circleCollider3");
    Route::require(circleCollider4, "circleCollider4");
    Route::require(circleCollider5, "circleCollider5");
    Route::require(anim, "anim");
}

bool Attack::attacking() const {
    return anim && anim->getBool(Attacking);
}

void Attack::Update() {
    if (!attacking()) {
        setOn(buggyCollider, false);
        AllCirclesOff();
        // Between swings the attack is always ready again: a kill late in a swing, after its
        // CooldownReset, must not lock the attack for the rest of the visit.
        _cooledDown = true;
        _bossHitThisSwing = false;
    }
    // Comes after the reset above, so a swing that ends during a dialog is still cleaned up; only
    // new input is ignored.
    if (ControlInput::dialogShowing()) {
        return;
    }
    if (dw::input().getKeyDown("x") && _cooledDown) {
        AttackStart();
    }
    const int touches = dw::input().touchCount();
    if (touches == 0) {
        return;
    }
    const float now = static_cast<float>(ControlInput::gameTime());
    // One first-tap time for each of the first three touches, so taps of two fingers do not add up
    // to a double tap. Touch 0 uses _firstTapTime2 and touch 1 uses _firstTapTime.
    float* firstTaps[] = {&_firstTapTime2, &_firstTapTime, &_firstTapTime3};
    for (int i = 0; i < 3 && i < touches; ++i) {
        if (dw::input().getTouch(i).phase != dw::TouchPhase::Began) {
            continue;
        }
        float& first = *firstTaps[i];
        // Taps at 10.0 and 10.2 are 0.2 apart and make a double tap; with 10.0 and 10.4 the second
        // becomes the new first tap.
        const float since = now - first;
        if (since < kDoubleTap && since > 0.0f) {
            // During the cooldown the stored time is kept, so this tap neither attacks nor begins
            // a new pair.
            if (_cooledDown) {
                // Cleared so that a third tap at 10.3 is measured from 0 and counts as a first
                // tap, not as another double tap.
                first = 0.0f;
                AttackStart();
            }
        } else {
            first = now;
        }
    }
}

void Attack::AttackStart() {
    // She swings the way she looks: the circles and the picture mirror with her.
    const dw::Vec2 scale = transform().localScale();
    const float facing = Score::LookingL ? -1.0f : 1.0f;
    // The absolute value makes the result independent of the previous facing: a scale of -2 gives
    // -2 again when she looks left and 2 when she looks right.
    transform().setLocalScale({std::abs(scale.x) * facing, scale.y});
    if (callSound) {
        callSound->Play();
    }
    if (anim) {
        anim->setBool(Attacking, true);
    }
    if (spriteRenderer) {
        spriteRenderer->setEnabled(true);
    }
}

void Attack::HissAtRandom() {
    switch (dw::engine().random().range(1, 3)) {
    case 1:
        ControlInput::play(hiss1);
        break;
    case 2:
        ControlInput::play(hiss2);
        break;
    default:
        ControlInput::play(hiss3);
        break;
    }
}

// Hands a hit spider over to its SpiderFall, after the caller has switched off its movement. The
// cooldown begins even when the object has no SpiderFall.
void Attack::KnockDown(SpiderFall* fall) {
    _spiderFall = fall;
    if (fall != nullptr) {
        fall->setEnabled(true);
        fall->ParentParent();
    }
    _cooledDown = false;
}

void Attack::OnTriggerEnter(dw::Object& other) {
    const std::string& name = other.name();
    if (name == "spider") {
        HissAtRandom();
        _enemyMovement = other.getComponent<EnemyMovement>();
        if (_enemyMovement) {
            _enemyMovement->setEnabled(false);
        }
        KnockDown(other.getComponent<SpiderFall>());
    } else if (name == "nest spider") {
        HissAtRandom();
        _nestSpider = other.getComponent<NestSpider>();
        if (_nestSpider) {
            _nestSpider->setEnabled(false);
        }
        KnockDown(other.getComponent<SpiderFall>());
    } else if (name == "sidekick") {
        HissAtRandom();
        _enemyMovement = other.getComponent<EnemyMovement>();
        _bossSidekick = other.getComponent<BossSidekick>();
        // Either component may be missing; each one found is switched off before the fall begins.
        if (_bossSidekick) {
            _bossSidekick->setEnabled(false);
        }
        if (_enemyMovement) {
            _enemyMovement->setEnabled(false);
        }
        KnockDown(other.getComponent<SpiderFall>());
    } else if (name == "web sprite") {
        ControlInput::play(webSound);
        // Unlike a knockdown, tearing a web leaves _cooledDown as it is, so it does not hold up
        // the next attack.
        DestroyWeb(other);
    } else if (name == "boss spider" && !_bossHitThisSwing) {
        // Each circle is a new contact: the hiss, like the health part, comes once a swing.
        _bossHitThisSwing = true;
        ControlInput::play(emmaHiss);
        BossHit(other);
    }
}

void Attack::BossHit(dw::Object& boss) {
    // The order of this array is the order of loss: with parts 1 and 2 destroyed, the loop skips
    // them, destroys part 3 and returns, so one call takes at most one part.
    dw::ObjectRef* parts[] = {&healthPart1, &healthPart2, &healthPart3, &healthPart4, &healthPart5};
    for (int i = 0; i < 5; ++i) {
        if (parts[i]->isDestroyed()) {
            continue;
        }
        if (dw::Object* part = parts[i]->get()) {
            part->destroy();
        }
        Route::showTrigger(boss, "hurt");
        // Index 4 is the fifth and last part: the defeat is noted in Score, and the boss's
        // movement gives way to the fall as it does for spiders.
        if (i == 4) {
            Score::BossHealthDown = true;
            _enemyMovement = boss.getComponent<EnemyMovement>();
            _emmaMovement = boss.getComponent<EmmaMovement>();
            _spiderFall = boss.getComponent<SpiderFall>();
            if (_enemyMovement) {
                _enemyMovement->setEnabled(false);
            }
            if (_emmaMovement) {
                _emmaMovement->setEnabled(false);
            }
            if (_spiderFall) {
                _spiderFall->setEnabled(true);
                _spiderFall->ParentParent();
            }
        }
        return;
    }
}

void Attack::DestroyWeb(dw::Object& webSprite) {
    // A web without a SpiderWebId is still destroyed, but nothing is recorded or saved for it.
    if (auto* id = webSprite.getComponentInParent<SpiderWebId>()) {
        id->DestroyAndSave();
    }
    // Torn, it hurts no more, also in the reports of this frame still to come.
    webSprite.setTag("Untagged");
    webSprite.destroy();
}

// Opens the attack again after a knockdown without waiting for the swing to end.
void Attack::CooldownReset() {
    _cooledDown = true;
}

void Attack::AllCirclesOff() {
    setOn(circleCollider5, false);
    setOn(circleCollider4, false);
    setOn(circleCollider3, false);
    setOn(circleCollider2, false);
    setOn(circleCollider1, false);
}

// Ends the swing. Once the bool is false, the next Update also resets the cooldown and the boss
// flag, which are not touched here.
void Attack::JustAnotherAnimationEvent() {
    AllCirclesOff();
    if (spriteRenderer) {
        spriteRenderer->setEnabled(false);
    }
    if (anim) {
        anim->setBool(Attacking, false);
    }
}

// `off` may be null, as for the first circle, which has none before it; `on` is dereferenced and
// must not be.
void Attack::SwitchCircles(dw::ComponentRef<dw::CircleCollider2D>* off,
                           dw::ComponentRef<dw::CircleCollider2D>* on) {
    if (off != nullptr) {
        setOn(*off, false);
    }
    setOn(*on, true);
}

// Each of these five steps switches off only the circle just before its own, so they rely on being
// called in order: if 3 followed 1 directly, circle 1 would stay on until AllCirclesOff.
void Attack::CircleCollider1() {
    SwitchCircles(nullptr, &circleCollider1);
}
void Attack::CircleCollider2() {
    SwitchCircles(&circleCollider1, &circleCollider2);
}
void Attack::CircleCollider3() {
    SwitchCircles(&circleCollider2, &circleCollider3);
}
void Attack::CircleCollider4() {
    SwitchCircles(&circleCollider3, &circleCollider4);
}
void Attack::CircleCollider5() {
    SwitchCircles(&circleCollider4, &circleCollider5);
}
