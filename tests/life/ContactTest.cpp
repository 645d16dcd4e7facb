#include "LifeFixture.h"

#include "ManageData.h"

#include "engine/physics/Rigidbody2D.h"

namespace life {
namespace {

// The heroine carries two colliders on one body, her box and her soles. Landing on a slab or
// walking through a trigger area is still one touch: one report to her, one to the area.
TEST_F(LifeWorld, HerTwoCollidersMakeOneContact) {
    load(R"([
      {"name": "floor", "layer": 3, "position": [0, -50],
       "components": [{"type": "BoxCollider2D", "size": [20000, 100]}]},
      {"name": "slab", "tag": "Death", "layer": 3, "position": [0, -5],
       "components": [{"type": "BoxCollider2D", "size": [400, 10]}]},
      {"name": "area", "position": [600, 100], "components": [
        {"type": "BoxCollider2D", "size": [100, 400], "isTrigger": true}, {"type": "Ears"}]},
      {"prefab": "Yuri", "position": [0, 200]}
    ])");
    dw::Object* yuri = scene->find("Yuri");
    ASSERT_NE(yuri, nullptr);
    auto& ears = yuri->addComponent<Ears>();
    run(60);
    EXPECT_EQ(ears.collisions["slab"], 1);
    // Across the area and out again.
    yuri->getComponent<dw::Rigidbody2D>()->setPosition({450.0f, 90.0f});
    yuri->getComponent<dw::Rigidbody2D>()->setVelocity({600.0f, 0.0f});
    yuri->getComponent<dw::Rigidbody2D>()->setGravityScale(0.0f);
    run(40);
    auto* areaEars = scene->find("area")->getComponent<Ears>();
    EXPECT_EQ(ears.enters["area"], 1);
    EXPECT_EQ(ears.exits["area"], 1);
    EXPECT_EQ(areaEars->enters["Yuri"], 1);
    EXPECT_EQ(areaEars->exits["Yuri"], 1);
    // And back again: a new touch after the last of her colliders left is heard again.
    yuri->getComponent<dw::Rigidbody2D>()->setVelocity({-600.0f, 0.0f});
    run(40);
    EXPECT_EQ(ears.enters["area"], 2);
    EXPECT_EQ(areaEars->enters["Yuri"], 2);
}

} // namespace
} // namespace life

namespace life {
namespace {

// The collector and the level end save through the heroine's own ManageData, which loads
// through her GoMain.
TEST_F(LifeWorld, TheHeroineSavesAndLoadsThroughHerOwnObject) {
    load(R"([{"prefab": "Yuri"}])");
    auto* data = scene->find("Yuri")->getComponent<ManageData>();
    ASSERT_NE(data, nullptr);
    DefaultNamespace::Score::Collectibles = {1001};
    data->SaveData();
    DefaultNamespace::Score::Collectibles.clear();
    data->LoadData();
    EXPECT_TRUE(DefaultNamespace::Score::Collectibles.contains(1001));
}

} // namespace
} // namespace life
