#pragma once

#include "Data/Score.h"
#include "GameErrors.h"
#include "GameTypes.h"

#include "engine/Modules.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/TiledMap.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedSource.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/UiSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace levels {

/// The game's own data folder.
inline std::filesystem::path assetRoot() {
    return DW_SOURCE_ASSETS;
}

/// Files under the asset root's `folder` that end in `suffix`, as asset paths, sorted.
inline std::vector<std::string> assetFiles(const std::string& folder, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(assetRoot() / folder)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(folder + "/" + name);
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// An empty folder of this test process's own under the temporary folder, for a run's saves.
inline std::filesystem::path freshFolder(const std::string& name) {
    auto p = std::filesystem::temp_directory_path() /
             ("dewfall-levels-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(p);
    std::filesystem::create_directories(p);
    return p;
}

inline dw::Json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return dw::Json::parse(in);
}

/// How many of the drops in a save file's "Collectibles" belong to `level` (ids level * 1000 + n).
inline int savedDropsOfLevel(const dw::Json& saved, int level) {
    int drops = 0;
    for (const auto& id : saved.at("Collectibles")) {
        drops += id.get<int>() / 1000 == level ? 1 : 0;
    }
    return drops;
}

/// One line of a walk's trace: the frame, where she is and what she stands on.
inline std::string traceLine(std::uint64_t frame, const dw::Object& yuri) {
    const dw::Vec3 p = yuri.transform().position();
    const dw::Object* parent = yuri.parent();
    return std::to_string(frame) + ": " + std::to_string(static_cast<int>(p.x)) + " " +
           std::to_string(static_cast<int>(p.y)) +
           (parent ? " on " + parent->name() : std::string()) + "\n";
}

/// A headless engine on the game's data with every engine and game type registered.
struct GameData {
    GameData() : engine(dw::EngineConfig{true, assetRoot()}), loader(engine, assetRoot()) {
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        engine.addSystem(std::make_unique<dw::Input>());
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        dw::installTiledMaps(loader);
    }

    /// Builds a scene file into a fresh scene.
    dw::Scene& build(const std::string& file, const std::string& sceneName = "T") {
        dw::Scene& s = engine.scenes().createEmpty(sceneName);
        loader.build(s, file);
        return s;
    }
    /// Builds a map the way a level holds it: with the camera the heroine follows, the level's
    /// interface, the touch controls and the boss's health parts (which only "Fight" shows).
    dw::Scene& buildLevelShell(const std::string& map) {
        return buildObjects(R"([{"prefab": "PlayerCamera"}, {"prefab": "LevelUi"},
                                {"prefab": "TouchControls"}, {"prefab": "BossHealth"},
                                {"name": "Level", "map": ")" +
                                map + R"("}])",
                            "Scenes/" + map);
    }
    /// Builds JSON text (objects only) into a fresh scene.
    dw::Scene& buildObjects(const std::string& objects, const std::string& file) {
        dw::Scene& s = engine.scenes().createEmpty("T");
        loader.buildFromText(s, R"({"objects": )" + objects + "}", file);
        return s;
    }

    dw::Engine engine;
    dw::SceneLoader loader;
};

/// The game as the app puts it together, headless, with input from a script and saves in
/// `dataDir`: every module's systems, the scene list and the game's error handling.
struct GameRun {
    GameRun(const std::filesystem::path& script, const std::filesystem::path& dataDir)
        : engine(dw::EngineConfig{true, assetRoot()}) {
        dw::setPersistentDataPath(dataDir);
        DefaultNamespace::Score::Reset();
        dw::registerEngineTypes(engine.types());
        registerGameTypes(engine.types());
        installGameErrorHandler(engine);
        engine.addSystem(std::make_unique<dw::Input>())
            .setSource(dw::ScriptedSource::fromFile(script));
        engine.addSystem(std::make_unique<dw::UiSystem>(engine));
        engine.addSystem(std::make_unique<dw::AnimationSystem>());
        engine.addSystem(std::make_unique<dw::AudioSystem>(engine));
        loader = std::make_unique<dw::SceneLoader>(engine, assetRoot());
        dw::installTiledMaps(*loader);
        loader->install();
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Steps until the script quits, calling `each` after every frame; at most `maxFrames`.
    template <class Fn> std::uint64_t runToQuit(std::uint64_t maxFrames, Fn each) {
        std::uint64_t n = 0;
        while (n < maxFrames && !engine.quitRequested()) {
            engine.step();
            ++n;
            each(n);
        }
        return n;
    }

    dw::Engine engine;
    std::unique_ptr<dw::SceneLoader> loader;
};

} // namespace levels
