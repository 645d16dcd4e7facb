/*
 * Folds the active scene, then the persistent one, then the game state record into one running
 * 64-bit value. Each object is added before its children, depth first, so the order of roots and
 * siblings counts as much as their contents.
 */
#include "WorldHash.h"

#include "DataToSave.h"
#include "ManageData.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"

#include <bit>
#include <string_view>

namespace dewfall {

namespace {

// FNV-1a, 64 bits: small, and the same everywhere.
class Hash {
public:
    // The length goes in first, so "ab" then "c" hashes differently from "a" then "bc".
    void bytes(std::string_view s) {
        number(s.size());
        for (const char c : s) {
            value_ = (value_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        }
    }
    // Shifts take the low byte first, whatever the machine's byte order; 0x0102 feeds 02, 01, then
    // six zeros.
    void number(std::uint64_t n) {
        for (int i = 0; i < 8; ++i) {
            value_ = (value_ ^ ((n >> (8 * i)) & 0xff)) * 0x100000001b3ull;
        }
    }
    // Compares bits, not values: 0.0 and -0.0 hash differently though they are equal.
    void real(float f) { number(std::bit_cast<std::uint32_t>(f)); }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xcbf29ce484222325ull;
};

void add(Hash& h, const dw::Object& o) {
    h.bytes(o.name());
    h.number(o.activeSelf() ? 1 : 0);
    const dw::Transform& t = o.transform();
    const dw::Vec3 p = t.position();
    h.real(p.x);
    h.real(p.y);
    h.real(p.z);
    h.real(t.rotation());
    const dw::Vec2 s = t.lossyScale();
    h.real(s.x);
    h.real(s.y);
    if (const auto* body = o.getComponent<dw::Rigidbody2D>()) {
        const dw::Vec2 v = body->velocity();
        h.real(v.x);
        h.real(v.y);
    }
    // The child count marks where this object's subtree ends, so a child and a sibling with the
    // same data don't hash alike.
    h.number(t.children().size());
    for (const dw::Transform* child : t.children()) {
        add(h, child->object());
    }
}

} // namespace

std::uint64_t worldHash(dw::Engine& engine) {
    Hash h;
    for (dw::Scene* scene : {&engine.scenes().active(), &engine.scenes().persistent()}) {
        h.bytes(scene->name());
        h.number(scene->roots().size());
        for (const dw::Object* root : scene->roots()) {
            add(h, *root);
        }
    }
    h.bytes(ManageData::Record().ToJson());
    return h.value();
}

} // namespace dewfall
