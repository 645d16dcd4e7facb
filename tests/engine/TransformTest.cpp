/*
 * Places objects under one another and checks what that does to their world values, sibling order
 * and active state. Local values are set first and world values read back through the parent
 * chain, then the parent is changed through `setParent` or `detach` and both sides are read again.
 */
#include "CoreFixture.h"

namespace {

using TransformTest = CoreFixture;

// The tolerance absorbs float rounding from the quarter turn, whose sine and cosine are not exact.
void expectNear(dw::Vec3 a, dw::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(TransformTest, WorldPositionGoesThroughParentPositionScaleAndRotation) {
    dw::Object& parent = make("parent");
    parent.transform().setLocalPosition({100, 50, 1});
    parent.transform().setLocalScale({2, 3});
    parent.transform().setLocalRotation(90);
    dw::Object& child = make("child", &parent);
    child.transform().setLocalPosition({10, 0, 2});
    // Scaled to (20, 0), turned a quarter to (0, 20), moved by the parent.
    expectNear(child.transform().position(), {100, 70, 3});
    EXPECT_EQ(child.transform().lossyScale(), dw::Vec2(2, 3));
    EXPECT_FLOAT_EQ(child.transform().rotation(), 90);

    // Setting a world position runs the chain backwards: minus the parent (-100, -50, -1), turned
    // back a quarter to (-50, 100), divided by the scale (2, 3) to (-25, 33.3).
    child.transform().setPosition({0, 0, 0});
    expectNear(child.transform().position(), {0, 0, 0});
    expectNear(child.transform().localPosition(), {-25, 100.0f / 3.0f, -1});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPositionUnlessAskedNotTo) {
    dw::Object& a = make("a");
    a.transform().setLocalPosition({10, 10, 0});
    dw::Object& b = make("b");
    b.transform().setLocalPosition({-5, 0, 0});
    b.transform().setLocalScale({2, 2});
    dw::Object& o = make("o", &a);
    o.transform().setLocalPosition({1, 2, 0});

    o.transform().setParent(&b.transform());
    expectNear(o.transform().position(), {11, 12, 0});
    // World (11, 12) minus b's (-5, 0) is (16, 12), halved by b's scale of 2.
    expectNear(o.transform().localPosition(), {8, 6, 0});
    EXPECT_EQ(o.transform().lossyScale(), dw::Vec2(1, 1));
    EXPECT_EQ(o.parent(), &b);
    EXPECT_EQ(a.childCount(), 0);

    o.transform().detach();
    expectNear(o.transform().position(), {11, 12, 0});
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_EQ(scene->roots().back(), &o);

    // With false the local (11, 12) is kept instead, so the world position becomes -5 + 22 = 17
    // and 24.
    o.transform().setParent(&b.transform(), false);
    expectNear(o.transform().position(), {17, 24, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndAreFoundByIndex) {
    dw::Object& p = make("p");
    dw::Object& c0 = make("c0", &p);
    dw::Object& c1 = make("c1", &p);
    dw::Object& c2 = make("c2", &p);
    EXPECT_EQ(p.child(0), &c0);
    EXPECT_EQ(p.child(2), &c2);
    EXPECT_EQ(p.child(3), nullptr);
    EXPECT_EQ(p.child(-1), nullptr);
    // A child that leaves and returns goes to the end, so the order becomes c1, c2, c0.
    c0.transform().detach();
    c0.transform().setParent(&p.transform());
    EXPECT_EQ(p.child(0), &c1);
    EXPECT_EQ(p.child(2), &c0);
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnDescendant) {
    dw::Object& p = make("p");
    dw::Object& c = make("c", &p);
    EXPECT_THROW(p.transform().setParent(&c.transform()), std::logic_error);
    EXPECT_THROW(p.transform().setParent(&p.transform()), std::logic_error);
    EXPECT_EQ(c.parent(), &p);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentSwitchesTheObjectOff) {
    dw::Object& off = make("off");
    off.setActive(false);
    dw::Object& o = make("o");
    record(o);
    // Empties the log, so that the next `take()` holds just what the new parent caused.
    take();
    o.transform().setParent(&off.transform());
    EXPECT_EQ(take(), Log{"o.OnDisable"});
    EXPECT_TRUE(o.activeSelf());
    EXPECT_FALSE(o.activeInHierarchy());
}

} // namespace
