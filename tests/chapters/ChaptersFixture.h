#pragma once

#include "levels/LevelFixture.h"

#include "Chapters.h"
#include "Data/Score.h"
#include "ManageData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace chapters {

/// The game on its own data, headless, with saves in a folder of its own and no input.
struct World {
    explicit World(const std::string& name) : data(levels::freshFolder("chapters-" + name)) {
        script = data.parent_path() / (data.filename().string() + ".input");
        std::ofstream(script) << "# no input\n";
        start();
    }
    ~World() {
        run.reset();
        Chapters::Forget();
        std::filesystem::remove_all(data);
        std::filesystem::remove(script);
    }

    /// A run of the app anew: the record forgotten, the files read again.
    void start() {
        run.reset();
        Chapters::Forget();
        run = std::make_unique<levels::GameRun>(script, data);
    }
    dw::Engine& engine() { return run->engine; }
    dw::Scene& scene() { return engine().scenes().active(); }
    std::string sceneName() { return scene().name(); }

    void load(const std::string& scene, int frames = 3) {
        engine().scenes().loadNow(scene);
        steps(frames);
    }
    void steps(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine().step();
        }
    }
    dw::Object& heroine() {
        dw::Object* yuri = engine().scenes().findWithTag("Player");
        if (yuri == nullptr) {
            throw std::runtime_error("no heroine in " + sceneName());
        }
        return *yuri;
    }
    /// The first object of the active scene that `match` accepts.
    dw::Object& find(const std::function<bool(dw::Object&)>& match) {
        dw::Object* found = nullptr;
        scene().forEach([&](dw::Object& o) {
            if (found == nullptr && match(o)) {
                found = &o;
            }
        });
        if (found == nullptr) {
            throw std::runtime_error("nothing of the kind in " + sceneName());
        }
        return *found;
    }
    dw::Json saved() { return levels::readJson(data / "SaveData.json"); }

    std::filesystem::path data;
    std::filesystem::path script;
    std::unique_ptr<levels::GameRun> run;
};

} // namespace chapters
