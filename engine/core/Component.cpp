/*
 * Turns the switching of a component and its object into paired OnEnable and OnDisable calls, and
 * gets a component started before a physics report reaches it. Flags and the active set are
 * updated before the entry point runs, so code called from there already sees the new state. The
 * calls go through callEntry, which gives the engine's error handler what they throw.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace dw {

Component::~Component() {
    // A component destroyed while switched on still leaves its set, which would otherwise keep a
    // dangling pointer.
    if (onEnableSent_ && activeSet_ != nullptr) {
        activeSet_->remove(activeSlot_);
    }
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    // The engine's update list holds enabled components only, so this counts as a tree change even
    // when no entry point follows.
    Object::treeChanged();
    if (object_ == nullptr || !awoken_ || !object_->lifecycleLive() ||
        !object_->activeInHierarchy()) {
        return;
    }
    if (enabled) {
        sendEnable();
    } else {
        sendDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ != nullptr && object_->activeInHierarchy();
}

void Component::sendAwake() {
    if (!awoken_) {
        awoken_ = true;
        callEntry(*this, EntryPoint::Awake, [this] { Awake(); });
    }
}

void Component::sendEnable() {
    if (enabled_ && !onEnableSent_) {
        onEnableSent_ = true;
        if (activeSet_ != nullptr) {
            activeSet_->add(*this, activeSlot_);
        }
        // Makes the engine look for components to start even when its update list is still
        // current.
        if (!started_) {
            if (Engine* engine = Engine::tryCurrent()) {
                engine->startsPending_ = true;
            }
        }
        callEntry(*this, EntryPoint::OnEnable, [this] { OnEnable(); });
    }
}

void Component::sendDisable() {
    if (onEnableSent_) {
        onEnableSent_ = false;
        if (activeSet_ != nullptr) {
            activeSet_->remove(activeSlot_);
        }
        callEntry(*this, EntryPoint::OnDisable, [this] { OnDisable(); });
    }
}

bool Component::readyForReports() {
    // Switched on by an earlier report of this physics phase: it starts first, as it would
    // have before the phase.
    if (!started_ && awoken_ && isActiveAndEnabled()) {
        started_ = true;
        callEntry(*this, EntryPoint::Start, [this] { Start(); });
    }
    // Asked again because Start may have switched the component off; the report is then dropped.
    return started_ && isActiveAndEnabled();
}

void Component::reportTriggerEnter(Object& other) {
    if (readyForReports()) {
        callEntry(*this, EntryPoint::OnTriggerEnter, [&] { OnTriggerEnter(other); });
    }
}

void Component::reportTriggerExit(Object& other) {
    if (readyForReports()) {
        callEntry(*this, EntryPoint::OnTriggerExit, [&] { OnTriggerExit(other); });
    }
}

void Component::reportCollisionEnter(Object& other) {
    if (readyForReports()) {
        callEntry(*this, EntryPoint::OnCollisionEnter, [&] { OnCollisionEnter(other); });
    }
}

} // namespace dw
