/*
 * Hides a drop by disabling its sprite and collider once Score::Collectibles holds its identifier.
 * This is tested in each update and not just at the start, because the set can change while the
 * level runs, as when GoMain::Apply replaces it on a continue.
 */
#include "CollectibleId.h"

#include "Data/Score.h"
#include "LastingIds.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"

#include <stdexcept>

using DefaultNamespace::Score;

void CollectibleId::reflect(dw::TypeBuilder<CollectibleId>& t) {
    t.field("id", &CollectibleId::id).check(&CollectibleId::checkData);
}

void CollectibleId::checkData() const {
    if (id < 0) {
        throw std::invalid_argument("id must not be negative, got " + std::to_string(id));
    }
    requireUniqueId(*this, "collectible");
}

void CollectibleId::Start() {
    // Either component may be missing; Update then works with the other.
    _spriteRenderer = getComponent<dw::SpriteRenderer>();
    _circleCollider = getComponent<dw::CircleCollider2D>();
}

void CollectibleId::Update() {
    // Once both are off the set is no longer searched. If either is enabled again, the next update
    // hides the drop again.
    const bool shows = (_spriteRenderer != nullptr && _spriteRenderer->enabled()) ||
                       (_circleCollider != nullptr && _circleCollider->enabled());
    if (shows && Score::Collectibles.contains(id)) {
        if (_spriteRenderer != nullptr) {
            _spriteRenderer->setEnabled(false);
        }
        if (_circleCollider != nullptr) {
            _circleCollider->setEnabled(false);
        }
    }
}
