/*
 * Each kind of feedback hands its own strength and length to one helper, which passes them to the
 * engine's input.
 */
#include "Rumble.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace Rumble {

namespace {

void ask(float strength, int milliseconds) {
    // With no input system the request is dropped.
    if (dw::Input* in = dw::engine().findSystem<dw::Input>()) {
        in->rumble(strength, milliseconds);
    }
}

} // namespace

void injury() {
    ask(kInjuryStrength, kInjuryMs);
}

void death() {
    ask(kDeathStrength, kDeathMs);
}

void shake() {
    ask(kShakeStrength, kShakeMs);
}

} // namespace Rumble
