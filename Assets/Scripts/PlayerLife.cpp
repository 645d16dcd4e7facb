#include "PlayerLife.h"

#include "Chapters.h"
#include "Data/Score.h"
#include "GroundChecks.h"
#include "ManageData.h"
#include "PlayerMovement.h"
#include "Rumble.h"
#include "SpiritChecki.h"
#include "attack.h"
#include "lever.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

using DefaultNamespace::Score;

namespace {
// The ground probe of a save: a little below her feet, as the movement's own test.
constexpr float kStandDistance = 10.0f;

float now() {
    return static_cast<float>(dw::engine().time().time());
}

// Removes the music that outlives scene loads before the game is left.
void dropDarknessMusic() {
    if (dw::Object* music = dw::engine().scenes().find("darkness bg music")) {
        music->destroy();
    }
}
} // namespace

void PlayerLife::reflect(dw::TypeBuilder<PlayerLife>& t) {
    t.field("Heart3", &PlayerLife::Heart3)
        .field("Heart2", &PlayerLife::Heart2)
        .field("heart1", &PlayerLife::heart1)
        .field("injuryR", &PlayerLife::injuryR)
        .field("injuryL", &PlayerLife::injuryL)
        .field("blinkTime", &PlayerLife::blinkTime)
        .field("lever1", &PlayerLife::lever1)
        .field("script", &PlayerLife::script)
        .field("manageData", &PlayerLife::manageData)
        .field("deathSound", &PlayerLife::deathSound)
        .field("injurySound", &PlayerLife::injurySound)
        .field("Heartamount", &PlayerLife::Heartamount)
        .op("RestartLevel", &PlayerLife::RestartLevel)
        .op("InjuryAnim", &PlayerLife::InjuryAnim)
        .op("DeathSound", &PlayerLife::DeathSound);
}

void PlayerLife::Start() {
    _anim = getComponent<dw::Animator>();
    _attack = dw::ComponentRef<Attack>(object().getComponentInChildren<Attack>());
    if (dw::Object* spirit = dw::engine().scenes().findWithTag("spirit checki")) {
        _spiritChecki = dw::ComponentRef<SpiritChecki>(spirit->getComponent<SpiritChecki>());
    }
    // Takes over the shared count, so hearts lost earlier stay lost when this component starts.
    Heartamount = Score::Hearts;
}

void PlayerLife::ShowHeart(const dw::ComponentRef<dw::Image>& heart, bool on) const {
    if (dw::Image* image = heart.get()) {
        image->setEnabled(on);
    }
}

void PlayerLife::OnTriggerEnter(dw::Object& other) {
    OnCollisionEnter(other);
}

void PlayerLife::OnCollisionEnter(dw::Object& other) {
    const std::uint64_t frame = dw::engine().time().frameCount();
    // The same object can arrive as a trigger and as a collision in one frame, and must cost one
    // heart, not two. Only the latest contact is remembered, and a different object in the same
    // frame counts on its own.
    if (_lastContact == other.ref() && _lastContactFrame == frame) {
        return;
    }
    _lastContact = other.ref();
    _lastContactFrame = frame;
    // A touch while dying would start the injury animation and cut the death short, so that
    // its restart never came.
    if (_dying) {
        return;
    }
    if (other.compareTag("Death")) {
        if (other.name() == "web sprite") {
            if (Attack* attack = _attack.get()) {
                attack->DestroyWeb(other);
            }
        }
        // Gets the count before the loss. With 3 hearts it only plays the sound, and the count
        // then drops to 2 and starts an injury. With 1 heart it starts the death, and the count
        // drops to 0, which matches neither case below.
        Die(Heartamount);
        Heartamount -= 1;
        if (PlayerMovement* movement = script.get()) {
            // Comes back through `InjuryAnim`, `EndInjuryCutShort` or `RestartLevel`.
            movement->setEnabled(false);
        }
        if (Heartamount == 2) {
            InjuryAnimation();
            // Starts the blink timer that `Update` checks.
            _startTime = now();
            ShowHeart(Heart3, false);
            Score::Hearts = 2;
        }
        if (Heartamount == 1) {
            ShowHeart(Heart2, false);
            Score::Hearts = 1;
            InjuryAnimation();
            _startTime = now();
        }
    }
    // Skips the heart count: all hearts are hidden whatever it was, and the restart sets it to 3.
    if (other.compareTag("InstantDeath") && !_dying) {
        ShowHeart(heart1, false);
        ShowHeart(Heart2, false);
        ShowHeart(Heart3, false);
        InstaDie();
    }
}

void PlayerLife::Die(std::int32_t ha) {
    if (dw::AudioSource* s = injurySound.get()) {
        s->Play();
    }
    if (ha <= 1) {
        ShowHeart(heart1, false);
        InstaDie();
    } else {
        Rumble::injury();
    }
}

void PlayerLife::InstaDie() {
    _dying = true;
    Rumble::death();
    const PlayerMovement* movement = script.get();
    if (_anim != nullptr) {
        // Holds the movement's and the injury's transitions off until the restart: the
        // movement may still be running and writing "state" (an "InstantDeath" leaves it on).
        _anim->setBool(Dead, true);
        _anim->setTrigger(movement != nullptr && movement->lookingL ? "left death" : "right death");
    }
}

