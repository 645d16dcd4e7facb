#include "engine/core/Component.h"

namespace dw {

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) {
        return;
    }
    enabled_ = enabled;
    if (object_ == nullptr || !object_->awoken_ || !object_->lifecycleLive() ||
        !object_->activeInHierarchy()) {
        return;
    }
    if (enabled && !onEnableSent_) {
        onEnableSent_ = true;
        OnEnable();
    } else if (!enabled && onEnableSent_) {
        onEnableSent_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_ != nullptr && object_->activeInHierarchy();
}

} // namespace dw
