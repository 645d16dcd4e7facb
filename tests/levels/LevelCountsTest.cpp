#include "LevelFixture.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

// The end statistics and the level counters rely on these numbers: every level that holds any
// thing of a kind holds exactly its number, each with an identifier of its own over the whole
// game. A level not built yet, or a kind not placed in it yet, is left out until it arrives.
namespace {

struct Kind {
    const char* component;
    const char* what;
};
constexpr Kind kKinds[] = {
    {"CollectibleId", "collectibles"}, {"SpiderWebId", "webs"}, {"SpiderId", "spiders"}};

struct LevelCounts {
    const char* scene;
    int counts[3];
};
constexpr LevelCounts kTable[] = {
    {"Level 1", {14, 8, 3}},   {"Level 2", {17, 15, 8}},  {"Level 3", {25, 18, 9}},
    {"Level 4", {35, 20, 10}}, {"Level 5", {26, 22, 12}}, {"Level 6", {4, 15, 8}},
    {"Level 7", {0, 10, 5}},
};

dw::Json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return dw::Json::parse(in);
}

/// The level map files a scene file names (`"map": "Levels/levelN.tmj"`), anywhere in its tree.
void mapsIn(const dw::Json& j, std::vector<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("map") && j["map"].is_string()) {
            out.push_back(j["map"].get<std::string>());
        }
        for (const auto& [key, value] : j.items()) {
            mapsIn(value, out);
        }
    } else if (j.is_array()) {
        for (const dw::Json& e : j) {
            mapsIn(e, out);
        }
    }
}

/// The identifiers a map gives a kind: object properties `Kind.id` or `path:Kind.id`.
void idsIn(const dw::Json& layers, const std::string& component, std::vector<std::int64_t>& out) {
    const std::regex name("(.*:)?" + component + "\\.id");
    for (const dw::Json& layer : layers) {
        idsIn(layer.value("layers", dw::Json::array()), component, out);
        for (const dw::Json& object : layer.value("objects", dw::Json::array())) {
            for (const dw::Json& p : object.value("properties", dw::Json::array())) {
                if (std::regex_match(p.value("name", std::string()), name)) {
                    out.push_back(p["value"].get<std::int64_t>());
                }
            }
        }
    }
}

int componentsNamed(const dw::Scene& scene, const std::string& type) {
    int n = 0;
    scene.forEach([&](dw::Object& o) {
        for (const auto& c : o.components()) {
            n += c->type() != nullptr && c->type()->name == type ? 1 : 0;
        }
    });
    return n;
}

TEST(LevelCounts, EveryBuiltLevelHoldsItsCountsWithIdentifiersUniqueOverTheGame) {
    const dw::Json list = readJson(levels::assetRoot() / "Scenes" / "SceneList.json");
    std::map<std::string, std::string> files;
    for (const dw::Json& s : list["scenes"]) {
        files[s["name"].get<std::string>()] = s["file"].get<std::string>();
    }
    // Which level and kind each identifier was first seen in.
    std::map<std::int64_t, std::string> seen[3];
    int levelsChecked = 0;
    for (const LevelCounts& level : kTable) {
        ASSERT_TRUE(files.count(level.scene)) << level.scene << " is not in the scene list";
        const std::string& file = files[level.scene];
        if (!std::filesystem::exists(levels::assetRoot() / file)) {
            continue;
        }
        ++levelsChecked;
        levels::GameData data;
        const dw::Scene& scene = data.build(file, level.scene);
        std::vector<std::string> maps;
        mapsIn(readJson(levels::assetRoot() / file), maps);
        for (int k = 0; k < 3; ++k) {
            const Kind& kind = kKinds[k];
            std::vector<std::int64_t> ids;
            for (const std::string& map : maps) {
                idsIn(readJson(levels::assetRoot() / map)["layers"], kind.component, ids);
            }
            const int placed = componentsNamed(scene, kind.component);
            if (placed == 0 && ids.empty()) {
                continue;
            }
            EXPECT_EQ(placed, level.counts[k]) << level.scene << ": " << kind.what;
            EXPECT_EQ(static_cast<int>(ids.size()), placed)
                << level.scene << ": every one of the " << kind.what
                << " needs its own identifier in the map (" << kind.component << ".id)";
            for (std::int64_t id : ids) {
                EXPECT_NE(id, 0) << level.scene << ": " << kind.what << " with the identifier 0 "
                                 << "are never recorded";
                const auto [at, fresh] = seen[k].emplace(id, level.scene);
                EXPECT_TRUE(fresh) << level.scene << ": " << kind.what << " identifier " << id
                                   << " is already used in " << at->second;
            }
        }
    }
    EXPECT_GE(levelsChecked, 1);
}

} // namespace
