#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

/// An engine with an Input fed by a script, stepped frame by frame.
class InputFixture : public ::testing::Test {
protected:
    InputFixture() : input(engine.addSystem(std::make_unique<dw::Input>())) {
        engine.scenes().createEmpty("Input test");
    }

    void play(const std::string& script) { input.setSource(dw::ScriptedSource::fromText(script)); }

    /// Steps `n` frames and records `probe()` after each one's input phase.
    std::vector<std::string> record(int n, const std::function<std::string()>& probe) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            engine.step();
            out.push_back(probe());
        }
        return out;
    }

    dw::Engine engine;
    dw::Input& input;
};
