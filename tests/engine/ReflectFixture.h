#pragma once

#include "CoreFixture.h"

#include "engine/data/SceneLoader.h"
#include "engine/reflect/TypeRegistry.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

/// A plain record inside a component field.
struct Gear {
    int teeth = 0;
    float size = 0.0f;
    static void reflect(dw::RecordBuilder<Gear>& r) {
        r.field("teeth", &Gear::teeth).field("size", &Gear::size);
    }
};

/// A component with a field of every common kind and operations of every argument kind.
class Machine : public dw::Component {
public:
    int speed = 1;
    float weight = 0.0f;
    bool on = false;
    std::string label;
    dw::Vec3 spot;
    std::vector<int> steps;
    dw::ObjectRef target;
    dw::ComponentRef<Machine> partner;
    Gear gear;

    bool targetSetAtAwake = false;
    std::vector<std::string> calls;

    void Awake() override { targetSetAtAwake = target.exists(); }
    void checkData() const {
        if (speed < 0) {
            throw std::invalid_argument("speed must be 0 or more");
        }
    }

    void Stop() { calls.push_back("Stop"); }
    void SetSpeed(int s) {
        speed = s;
        calls.push_back("SetSpeed");
    }
    void Weigh(float w) {
        weight = w;
        calls.push_back("Weigh");
    }
    void Name(const std::string& l) {
        label = l;
        calls.push_back("Name");
    }

    static void reflect(dw::TypeBuilder<Machine>& t) {
        t.field("speed", &Machine::speed)
            .field("weight", &Machine::weight)
            .field("on", &Machine::on)
            .field("label", &Machine::label)
            .field("spot", &Machine::spot)
            .field("steps", &Machine::steps)
            .field("target", &Machine::target)
            .field("partner", &Machine::partner)
            .field("gear", &Machine::gear)
            .check(&Machine::checkData)
            .op("Stop", &Machine::Stop)
            .op("SetSpeed", &Machine::SetSpeed)
            .op("Weigh", &Machine::Weigh)
            .op("Name", &Machine::Name);
    }
};

/// An engine that knows Machine, with a scene loader over the test fixtures.
class ReflectFixture : public CoreFixture {
protected:
    ReflectFixture() : loader(engine, DW_TEST_FIXTURES) { engine.types().add<Machine>("Machine"); }

    /// Builds `text` into the active scene as the file "test.scene.json".
    void build(const std::string& text) { loader.buildFromText(*scene, text, "test.scene.json"); }
    /// The message of the DataError that building `text` throws, or "" when it builds.
    std::string errorOf(const std::string& text) {
        try {
            build(text);
        } catch (const dw::DataError& e) {
            return e.what();
        }
        return "";
    }
    Machine& machine(const std::string& path) {
        dw::Object* o = scene->findPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<Machine>();
    }

    dw::SceneLoader loader;
};
