/*
 * Pins down how objects and components are looked up: by name, tag and path in the scene, and by
 * type up and down the tree. The first two tests build a small tree with make and compare the
 * pointers returned, so order and identity both matter. The last one covers the range of layer
 * numbers.
 */
#include "CoreFixture.h"

namespace {

class Marker : public dw::Component {};
class Other : public dw::Component {};

using QueryTest = CoreFixture;

TEST_F(QueryTest, FindByNameAndTagSeeActiveObjectsInSceneOrder) {
    dw::Object& a = make("spider");
    a.setTag("Enemy");
    dw::Object& hidden = make("hidden");
    dw::Object& b = make("spider", &hidden);
    b.setTag("Enemy");
    dw::Object& c = make("web sprite");
    c.setTag("Enemy");
    // b stays active itself, but its parent's state takes it out of the searches.
    hidden.setActive(false);

    dw::SceneManager& scenes = engine.scenes();
    EXPECT_EQ(scenes.find("spider"), &a);
    EXPECT_EQ(scenes.find("Spider"), nullptr);
    EXPECT_EQ(scenes.findWithTag("Enemy"), &a);
    EXPECT_EQ(scenes.findAllWithTag("Enemy"), (std::vector<dw::Object*>{&a, &c}));
    EXPECT_EQ(scenes.findWithTag("Player"), nullptr);
    EXPECT_TRUE(c.compareTag("Enemy"));
    EXPECT_EQ(make("plain").tag(), "Untagged");

    hidden.setActive(true);
    EXPECT_EQ(scenes.findAllWithTag("Enemy"), (std::vector<dw::Object*>{&a, &b, &c}));
    // The search skips a at once, with no engine step in between.
    a.destroy();
    EXPECT_EQ(scenes.find("spider"), &b);
    EXPECT_EQ(scene->findPath("hidden/spider"), &b);
}

TEST_F(QueryTest, ComponentsOnSelfParentsChildrenAndAncestors) {
    dw::Object& root = make("root");
    Marker& onRoot = root.addComponent<Marker>();
    dw::Object& mid = make("mid", &root);
    Other& onMid = mid.addComponent<Other>();
    dw::Object& leaf = make("leaf", &mid);
    Marker& onLeaf = leaf.addComponent<Marker>();
    Marker& second = leaf.addComponent<Marker>();

    EXPECT_EQ(leaf.getComponent<Marker>(), &onLeaf);
    EXPECT_EQ(leaf.getComponents<Marker>(), (std::vector<Marker*>{&onLeaf, &second}));
    // This search starts at the leaf itself, while the ancestor search below skips it and finds
    // root's.
    EXPECT_EQ(leaf.getComponentInParent<Marker>(), &onLeaf);
    EXPECT_EQ(leaf.getComponentInAncestors<Marker>(), &onRoot);
    EXPECT_EQ(leaf.getComponentInParent<Other>(), &onMid);
    EXPECT_EQ(root.getComponentInChildren<Other>(), &onMid);
    EXPECT_EQ(mid.getComponentInChildren<Marker>(), &onLeaf);
    EXPECT_EQ(root.getComponentInAncestors<Marker>(), nullptr);
    EXPECT_EQ(leaf.getComponentInChildren<Other>(), nullptr);
}

TEST_F(QueryTest, LayersAreZeroToThirtyOne) {
    dw::Object& o = make("o");
    o.setLayer(31);
    EXPECT_EQ(o.layer(), 31);
    EXPECT_THROW(o.setLayer(32), std::out_of_range);
    EXPECT_THROW(o.setLayer(-1), std::out_of_range);
    // Refused values leave the layer as it was.
    EXPECT_EQ(o.layer(), 31);
}

} // namespace
