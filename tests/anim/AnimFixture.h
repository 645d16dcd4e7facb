#pragma once

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Records the calls that clip events make on its object.
class Recorder : public dw::Component {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    static void reflect(dw::TypeBuilder<Recorder>& t) {
        t.op("Hit", &Recorder::Hit).op("Count", &Recorder::Count);
    }
};

// An engine with the animation system and one object carrying a sprite renderer, a recorder
// and an animator playing a controller given as JSON text.
class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        engine.types().add<Recorder>("Recorder");
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        scene = &engine.scenes().createEmpty("Test");
    }

    dw::Animator& make(const std::string& json) {
        controllers.push_back(dw::AnimationLibrary::parse(json, "Animations/Test.json"));
        dw::Object& o = scene->createObject("thing");
        renderer = &o.addComponent<dw::SpriteRenderer>();
        recorder = static_cast<Recorder*>(&o.addComponent("Recorder"));
        dw::Animator& a = o.addComponent<dw::Animator>();
        a.controller = controllers.back().get();
        return a;
    }

    dw::Engine engine;
    dw::Scene* scene = nullptr;
    dw::SpriteRenderer* renderer = nullptr;
    Recorder* recorder = nullptr;
    std::vector<std::unique_ptr<dw::AnimatorController>> controllers;
};
