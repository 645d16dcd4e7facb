#include "WebGroup.h"

#include "engine/core/Object.h"

namespace {

constexpr const char* kWebBody = "web sprite";

/// A web body under `o` (itself excluded) that is neither removed nor on its way out.
bool holdsWebBody(const dw::Object& o) {
    for (int i = 0; i < o.childCount(); ++i) {
        const dw::Object* c = o.child(i);
        if (c->pendingDestroy()) {
            continue;
        }
        if (c->name() == kWebBody || holdsWebBody(*c)) {
            return true;
        }
    }
    return false;
}

} // namespace

namespace WebGroup {

bool gone(const dw::ObjectRef& webs) {
    if (webs.isDestroyed()) {
        return true;
    }
    const dw::Object* o = webs.get();
    return o != nullptr && o->name() != kWebBody && !holdsWebBody(*o);
}

} // namespace WebGroup
