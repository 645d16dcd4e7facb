#pragma once

#include "engine/core/Handle.h"

/// Whether the webs a lever or the waterwheel waits for are gone. The attack removes a web's
/// body ("web sprite") and the tear then removes that one web, so an object that groups several
/// webs is never removed itself: it counts as gone once no web body is left under it. A single
/// web counts as gone when it is removed. A reference never set is never gone.
namespace WebGroup {
bool gone(const dw::ObjectRef& webs);
} // namespace WebGroup
