#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <cstdint>

namespace dw {
class CircleCollider2D;
class SpriteRenderer;
} // namespace dw

/// A moisture drop's lasting identifier (level × 1000 + its number in the level). A drop whose
/// identifier the game has collected stays hidden, in this visit and every later one. Two drops
/// of a scene never share one.
class CollectibleId : public dw::Component {
public:
    std::int64_t id = 0;

    void Start() override;
    void Update() override;

    static void reflect(dw::TypeBuilder<CollectibleId>& t);

private:
    void checkData() const;

    dw::SpriteRenderer* _spriteRenderer = nullptr;
    dw::CircleCollider2D* _circleCollider = nullptr;
};
