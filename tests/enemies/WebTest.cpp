/*
 * Web tests that follow a web from DestroyWeb through its tear to its removal, and across visits
 * through Score::SpiderWebs. A web with an identifier is recorded there and in the save file; one
 * whose identifier is already recorded when the scene is built goes without a tear. One without an
 * identifier leaves no record.
 */
#include "EnemyFixture.h"

#include "YeetTheWeb.h"
#include "attack.h"

#include <fstream>
#include <sstream>

namespace enemies {
namespace {

using DefaultNamespace::Score;

// The identifiers must differ, since the tests tell by them which web is recorded and which stays.
const char* kWebs = R"([
  {"prefab": "Web", "name": "first web", "set": {"SpiderWebId": {"id": 2001}}},
  {"prefab": "Web", "name": "second web", "position": [600, 0], "set": {"SpiderWebId": {"id": 2002}}}
])";

// The life handling calls DestroyWeb on an Attack that is not the one that hit: any serves.
Attack anyAttack;

// DestroyWeb gets the sprite child, not the web itself, yet the whole web goes in the end.
TEST_F(EnemyFixture, ADestroyedWebIsSavedTearsOnceInFullAndIsGone) {
    build(kWebs);
    frames(2);
    const dw::ObjectRef web = at("first web").ref();
    anyAttack.DestroyWeb(at("first web/web sprite"));
    // The record is there before another frame runs, while the web still stands.
    EXPECT_TRUE(Score::SpiderWebs.contains(2001));
    std::ifstream in(saveFile());
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_NE(saved.str().find("2001"), std::string::npos);

    frames(10);
    // Still tearing: the identifier does not cut its own tear short.
    EXPECT_TRUE(web.exists());
    EXPECT_TRUE(get<YeetWeb>("first web/tear").tearing());
    // That makes 40 frames since the hit, enough for the tear to finish.
    frames(30);
    EXPECT_TRUE(web.isDestroyed());
    EXPECT_EQ(audio->plays["web_tear"], 1);
    EXPECT_TRUE(at("second web").transform().position().x == 600.0f);
}

// The identifier must be in Score before build(), as if an earlier visit had left it.
TEST_F(EnemyFixture, AWebDestroyedBeforeIsGoneAtTheNextVisitWithoutATear) {
    Score::SpiderWebs.insert(2002);
    build(kWebs);
    const dw::ObjectRef web = at("second web").ref();
    frames(60);
    EXPECT_TRUE(web.isDestroyed());
    EXPECT_TRUE(at("first web").ref().exists());
    EXPECT_EQ(audio->plays["web_tear"], 0);
}

TEST_F(EnemyFixture, AWebWithoutAnIdentifierStillTearsButIsNotRecorded) {
    build(R"([{"name": "web", "children": [
                {"name": "web sprite", "tag": "Death"},
                {"name": "tear", "components": [{"type": "SpriteRenderer", "enabled": false},
                  {"type": "YeetWeb", "spiderweb": "web", "sibling": "web/web sprite", "sprite": "."}]}]}])");
    dw::Object& body = at("web/web sprite");
    anyAttack.DestroyWeb(body);
    // The sprite loses its "Death" tag at once, before the tear has run a frame.
    EXPECT_EQ(body.tag(), "Untagged");
    frames(2);
    EXPECT_TRUE(Score::SpiderWebs.empty());
    // Without an identifier no save is written at all, so the file does not even exist.
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
}

} // namespace
} // namespace enemies
