#pragma once

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/data/CheckPass.h"

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

/// Every component of kind `T` in a scene, by identifier, in scene order.
template <class T> using IdsInScene = std::unordered_map<decltype(T::id), std::vector<const T*>>;

template <class T> IdsInScene<T> gatherIds(const dw::Scene& scene) {
    IdsInScene<T> ids;
    scene.forEach([&](dw::Object& o) {
        for (const T* c : o.template getComponents<T>()) {
            ids[c->id].push_back(c);
        }
    });
    return ids;
}

/// Refuses an identifier that another component of the same kind in the scene also has: the
/// game state record would take one for the other (a drop taken hides its twin, a kill removes
/// both spiders). `what` names the kind in the message ("web"). Within a load's checks the
/// scene is gathered once for all its components, not once per component.
template <class T> void requireUniqueId(const T& self, const char* what) {
    const dw::Scene& scene = self.object().scene();
    IdsInScene<T> own;
    const IdsInScene<T>* ids = nullptr;
    if (dw::CheckPass* pass = dw::CheckPass::current()) {
        ids = &pass->shared<IdsInScene<T>>(scene, gatherIds<T>);
    } else {
        own = gatherIds<T>(scene);
        ids = &own;
    }
    const auto same = ids->find(self.id);
    if (same == ids->end()) {
        return;
    }
    for (const T* other : same->second) {
        if (other != &self) {
            throw std::invalid_argument("id " + std::to_string(self.id) + " is also the id of " +
                                        what + " '" + other->object().name() + "'");
        }
    }
}
