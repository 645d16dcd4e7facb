#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <stdexcept>
#include <string>

/// Refuses an identifier that another component of the same kind in the scene also has: the
/// game state record would take one for the other (a drop taken hides its twin, a kill removes
/// both spiders). `what` names the kind in the message ("web").
template <class T> void requireUniqueId(const T& self, const char* what) {
    const T* twin = nullptr;
    self.object().scene().forEach([&](dw::Object& o) {
        for (const T* other : o.template getComponents<T>()) {
            if (other != &self && other->id == self.id && twin == nullptr) {
                twin = other;
            }
        }
    });
    if (twin != nullptr) {
        throw std::invalid_argument("id " + std::to_string(self.id) + " is also the id of " + what +
                                    " '" + twin->object().name() + "'");
    }
}
