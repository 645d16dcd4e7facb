#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

namespace dw {
class FollowCamera;
}

/// The fight's camera keeps the boss in sight beside her: it slides the follow camera's point
/// for her (`screenX`) so the camera looks at the middle of her, the boss and, while the boss
/// dives, the spot it will strike. She stays at least `margin` inside the screen's edges.
/// On the follow camera's object; when the boss is gone she is framed in the middle again.
class BossFraming : public dw::Component {
public:
    /// The boss spider.
    dw::ObjectRef boss;
    /// The heroine, whom the follow camera follows.
    dw::ObjectRef player;
    /// Fraction of the screen's width she keeps from either edge.
    float margin = 0.15f;

    void Start() override;
    void Update() override;

    /// The spot the boss dives to or strikes at, or nullptr while it is up on its web.
    const dw::Object* spot() const;

    static void reflect(dw::TypeBuilder<BossFraming>& t);

private:
    dw::FollowCamera* _camera = nullptr;
};
