#pragma once

#include <cstdint>

namespace dw {

class Object;

/// A weak reference to an object: an index into the object table and the revision the slot had
/// when the reference was taken. A destroyed object's slot gets a new revision, so old references
/// answer "destroyed" instead of dangling.
class ObjectRef {
public:
    ObjectRef() = default;
    explicit ObjectRef(const Object* object);

    /// The object, or nullptr when never set or destroyed.
    Object* get() const;
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    /// Set and not yet removed (a removed object still exists until the end of its frame).
    bool exists() const { return get() != nullptr; }
    /// Set once, and the object has since been removed.
    bool isDestroyed() const { return isSet() && get() == nullptr; }
    bool isSet() const { return revision_ != 0; }

    bool operator==(const ObjectRef&) const = default;

private:
    std::uint32_t index_ = 0;
    std::uint32_t revision_ = 0;
};

} // namespace dw
