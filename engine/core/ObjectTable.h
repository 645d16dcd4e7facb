#pragma once

#include <cstdint>

namespace dw {

class Object;

/// Slots with revisions behind ObjectRef. Internal to the core.
namespace object_table {
struct Slot {
    std::uint32_t index;
    std::uint32_t revision;
};
Slot add(Object* object);
void remove(std::uint32_t index);
Object* get(std::uint32_t index, std::uint32_t revision);
} // namespace object_table

} // namespace dw
