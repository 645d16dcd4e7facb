/*
 * Turns a component's settings into screen shakes. GenerateImpulse checks the fields, stamps them
 * with the current game time and hands them to the CameraRig, which runs the shake from there
 * without this component.
 */
#include "engine/camera/ImpulseSource.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"

#include <stdexcept>
#include <string>

namespace dw {

void ImpulseSource::reflect(TypeBuilder<ImpulseSource>& t) {
    t.field("strength", &ImpulseSource::strength)
        .field("decay", &ImpulseSource::decay)
        .field("frequency", &ImpulseSource::frequency)
        .op("GenerateImpulse", &ImpulseSource::GenerateImpulse)
        .check(&ImpulseSource::checkFields);
}

void ImpulseSource::checkFields() const {
    auto bad = [this](const char* field, const char* rule, float v) {
        throw std::invalid_argument("ImpulseSource on '" + object().name() + "': " + field +
                                    " must be " + rule + ", got " + std::to_string(v));
    };
    if (!(strength >= 0.0f)) {
        bad("strength", "0 or more", strength);
    }
    // With a decay of 0 the rig would drop the shake as already over before it ever showed.
    if (!(decay > 0.0f)) {
        bad("decay", "above 0 seconds", decay);
    }
    if (!(frequency >= 0.0f)) {
        bad("frequency", "0 or more", frequency);
    }
}

void ImpulseSource::Awake() {
    checkFields();
}

void ImpulseSource::GenerateImpulse() {
    checkFields();
    // The values follow the member order of Impulse. They are copied, so later field changes leave
    // running shakes alone.
    cameraRig().addImpulse({strength, decay, frequency, engine().time().time()});
}

} // namespace dw
