// The game's own scenes built from files got ready ahead (read, parsed and their maps converted
// on a worker) and from what an earlier load kept are the scenes their files give when loaded
// straight: the same objects in the same order, with the same components, places and states.
#include "LevelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using levels::GameData;

void describe(const dw::Object& o, std::string& out) {
    const dw::Transform& t = o.transform();
    out += o.name() + "|" + o.tag() + "|" + std::to_string(o.layer()) + "|" +
           (o.activeSelf() ? "on" : "off") + "|" + std::to_string(t.localPosition().x) + "," +
           std::to_string(t.localPosition().y) + "|" + std::to_string(t.localScale().x) + "|" +
           std::to_string(t.rotation()) + ":";
    for (const auto& c : o.components()) {
        out += " " + c->type()->name + (c->enabled() ? "" : "(off)");
    }
    out += "\n";
    for (const dw::Transform* child : t.children()) {
        describe(child->object(), out);
    }
}

std::string describe(const dw::Scene& s) {
    std::string out;
    for (const dw::Object* r : s.roots()) {
        describe(*r, out);
    }
    return out;
}

TEST(PreparedLoad, GivesTheSceneALoadStraightFromTheFilesGives) {
    for (const char* name : {"Level 4", "Level 6", "Fight", "Main Menu"}) {
        SCOPED_TRACE(name);
        std::string straight;
        {
            GameData game;
            game.loader.install();
            straight = describe(game.engine.scenes().loadNow(std::string_view(name)));
        }
        GameData game;
        game.loader.install();
        game.engine.scenes().prepare(name);
        game.loader.finishPreparing();
        const std::string prepared = describe(game.engine.scenes().loadNow(std::string_view(name)));
        const std::string again = describe(game.engine.scenes().loadNow(std::string_view(name)));
        EXPECT_GT(straight.size(), 200u);
        EXPECT_EQ(prepared, straight);
        EXPECT_EQ(again, straight);
    }
}

} // namespace
