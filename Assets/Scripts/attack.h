#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class AudioSource;
class CircleCollider2D;
class SpriteRenderer;
} // namespace dw

class BossSidekick;
class EmmaMovement;
class EnemyMovement;
class NestSpider;
class SpiderFall;

/// The heroine's attack, on a child of hers: "x" or a double tap starts it, its animation
/// switches five hit circles on one after another, and what a circle touches decides the hit by
/// its name: spiders fall, webs are destroyed and recorded, the boss loses one of five health
/// parts and falls at the fifth.
class Attack : public dw::Component {
public:
    dw::ComponentRef<dw::CircleCollider2D> circleCollider1, circleCollider2, circleCollider3,
        circleCollider4, circleCollider5;
    /// A sixth circle this component only ever switches off.
    dw::ComponentRef<dw::CircleCollider2D> buggyCollider;
    /// The boss's health parts, removed one per swing in this order.
    dw::ObjectRef healthPart1, healthPart2, healthPart3, healthPart4, healthPart5;
    dw::ComponentRef<dw::AudioSource> callSound;
    dw::ComponentRef<dw::AudioSource> hiss1, hiss2, hiss3;
    dw::ComponentRef<dw::AudioSource> webSound;
    dw::ComponentRef<dw::AudioSource> emmaHiss;
    /// The swing's picture, shown while the attack runs.
    dw::ComponentRef<dw::SpriteRenderer> spriteRenderer;
    /// Holds the bool "attacking".
    dw::ComponentRef<dw::Animator> anim;

    static constexpr int Attacking = dw::Animator::stringToHash("attacking");

    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;

    /// Removes a web's body ("web sprite") and records the web when it has an identifier. Uses
    /// nothing of this Attack, so any serves.
    void DestroyWeb(dw::Object& webSprite);
    void CooldownReset();
    /// The attack animation's end.
    void JustAnotherAnimationEvent();
    void CircleCollider1();
    void CircleCollider2();
    void CircleCollider3();
    void CircleCollider4();
    void CircleCollider5();

    bool cooledDown() const { return _cooledDown; }

    static void reflect(dw::TypeBuilder<Attack>& t);

private:
    void checkData() const;
    bool attacking() const;
    void AttackStart();
    void HissAtRandom();
    void KnockDown(SpiderFall* fall);
    void BossHit(dw::Object& boss);
    void SwitchCircles(dw::ComponentRef<dw::CircleCollider2D>* off,
                       dw::ComponentRef<dw::CircleCollider2D>* on);
    void AllCirclesOff();

    dw::ComponentRef<EnemyMovement> _enemyMovement;
    dw::ComponentRef<NestSpider> _nestSpider;
    dw::ComponentRef<SpiderFall> _spiderFall;
    dw::ComponentRef<EmmaMovement> _emmaMovement;
    dw::ComponentRef<BossSidekick> _bossSidekick;
    float _firstTapTime2 = 0.0f;
    float _firstTapTime = 0.0f;
    float _firstTapTime3 = 0.0f;
    bool _cooledDown = true;
    /// This swing has already taken a health part: each circle is a new contact, and one swing
    /// takes one part.
    bool _bossHitThisSwing = false;
};
