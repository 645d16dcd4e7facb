#pragma once

#include <cstddef>
#include <vector>

namespace dw {

class Component;

/// The components of one kind that are switched on (OnEnable sent, OnDisable not yet), kept as
/// they switch on and off, so per-frame code reads them without searching the scenes. The order
/// is not scene order: a reader that needs it sorts (engine/core/SceneOrder.h).
class ActiveSet {
public:
    ActiveSet() = default;
    ActiveSet(const ActiveSet&) = delete;
    ActiveSet& operator=(const ActiveSet&) = delete;

    const std::vector<Component*>& members() const { return members_; }
    /// Goes up at every change, so a reader can keep what it worked out from the members.
    unsigned long long revision() const { return revision_; }

private:
    friend class Component;
    void add(Component& c, std::size_t& slot);
    void remove(std::size_t slot);

    std::vector<Component*> members_;
    unsigned long long revision_ = 0;
};

} // namespace dw
