#pragma once

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"

#include <cstdint>

class Attack;
class Lever;
class ManageData;
class PlayerMovement;
class SpiritChecki;

/// The heroine's hearts. A "Death" contact costs one (injury animation and blink), the last one
/// or an "InstantDeath" contact plays a death animation whose end calls `RestartLevel`: she is
/// put 20 units above the restart point with three hearts, the scene as it is. Also the keys
/// "r" (restart) and "escape" (save and quit).
///
/// A scene without "lever 1" leaves `lever1` empty and the restart has no lever to lock; a
/// heroine without her attack child (the second movement pair) is only hurt by a "web sprite".
class PlayerLife : public dw::Component {
public:
    dw::ComponentRef<dw::Image> Heart3;
    dw::ComponentRef<dw::Image> Heart2;
    dw::ComponentRef<dw::Image> heart1;
    /// Animator "state" values of the injury facing right and left.
    std::int32_t injuryR = 11;
    std::int32_t injuryL = 12;
    /// Seconds the blink lasts after an injury.
    float blinkTime = 2.0f;
    /// The lever a restart in "Level 3" locks once it is switched on.
    dw::ComponentRef<Lever> lever1;
    dw::ComponentRef<PlayerMovement> script;
    dw::ComponentRef<ManageData> manageData;
    dw::ComponentRef<dw::AudioSource> deathSound;
    dw::ComponentRef<dw::AudioSource> injurySound;
    /// The running heart count.
    std::int32_t Heartamount = 3;

    static constexpr int State = dw::Animator::stringToHash("state");
    /// Animator bool: on from a death to its restart.
    static constexpr int Dead = dw::Animator::stringToHash("dead");

    void Start() override;
    void Update() override;
    void OnCollisionEnter(dw::Object& other) override;
    /// Spiders, the boss and falling rocks are trigger areas: they hurt as a solid does.
    void OnTriggerEnter(dw::Object& other) override;

    /// Back to the restart point with three hearts, without reloading the scene.
    void RestartLevel();
    /// The end of the injury animation: movement back on.
    void InjuryAnim();
    /// Played by the death animations.
    void DeathSound();

    /// Between a death and the restart that ends it.
    bool dying() const { return _dying; }
    /// Where a save taken now puts her back: where she stands, or the restart point while she
    /// is dying or off the ground (a pit under her would take her again at every restart).
    dw::Vec2 ResumePoint() const;
    /// Detaches her, records her level, resume point and hearts, and saves: leaving the game.
    void SaveOnLeaving();
    /// The quit key: the spirit shows where she stands, the game saves and ends.
    void SaveAndQuit();

    static void reflect(dw::TypeBuilder<PlayerLife>& t);

private:
    void Die(std::int32_t ha);
    void InstaDie();
    void InjuryAnimation();
    void EndInjuryCutShort();
    void ShowHeart(const dw::ComponentRef<dw::Image>& heart, bool on) const;

    dw::Animator* _anim = nullptr;
    dw::ComponentRef<Attack> _attack;
    float _startTime = 0.0f;
    dw::ComponentRef<SpiritChecki> _spiritChecki;
    bool _dying = false;
    /// From an injury animation's start until movement is given back.
    bool _injured = false;
    /// Her body and her soles are two colliders: the same thing met by both in one frame is
    /// one contact, not two.
    dw::ObjectRef _lastContact;
    std::uint64_t _lastContactFrame = 0;
};
