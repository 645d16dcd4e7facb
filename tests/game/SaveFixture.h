#pragma once

#include "Continuing/GoMain.h"
#include "Data/Score.h"
#include "ManageData.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

/// Puts the game state record back to what a fresh run of the app holds.
inline void restoreFirstUse() {
    ManageData::SaveInBackground(false);
    ManageData::ResumeSaving();
    DefaultNamespace::Score::Reset();
    DefaultNamespace::Score::CurrentlySelectedLocale = {};
    DefaultNamespace::Score::MainClip = nullptr;
    DefaultNamespace::Score::TouchesInUse = {};
}

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

/// A scene "Main Menu" holding one object with `ManageData` and `GoMain`, a fresh game state
/// record and an empty data folder of its own.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() {
        // GoMain reads its key "m" every frame.
        engine.addSystem(std::make_unique<dw::Input>());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("dewfall-save-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(folder);
        dw::setPersistentDataPath(folder);
        dw::persistentDataPath();
        restoreFirstUse();
        enterScene("Main Menu", 0);
    }
    ~SaveFixture() override {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder, ec);
        dw::setPersistentDataPath({});
        restoreFirstUse();
    }

    /// Replaces the active scene with one of that name holding the menu object.
    void enterScene(const std::string& name, int buildIndex) {
        dw::Object& o = engine.scenes().createEmpty(name, buildIndex).createObject("Menu");
        goMain = &o.addComponent<GoMain>();
        data = &o.addComponent<ManageData>();
        data->script = dw::ComponentRef<GoMain>(goMain);
    }

    std::filesystem::path savePath() const { return folder / "SaveData.json"; }
    /// Every file in the data folder, by name.
    std::vector<std::string> folderNames() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    dw::Engine engine;
    std::filesystem::path folder;
    GoMain* goMain = nullptr;
    ManageData* data = nullptr;
};
