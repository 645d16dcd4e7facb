#pragma once

#include "Data/Score.h"
#include "DialogManager.h"
#include "GameTypes.h"
#include "JoystickBehaviour.h"
#include "JumpButton.h"
#include "MobileControls.h"
#include "MobileControlsNew.h"
#include "PlayerMovement.h"
#include "PlayerMovementNew.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A touch line of an input script: `finger` in `phase` at (x, y) in `frame`.
inline std::string touch(int frame, int finger, const char* phase, float x, float y) {
    return std::to_string(frame) + " touch " + std::to_string(finger) + " " + phase + " " +
           std::to_string(x) + " " + std::to_string(y) + "\n";
}

/// Runs a callback in its frame step; placed after the movement on the heroine, it sees what the
/// movement left in that frame.
class Probe : public dw::Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) {
            onUpdate();
        }
    }
    static void reflect(dw::TypeBuilder<Probe>&) {}
};

/// The heroine's tuning, as her prefab has it.
struct Tuning {
    float movespeed = 500.0f;
    float gravityScale = 3.0f;
    dw::Vec2 collider{90.0f, 175.0f};
    /// Her sides slip, so she never clings to a wall she runs into.
    float bodyFriction = 0.0f;
    /// A narrower box at the bottom of her collider carries the grip on the ground; it sits on
    /// "Ignore Raycast" so the ground ray from her centre passes it.
    dw::Vec2 soles{80.0f, 20.0f};
    float solesFriction = 2.0f;
};

/// An engine with input from a script, physics, animation and simulated audio, a long floor whose
/// top is at y = 0, and, on request, the heroine with either control pair, her camera, her
/// sounds and the touch controls.
class PlayerWorld {
public:
    enum class Pair { Keyboard, New };

    PlayerWorld()
        : input(engine.addSystem(std::make_unique<dw::Input>())),
          physics(engine.addSystem(
              std::make_unique<dw::Physics>(dw::PhysicsSettings::load(dw::defaultAssetRoot())))) {
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        engine.types().add<Probe>("Probe");
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        scene = &engine.scenes().createEmpty("Level 1", 3);
        DefaultNamespace::Score::LookingL = false;
        DefaultNamespace::Score::LookingR = true;
        DefaultNamespace::Score::IsMoving = false;
        DefaultNamespace::Score::TouchesInUse.clear();
        floor = &addBlock("floor", {0.0f, -50.0f}, {20000.0f, 100.0f});
    }
    ~PlayerWorld() = default;
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    dw::Object& addBlock(const std::string& name, dw::Vec2 center, dw::Vec2 size) {
        dw::Object& o = scene->createObject(name);
        o.transform().setPosition(center);
        o.setLayer(dw::Physics::layerIndex("Ground"));
        o.addComponent<dw::BoxCollider2D>().setSize(size);
        return o;
    }

    /// The scene's dialogue manager; only its flag matters here, so its own frame step (taps and
    /// keys that advance the lines) stays off.
    DialogManager& addDialogManager() {
        dw::Object& o = scene->createObject("dialog area");
        auto& m = static_cast<DialogManager&>(o.addComponent("DialogManager"));
        m.setEnabled(false);
        return m;
    }

    dw::AudioSource& addSound(const std::string& name, const std::string& clip) {
        dw::Object& o = scene->createObject(name);
        auto& s = static_cast<dw::AudioSource&>(o.addComponent("AudioSource"));
        s.setClip(&dw::AudioClips::get(clip));
        return s;
    }

