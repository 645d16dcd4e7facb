#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

/// Writes every entry point it gets into a shared log as "<object>.<entry>".
class Recorder : public dw::Component {
public:
    explicit Recorder(std::vector<std::string>* log = nullptr, std::string label = "")
        : label_(std::move(label)), log_(log) {}

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }

private:
    void note(const char* what) {
        if (log_ != nullptr) {
            log_->push_back((label_.empty() ? object().name() : label_) + "." + what);
        }
    }
    std::string label_;
    std::vector<std::string>* log_;
};

/// An engine with an empty scene "Test"; `log` collects what Recorders see.
class CoreFixture : public ::testing::Test {
protected:
    CoreFixture() : scene(&engine.scenes().createEmpty("Test")) {}

    dw::Object& make(const std::string& name, dw::Object* parent = nullptr) {
        return scene->createObject(name, parent);
    }
    Recorder& record(dw::Object& o, const std::string& label = "") {
        return o.addComponent<Recorder>(&log, label);
    }
    /// The log since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    // Before the engine: its teardown still reports OnDisable and OnDestroy here.
    std::vector<std::string> log;
    dw::Engine engine;
    dw::Scene* scene;
};

using Log = std::vector<std::string>;
