/*
 * Copies the lever's state each frame to a platform's waypoint follower and its sound. Despite its
 * name, `sleep` true means running.
 */
#include "Sleep.h"

#include "WaypointFollower.h"
#include "lever.h"

#include "engine/audio/AudioSource.h"

#include <stdexcept>

// The sound is not required here, because `Update` does without one.
void Sleep::checkData() const {
    if (!leverScript) {
        throw std::invalid_argument("field 'leverScript': no lever set");
    }
    if (!scriptToDeactivate) {
        throw std::invalid_argument("field 'scriptToDeactivate': no platform set");
    }
}

void Sleep::Update() {
    const Lever* lever = leverScript.get();
    // With the lever gone, platform and sound stay in their last state.
    if (lever == nullptr) {
        return;
    }
    sleep = lever->active;
    if (dw::AudioSource* a = audioSource.get()) {
        a->setEnabled(sleep);
    }
    if (WaypointFollower* w = scriptToDeactivate.get()) {
        w->setEnabled(sleep);
    }
}

void Sleep::reflect(dw::TypeBuilder<Sleep>& t) {
    t.field("leverScript", &Sleep::leverScript)
        .field("sleep", &Sleep::sleep)
        .field("scriptToDeactivate", &Sleep::scriptToDeactivate)
        .field("audioSource", &Sleep::audioSource)
        .check(&Sleep::checkData);
}