void PlayerLife::InjuryAnimation() {
    const PlayerMovement* movement = script.get();
    if (_anim == nullptr) {
        return;
    }
    _anim->setInteger(State, movement != nullptr && movement->lookingL ? injuryL : injuryR);
    // Layer 1 stays on until `blinkTime` has passed in `Update`, independent of when the injury
    // animation ends.
    _anim->setLayerWeight(1, 100.0f);
    _injured = true;
}

void PlayerLife::EndInjuryCutShort() {
    if (!_injured || _dying || _anim == nullptr) {
        return;
    }
    const int shown = _anim->getInteger(State);
    // Still showing the injury, so its end event is yet to come and will do the work.
    if (shown == injuryR || shown == injuryL) {
        return;
    }
    // Another writer replaced the injury animation (a dialogue holds her idle), so its end
    // event will not come: give her movement back here, and leave the animation to that writer.
    _injured = false;
    if (PlayerMovement* movement = script.get()) {
        movement->setEnabled(true);
    }
}

// The normal end of an injury that `InjuryAnimation` began. It clears `_injured` first, so
// `EndInjuryCutShort` does not act on the same injury again.
void PlayerLife::InjuryAnim() {
    PlayerMovement* movement = script.get();
    _injured = false;
    if (movement == nullptr) {
        return;
    }
    // Not while dying: the movement comes back with the restart.
    if (!_dying) {
        movement->setEnabled(true);
    }
    if (_anim != nullptr) {
        // Replaces the injury value with the movement's own current one, or the animator would
        // keep holding the injury.
        _anim->setInteger(State, movement->state);
    }
}

void PlayerLife::DeathSound() {
    if (dw::AudioSource* s = deathSound.get()) {
        s->Play();
    }
}

void PlayerLife::Update() {
    const dw::Input& in = dw::input();
    if (in.getKeyDown("r")) {
        RestartLevel();
    }
    if (in.getKeyDown("escape")) {
        SaveAndQuit();
    }
    // A start time of 0 means no blink is running.
    if (_startTime != 0.0f && now() - _startTime > blinkTime) {
        if (_anim != nullptr) {
            _anim->setLayerWeight(1, 0.0f);
        }
        _startTime = 0.0f;
    }
    EndInjuryCutShort();
}

// The save has to come before the engine is told to quit.
void PlayerLife::SaveAndQuit() {
    if (SpiritChecki* spirit = _spiritChecki.get()) {
        spirit->ShowChecki(true);
    }
    dropDarknessMusic();
    SaveOnLeaving();
    dw::engine().quit();
}

// Chooses where a saved game continues: where she stands if there is ground within 10 units below
// her, otherwise the last checkpoint. Leaving in mid-jump or while dying therefore resumes at the
// checkpoint. Without a movement or a collider the ground cannot be tested, and her present
// position is used.
dw::Vec2 PlayerLife::ResumePoint() const {
    const dw::Vec2 here = transform().position().xy();
    const PlayerMovement* movement = script.get();
    const auto* box = getComponent<dw::BoxCollider2D>();
    if (_dying) {
        return Score::checkpointPosition;
    }
    if (movement == nullptr || box == nullptr) {
        return here;
    }
    return GroundChecks::boxBelow(*box, kStandDistance, movement->jumpableGround)
               ? here
               : Score::checkpointPosition;
}

void PlayerLife::SaveOnLeaving() {
    transform().detach();
    // `SaveData` takes no arguments, so the shared values are filled in before it is called.
    Score::NewPlayer = false;
    Score::CurrentLevel = dw::engine().scenes().active().buildIndex();
    Score::location = ResumePoint();
    Score::Hearts = Heartamount;
    if (ManageData* data = manageData.get()) {
        data->SaveData();
    }
}

void PlayerLife::RestartLevel() {
    transform().detach();
    Heartamount = 3;
    Score::Hearts = 3;
    if (dw::engine().scenes().active().name() != "Level 7") {
        ShowHeart(heart1, true);
        ShowHeart(Heart2, true);
        ShowHeart(Heart3, true);
    }
    if (ManageData* data = manageData.get()) {
        data->SaveData();
        data->LoadData();
    }
    Score::location = Score::checkpointPosition;
    // A chapter visit's saves keep the game's level: the lever is the visited scene's.
    const int level =
        Chapters::Visiting() ? dw::engine().scenes().active().buildIndex() : Score::CurrentLevel;
    if (level == 3 && Score::Levers.contains("lever 1")) {
        // Switched on, it stays on: the keyboard can no longer throw it back.
        if (Lever* lever = lever1.get()) {
            lever->OneWayed = true;
        }
    }
    if (_anim != nullptr) {
        // The deaths are triggers: reset as what they are, or the animator refuses them.
        _anim->resetTrigger("left death");
        _anim->resetTrigger("right death");
        _anim->setBool(Dead, false);
    }
    _dying = false;
    _injured = false;
    if (PlayerMovement* movement = script.get()) {
        movement->setEnabled(true);
    }
    dw::Vec3 at(Score::location.x, Score::location.y + 20.0f, 0.0f);
    transform().setPosition(at);
    if (auto* body = getComponent<dw::Rigidbody2D>()) {
        body->setPosition(at.xy());
        body->setVelocity({0.0f, 0.0f});
    }
}
