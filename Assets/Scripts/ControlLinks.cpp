/*
 * Keeps the control state in static storage and hands out references to it, so a write by one
 * caller is seen by the next; the dialogue question goes to a callable installed from outside.
 */
#include "ControlLinks.h"

#include <utility>

namespace ControlLinks {

namespace {
bool lookingL = false;
bool lookingR = true;
bool isMoving = false;
std::function<bool()>& dialogSource() {
    static std::function<bool()> source;
    return source;
}
} // namespace

bool& LookingL() {
    return lookingL;
}
bool& LookingR() {
    return lookingR;
}
bool& IsMoving() {
    return isMoving;
}
std::unordered_set<std::int32_t>& TouchesInUse() {
    static std::unordered_set<std::int32_t> touches;
    return touches;
}

bool dialogActive() {
    const auto& source = dialogSource();
    // Tested before the call because calling an empty std::function throws.
    return source && source();
}

void setDialogSource(std::function<bool()> source) {
    dialogSource() = std::move(source);
}

} // namespace ControlLinks
