#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace phys {

using dw::BodyType;
using dw::Object;
using dw::Vec2;

/// Writes every report its object gets into a shared log: "<own> <what> <other>".
class Recorder : public dw::Component {
public:
    std::vector<std::string>* log = nullptr;

    void OnTriggerEnter(Object& other) override { note("enter", other); }
    void OnTriggerExit(Object& other) override { note("exit", other); }
    void OnCollisionEnter(Object& other) override { note("hit", other); }

private:
    void note(const char* what, Object& other) {
        log->push_back(object().name() + " " + what + " " + other.name() +
                       (other.pendingDestroy() ? " (going)" : ""));
    }
};

/// An empty scene with default physics (gravity 981 units/s² down), and helpers that build
/// bodies and colliders in world units.
class PhysicsFixture : public ::testing::Test {
protected:
    explicit PhysicsFixture(dw::PhysicsSettings settings = {})
        : physics(engine.addSystem(std::make_unique<dw::Physics>(std::move(settings)))),
          scene(engine.scenes().createEmpty("Physics test")) {}

    Object& object(const std::string& name, Vec2 at, Object* parent = nullptr) {
        Object& o = scene.createObject(name, parent);
        o.transform().setPosition({at.x, at.y, 0.0f});
        return o;
    }

    dw::BoxCollider2D& box(Object& o, Vec2 size, bool trigger = false) {
        auto& c = o.addComponent<dw::BoxCollider2D>();
        c.setSize(size);
        c.setTrigger(trigger);
        return c;
    }

    dw::Rigidbody2D& body(Object& o, BodyType type = BodyType::Dynamic) {
        auto& rb = o.addComponent<dw::Rigidbody2D>();
        rb.setBodyType(type);
        return rb;
    }

    Recorder& recorder(Object& o) {
        auto& r = o.addComponent<Recorder>();
        r.log = &log;
        return r;
    }

    /// A trigger box without a body of its own.
    Object& area(const std::string& name, Vec2 at, Vec2 size) {
        Object& o = object(name, at);
        box(o, size, true);
        return o;
    }

    /// A static floor whose top is at y = 0, 2000 units wide.
    Object& floor(const std::string& name = "floor") {
        Object& o = object(name, {0.0f, -50.0f});
        box(o, {2000.0f, 100.0f});
        return o;
    }

    /// A dynamic box (the heroine's size by default) with its centre at `at`.
    Object& crate(const std::string& name, Vec2 at, Vec2 size = {100.0f, 180.0f}) {
        Object& o = object(name, at);
        body(o);
        box(o, size);
        return o;
    }

    void frames(int n) { engine.run(static_cast<std::uint64_t>(n)); }

    dw::Engine engine;
    dw::Physics& physics;
    dw::Scene& scene;
    std::vector<std::string> log;
};

} // namespace phys
