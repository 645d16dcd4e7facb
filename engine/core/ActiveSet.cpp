#include "engine/core/ActiveSet.h"

#include "engine/core/Component.h"

namespace dw {

void ActiveSet::add(Component& c, std::size_t& slot) {
    slot = members_.size();
    members_.push_back(&c);
    ++revision_;
}

void ActiveSet::remove(std::size_t slot) {
    // The last member takes the freed place, so leaving costs the same in a set of any size.
    Component* last = members_.back();
    members_[slot] = last;
    last->activeSlot_ = slot;
    members_.pop_back();
    ++revision_;
}

} // namespace dw
