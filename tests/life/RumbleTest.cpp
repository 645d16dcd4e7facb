#include "LifeFixture.h"

#include "Rumble.h"

#include "engine/input/Input.h"

namespace life {
namespace {

/// The rumble asked for since `before` requests: its length, or 0 for none.
int askedSince(const dw::Input& in, int before) {
    return in.rumbleCount() > before ? in.lastRumble().milliseconds : 0;
}

// A blow asks for a short rumble, a death for a long one, through the engine's input; with
// rumble off in the settings nothing is asked for.
TEST_F(LifeWorld, ABlowRumblesShortADeathLongAndNothingWhenOff) {
    level(R"(, {"prefab": "Thorns", "position": [400, 30]},
              {"prefab": "TarPit", "position": [1200, 15]})");
    run(3);
    const dw::Input& in = engine.system<dw::Input>();
    int before = in.rumbleCount();
    standAt(kThornsX, 32.0f, 6);
    ASSERT_EQ(life->Heartamount, 2);
    EXPECT_EQ(askedSince(in, before), Rumble::kInjuryMs);
    EXPECT_EQ(in.rumbleCount(), before + 1);
    EXPECT_FLOAT_EQ(in.lastRumble().strength, Rumble::kInjuryStrength);

    before = in.rumbleCount();
    standAt(1200.0f, 34.0f, 6);
    ASSERT_TRUE(life->dying());
    EXPECT_EQ(askedSince(in, before), Rumble::kDeathMs);
    EXPECT_EQ(in.rumbleCount(), before + 1);
    for (int i = 0; i < 120 && life->dying(); ++i) {
        run(1);
    }

    dw::Settings off = engine.settings();
    off.rumble = false;
    engine.changeSettings(off);
    run(1);
    before = in.rumbleCount();
    standAt(kThornsX, 32.0f, 6);
    ASSERT_EQ(life->Heartamount, 2);
    EXPECT_EQ(in.rumbleCount(), before);
}

} // namespace
} // namespace life
