/*
 * Hands out table slots for objects and answers whether a reference still names a living one. An
 * ObjectRef copies the index and revision of its object's slot, and each lookup compares that
 * revision with the slot's current one.
 */
#include "engine/core/ObjectTable.h"

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

#include <vector>

namespace dw {

namespace {
struct Entry {
    Object* object = nullptr;
    std::uint32_t revision = 1;
};
// Slot 0 stays unused so that a default ObjectRef never matches.
std::vector<Entry>& entries() {
    static std::vector<Entry> e(1);
    return e;
}
std::vector<std::uint32_t>& freeSlots() {
    static std::vector<std::uint32_t> f;
    return f;
}
} // namespace

namespace object_table {

Slot add(Object* object) {
    auto& e = entries();
    std::uint32_t index;
    if (!freeSlots().empty()) {
        index = freeSlots().back();
        freeSlots().pop_back();
    } else {
        index = static_cast<std::uint32_t>(e.size());
        e.emplace_back();
    }
    e[index].object = object;
    return {index, e[index].revision};
}

void remove(std::uint32_t index) {
    auto& e = entries();
    e[index].object = nullptr;
    // Must change before the index is reused. A reference to slot 3 at revision 1 finds revision 2
    // after removal and gives nullptr, even when a new object occupies slot 3.
    ++e[index].revision;
    freeSlots().push_back(index);
}

Object* get(std::uint32_t index, std::uint32_t revision) {
    const auto& e = entries();
    if (index == 0 || index >= e.size() || e[index].revision != revision) {
        return nullptr;
    }
    return e[index].object;
}

} // namespace object_table

ObjectRef::ObjectRef(const Object* object) {
    if (object != nullptr) {
        index_ = object->tableSlot_.index;
        revision_ = object->tableSlot_.revision;
    }
}

Object* ObjectRef::get() const {
    return object_table::get(index_, revision_);
}

} // namespace dw
