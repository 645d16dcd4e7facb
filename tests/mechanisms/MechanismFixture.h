/*
 * Assembles an engine by hand for the mechanism tests: systems and types first, then an empty
 * scene that the `add` helpers fill. Nothing moves by itself: a test scripts input with `keys` and
 * advances time with `engine.run`. The `Score` record and the persistent data path are shared by
 * the whole process, so both are set up before a test and reset after it. Process id and test name
 * in the folder's name keep test processes that run side by side out of each other's files.
 */
#pragma once

#include "Data/Score.h"
#include "GameTypes.h"
#include "LeverButton.h"
#include "ManageData.h"
#include "lever.h"

#include "engine/Modules.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

/// A headless engine on the game's types and physics settings, with scripted keys, simulated
/// sound and an empty data folder of its own; the record starts fresh.
class MechanismFixture : public ::testing::Test {
protected:
    explicit MechanismFixture(const std::string& sceneName = "Level 4", int buildIndex = 6)
        : input(engine.addSystem(std::make_unique<dw::Input>())),
          physics(engine.addSystem(
              std::make_unique<dw::Physics>(dw::PhysicsSettings::load(dw::defaultAssetRoot())))) {
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("dewfall-mech-" + std::to_string(::getpid()) + "-" + info->name());
        // A run that ended early may have left a folder of this name, and its save file would be
        // read as this test's own.
        std::filesystem::remove_all(folder);
        dw::setPersistentDataPath(folder);
        DefaultNamespace::Score::Reset();
        scene = &engine.scenes().createEmpty(sceneName, buildIndex);
    }
    ~MechanismFixture() override {
        std::filesystem::remove_all(folder);
        dw::setPersistentDataPath({});
        DefaultNamespace::Score::Reset();
    }

    /// Plays `script`, whose frames count from the next frame on ("0 down c").
    void keys(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        const auto base = engine.time().frameCount();
        for (std::string line; std::getline(in, line);) {
            // Shifts the number before the first space and keeps the rest, space included: at
            // frame count 30, "2 up c" becomes "32 up c". A line that does not start with a number
            // makes `std::stoull` throw.
            const auto space = line.find(' ');
            out << base + std::stoull(line.substr(0, space)) << line.substr(space) << "\n";
        }
        // The new source takes the place of the old one, so run all the frames a script needs
        // before calling this again.
        input.setSource(dw::ScriptedSource::fromText(out.str()));
    }

    dw::Object& add(const std::string& name, dw::Vec2 at, dw::Object* parent = nullptr) {
        dw::Object& o = scene->createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }

    /// A box the size of the heroine, tagged "Player", falling with gravity unless `kinematic`.
    dw::Object& addPlayer(dw::Vec2 at, bool kinematic = false) {
        dw::Object& p = add("Yuri", at);
        p.setTag("Player");
        p.setLayer(dw::Physics::layerIndex("Player"));
        auto& body = p.addComponent<dw::Rigidbody2D>();
        body.constraints = dw::kFreezeRotation;
        body.setCanSleep(false);
        // A kinematic heroine does not fall and stays where a test puts her, which lets the lever
        // and door tests place her without a floor.
        if (kinematic) {
            body.setBodyType(dw::BodyType::Kinematic);
        } else {
            body.setGravityScale(3.0f);
        }
        p.addComponent<dw::BoxCollider2D>().setSize({90.0f, 175.0f});
        p.addComponent<dw::SpriteRenderer>();
        return p;
    }

    dw::Object& addTrigger(const std::string& name, dw::Vec2 at, dw::Vec2 size) {
        dw::Object& o = add(name, at);
        auto& box = o.addComponent<dw::BoxCollider2D>();
        box.setSize(size);
        box.setTrigger(true);
        return o;
    }

    /// A lever whose trigger area is 200 units wide, with its sound, saving through its own
    /// ManageData.
    Lever& addLever(const std::string& name, dw::Vec2 at) {
        // The area reaches 100 units to each side of `at`.
        dw::Object& o = addTrigger(name, at, {200.0f, 200.0f});
        auto& sprite = o.addComponent<dw::SpriteRenderer>();
        o.addComponent<ManageData>();
        auto& sound = o.addComponent<dw::AudioSource>();
        sound.setClip(&dw::AudioClips::get("sfx/lever.wav"));
        auto& lever = o.addComponent<Lever>();
        // These links have to be set before the first frame runs.
        lever.self = o.ref();
        lever.lever = &sprite;
        lever.leverSound = &sound;
        return lever;
    }

    LeverButton& addLeverButton() {
        dw::Object& o = add("Lever Button", {0.0f, 0.0f});
        o.setTag("Lever button");
        // Starts switched off, so a test that finds it interactable knows that a lever nearby
        // caused it.
        o.addComponent<dw::Button>().setInteractable(false);
        return o.addComponent<LeverButton>();
    }

    // Gives an empty string when nothing has been saved yet.
    std::string savedFile() const {
        std::ifstream in(folder / "SaveData.json");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Must stay above `input` and `physics`: members are initialised in the order of their
    // declaration, and both references are bound to systems added to this engine.
    dw::Engine engine;
    dw::Input& input;
    dw::Physics& physics;
    dw::Scene* scene = nullptr;
    std::filesystem::path folder;
};
