#include "engine/core/Component.h"

namespace dw {

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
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
        callEntry(*this, EntryPoint::OnEnable, [this] { OnEnable(); });
    }
}

void Component::sendDisable() {
    if (onEnableSent_) {
        onEnableSent_ = false;
        callEntry(*this, EntryPoint::OnDisable, [this] { OnDisable(); });
    }
}

void Component::reportTriggerEnter(Object& other) {
    if (isActiveAndEnabled()) {
        callEntry(*this, EntryPoint::OnTriggerEnter, [&] { OnTriggerEnter(other); });
    }
}

void Component::reportTriggerExit(Object& other) {
    if (isActiveAndEnabled()) {
        callEntry(*this, EntryPoint::OnTriggerExit, [&] { OnTriggerExit(other); });
    }
}

void Component::reportCollisionEnter(Object& other) {
    if (isActiveAndEnabled()) {
        callEntry(*this, EntryPoint::OnCollisionEnter, [&] { OnCollisionEnter(other); });
    }
}

} // namespace dw
