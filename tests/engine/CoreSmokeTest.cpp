/*
 * Checks that one step over a scene with a single object counts one frame.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

TEST(CoreSmoke, RunsAFrame) {
    dw::Engine engine;
    dw::Scene& s = engine.scenes().createEmpty("Test");
    s.createObject("a");
    engine.step();
    EXPECT_EQ(engine.time().frameCount(), 1u);
}
