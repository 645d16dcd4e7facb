/*
 * Each frame, Update widens a horizontal span from the heroine to the boss and its strike spot,
 * then turns the span's middle into the follow camera's screenX. Start must find the camera first.
 */
#include "BossFraming.h"

#include "BossSpiderMovement.h"
#include "EnemyRoute.h"

#include "engine/camera/FollowCamera.h"

#include <algorithm>

void BossFraming::reflect(dw::TypeBuilder<BossFraming>& t) {
    t.field("boss", &BossFraming::boss)
        .field("player", &BossFraming::player)
        .field("margin", &BossFraming::margin);
}

void BossFraming::Start() {
    _camera = getComponent<dw::FollowCamera>();
    if (_camera == nullptr) {
        throw dw::DataError("'" + object().name() +
                            "': BossFraming needs a FollowCamera beside it");
    }
}

const dw::Object* BossFraming::spot() const {
    const dw::Object* b = boss.get();
    const auto* run = b != nullptr ? b->getComponent<EmmaMovement>() : nullptr;
    // The enabled check matters because a finished run still names a target, which would pull the
    // view aside during the patrol.
    return run != nullptr && run->enabled() ? run->target() : nullptr;
}

void BossFraming::Update() {
    const dw::Object* her = player.get();
    const dw::Object* b = boss.get();
    if (_camera == nullptr || her == nullptr) {
        return;
    }
    if (b == nullptr) {
        _camera->screenX = 0.5f;
        return;
    }
    // The middle of all she must watch: herself, the boss, and the spot it dives to.
    const float x = Route::at(*her).x;
    float lo = std::min(x, Route::at(*b).x);
    float hi = std::max(x, Route::at(*b).x);
    if (const dw::Object* s = spot()) {
        lo = std::min(lo, Route::at(*s).x);
        hi = std::max(hi, Route::at(*s).x);
    }
    const float width = 2.0f * _camera->orthographicSize * _camera->aspect;
    // With a width of 1600, her at 0 and the boss at 400, the middle is 200 and screenX becomes
    // 0.5 - 200/1600 = 0.375. Keep margin at 0.5 or less, as std::clamp needs ordered bounds.
    _camera->screenX = std::clamp(0.5f - ((lo + hi) / 2.0f - x) / width, margin, 1.0f - margin);
}
