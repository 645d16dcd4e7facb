#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Writes down the calls UI bindings make, as "Name" or "Name(argument)".
class Probe : public dw::Component {
public:
    std::vector<std::string> calls;

    void Hit() { calls.push_back("Hit"); }
    void Count(int n) { calls.push_back("Count(" + std::to_string(n) + ")"); }
    void Scale(float f) { calls.push_back("Scale(" + std::to_string(f).substr(0, 4) + ")"); }
    void Say(const std::string& s) { calls.push_back("Say(" + s + ")"); }

    static void reflect(dw::TypeBuilder<Probe>& t) {
        t.op("Hit", &Probe::Hit)
            .op("Count", &Probe::Count)
            .op("Scale", &Probe::Scale)
            .op("Say", &Probe::Say);
    }
};

/// An engine with scripted input and the UI system on a 1920 x 1080 screen.
class UiFixture : public ::testing::Test {
protected:
    UiFixture()
        : input(engine.addSystem(std::make_unique<dw::Input>())),
          ui(engine.addSystem(std::make_unique<dw::UiSystem>(engine))) {
        dw::registerUiTypes(engine.types());
        engine.types().add<Probe>("Probe");
        scene = &engine.scenes().createEmpty("UI test");
    }

    /// Plays an input script (docs/input.md) from the next frame on.
    void play(const std::string& script) { input.setSource(dw::ScriptedSource::fromText(script)); }

    /// A button with an Image of `size` centred at `at`, canvas units.
    dw::Button& button(const std::string& name, dw::Vec2 at, dw::Vec2 size = {200, 100},
                       dw::Object* parent = nullptr) {
        dw::Object& o = scene->createObject(name, parent);
        o.transform().setPosition(dw::Vec3(at));
        o.addComponent<dw::Image>().size = size;
        return o.addComponent<dw::Button>();
    }

    /// Binds `list` to call `operation` on the probe.
    static void bind(std::vector<dw::UiBinding>& list, Probe& probe, const std::string& operation,
                     dw::OpArgument argument = {}) {
        list.push_back({probe.object().ref(), "", operation, std::move(argument)});
    }

    dw::Scene& load(const std::string& objects) {
        text = R"({"objects": )" + objects + "}";
        engine.scenes().setSceneList({{"S", "Scenes/S.scene.json"}});
        engine.scenes().setBuilder([this](dw::Scene& s, const dw::SceneInfo& info) {
            loader.buildFromText(s, text, info.path);
        });
        scene = &engine.scenes().loadNow(0);
        return *scene;
    }

    /// What loading `objects` fails with, or "(no error)".
    std::string loadError(const std::string& objects) {
        try {
            load(objects);
        } catch (const dw::DataError& e) {
            return e.what();
        }
        return "(no error)";
    }

    dw::Engine engine;
    dw::Input& input;
    dw::UiSystem& ui;
    dw::Scene* scene = nullptr;
    dw::SceneLoader loader{engine, DW_TEST_FIXTURES};
    std::string text;
};