    /// The heroine standing on the floor at x, her feet at y = 0 (or `feet`).
    dw::Object& addYuri(Pair pair, float x = 0.0f, float feet = 0.0f) {
        touchControls();
        dw::Object& camObject = scene->createObject("camera");
        camera = static_cast<dw::FollowCamera*>(&camObject.addComponent("FollowCamera"));

        yuri = &scene->createObject("Yuri");
        yuri->setTag("Player");
        yuri->setLayer(dw::Physics::layerIndex("Player"));
        yuri->transform().setPosition({x, feet + tuning.collider.y / 2.0f});
        body = &yuri->addComponent<dw::Rigidbody2D>();
        body->setGravityScale(tuning.gravityScale);
        body->setCanSleep(false);
        body->constraints = dw::kFreezeRotation;
        auto& box = yuri->addComponent<dw::BoxCollider2D>();
        box.setSize(tuning.collider);
        box.setFriction(tuning.bodyFriction);
        dw::Object& solesObject = scene->createObject("soles", yuri);
        solesObject.setLayer(dw::kIgnoreRaycastLayer);
        solesObject.transform().setLocalPosition(
            {0.0f, (tuning.soles.y - tuning.collider.y) / 2.0f});
        auto& soles = solesObject.addComponent<dw::BoxCollider2D>();
        soles.setSize(tuning.soles);
        soles.setFriction(tuning.solesFriction);
        yuri->addComponent("SpriteRenderer");
        anim = static_cast<dw::Animator*>(&yuri->addComponent("Animator"));
        anim->controller = &dw::AnimationLibrary::get("Yuri");
        duck = &scene->createObject("duck", yuri);
        duck->transform().setLocalPosition({0.0f, -250.0f});
        camera->setFollow(yuri);

        footsteps[0] = &addSound("footstep 1", "sfx/footstep1.wav");
        footsteps[1] = &addSound("footstep 2", "sfx/footstep2.wav");
        footsteps[2] = &addSound("footstep 3", "sfx/footstep3.wav");
        jumps[0] = &addSound("jump 1", "sfx/jump1.wav");
        jumps[1] = &addSound("jump 2", "sfx/jump2.wav");
        land = &addSound("land", "sfx/land.wav");

        const dw::LayerMask ground = dw::Physics::layerMask({"Ground"});
        if (pair == Pair::Keyboard) {
            mobile = static_cast<MobileControls*>(&yuri->addComponent("MobileControls"));
            mobile->jumpableGround = ground;
            mobile->camera = camera;
            mobile->duck = duck->ref();
            mobile->joystickBehaviour = joystick;
            mobile->jumpButton = jumpButton;
            movement = static_cast<PlayerMovement*>(&yuri->addComponent("PlayerMovement"));
            movement->jumpableGround = ground;
            movement->movespeed = tuning.movespeed;
            movement->camera = camera;
            movement->duck = duck->ref();
            movement->footstepSnd1 = footsteps[0];
            movement->footstepSnd2 = footsteps[1];
            movement->footstepSnd3 = footsteps[2];
            movement->jumpSnd = jumps[0];
            movement->jumpSnd2 = jumps[1];
            movement->landSnd = land;
            joystick->playerMovement = movement;
        } else {
            mobileNew = static_cast<MobileControlsNew*>(&yuri->addComponent("MobileControlsNew"));
            mobileNew->joystickBehaviour = joystick;
            mobileNew->jumpButton = jumpButton;
            movementNew = static_cast<PlayerMovementNew*>(&yuri->addComponent("PlayerMovementNew"));
            movementNew->jumpableGround = ground;
            movementNew->movespeed = static_cast<std::int32_t>(tuning.movespeed);
            movementNew->camera = camera;
            movementNew->duck = duck->ref();
            movementNew->footstepSnd1 = footsteps[0];
            movementNew->footstepSnd2 = footsteps[1];
            movementNew->footstepSnd3 = footsteps[2];
            movementNew->jumpSnd = jumps[0];
            movementNew->jumpSnd2 = jumps[1];
            movementNew->landSnd = land;
            movementNew->joystickBehaviour = joystick;
            movementNew->jumpButton = jumpButton;
        }
        // Her animations call her life's operations (the injury's end, the deaths' sound and
        // restart); the animator wants someone to answer them.
        yuri->addComponent("PlayerLife");
        probe = static_cast<Probe*>(&yuri->addComponent("Probe"));
        return *yuri;
    }

    /// What the movement left in one frame, before physics moved her.
    struct Sample {
        std::uint64_t frame = 0;
        double time = 0.0;
        dw::Vec2 velocity;
        /// The ground ray reached something this frame.
        bool grounded = false;
    };
    /// Steps `frames` frames and samples each one after the movement's frame step.
    std::vector<Sample> record(int frames) {
        std::vector<Sample> out;
        probe->onUpdate = [&] {
            out.push_back(
                {engine.time().frameCount(), engine.time().time(), body->velocity(),
                 dw::Physics::raycast(body->position(), {0.0f, -1.0f}, 100.1f).has_value()});
        };
        run(frames);
        probe->onUpdate = nullptr;
        return out;
    }

    void play(const std::string& script) {
        input.setSource(dw::ScriptedSource::fromText(script, "test script"));
    }
    void run(int frames) { engine.run(static_cast<std::uint64_t>(frames)); }

    int animState() const { return anim->getInteger(PlayerMovement::State); }
    dw::Vec2 velocity() const { return body->velocity(); }
    /// Height of her feet above the floor's top.
    float feet() const { return body->position().y - tuning.collider.y / 2.0f; }
    int jumpSoundsPlaying() const { return jumps[0]->isPlaying() + jumps[1]->isPlaying(); }

    Tuning tuning;
    dw::Engine engine;
    dw::Input& input;
    dw::Physics& physics;
    dw::Scene* scene = nullptr;
    dw::Object* floor = nullptr;
    dw::Object* yuri = nullptr;
    dw::Object* duck = nullptr;
    dw::Rigidbody2D* body = nullptr;
    dw::Animator* anim = nullptr;
    dw::FollowCamera* camera = nullptr;
    PlayerMovement* movement = nullptr;
    MobileControls* mobile = nullptr;
    PlayerMovementNew* movementNew = nullptr;
    MobileControlsNew* mobileNew = nullptr;
    Probe* probe = nullptr;
    dw::AudioSource* footsteps[3] = {};
    dw::AudioSource* jumps[2] = {};
    dw::AudioSource* land = nullptr;

    dw::Object* confines = nullptr;
    dw::Object* knob = nullptr;
    dw::Object* lookAhead = nullptr;
    JoystickBehaviour* joystick = nullptr;
    JumpButton* jumpButton = nullptr;

private:
    void touchControls() {
        confines = &scene->createObject("confines");
        confines->transform().setPosition({200.0f, 200.0f});
        knob = &scene->createObject("knob");
        knob->transform().setPosition({200.0f, 200.0f});
        lookAhead = &scene->createObject("look-ahead");
        joystick = static_cast<JoystickBehaviour*>(&knob->addComponent("JoystickBehaviour"));
        joystick->speed = 2000.0f;
        joystick->confines = confines->ref();
        joystick->lookAheadTransform = lookAhead->ref();
        dw::Object& button = scene->createObject("jump button");
        jumpButton = static_cast<JumpButton*>(&button.addComponent("JumpButton"));
    }
};
