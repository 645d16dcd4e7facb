/*
 * Slides a layer between two waypoints according to which way the player has moved since her last
 * sampled position. The trigger callbacks set and clear _isProximate, which gates both the
 * sampling and the movement, and the marker rectangle can keep it set after she has left the
 * trigger. Update samples, picks the waypoint from the sign of the difference, settles whether the
 * layer rests, and then moves it. Start has to run first, since it looks up the player and the
 * markers.
 */
#include "BGMovement.h"

#include "Waypoints.h"

#include "engine/core/Engine.h"

#include <stdexcept>

namespace {

// Indices count from 0, so the layer needs at least five children, which checkData enforces.
constexpr int kTopLeftChild = 3;
constexpr int kBottomRightChild = 4;

dw::ObjectRef childRef(const dw::Object& o, int index) {
    const dw::Object* c = o.child(index);
    return c ? c->ref() : dw::ObjectRef();
}

} // namespace

void BGMovement::checkData() const {
    checkWaypoints(waypoints, 2);
    if (object().childCount() <= kBottomRightChild) {
        throw std::invalid_argument("children 3 and 4 mark the corners of the nearness "
                                    "rectangle; the layer has " +
                                    std::to_string(object().childCount()) + " children");
    }
}

void BGMovement::Start() {
    dw::Object* p = dw::engine().scenes().findWithTag("Player");
    _player = p ? p->ref() : dw::ObjectRef();
    _topLeftTos = childRef(object(), kTopLeftChild);
    _bottomRightTos = childRef(object(), kBottomRightChild);
}

// The comparisons are strict: with corners (0, 10) and (20, 0), the point (5, 5) is inside but (0,
// 5) on the edge is not. A missing player or marker counts as outside.
bool BGMovement::playerInsideMarkers() const {
    const dw::Object* p = _player.get();
    const dw::Object* tl = _topLeftTos.get();
    const dw::Object* br = _bottomRightTos.get();
    if (p == nullptr || tl == nullptr || br == nullptr) {
        return false;
    }
    const dw::Vec3 at = p->transform().position();
    const dw::Vec3 a = tl->transform().position();
    const dw::Vec3 b = br->transform().position();
    return at.y > b.y && at.y < a.y && at.x > a.x && at.x < b.x;
}

void BGMovement::OnTriggerEnter(dw::Object&) {
    // Anything entering makes the layer near; only the heroine leaving ends it.
    _isProximate = true;
}

void BGMovement::OnTriggerExit(dw::Object& other) {
    if (!other.compareTag("Player")) {
        return;
    }
    if (playerInsideMarkers()) {
        // Nearness passes from the trigger to the rectangle; Update ends it once she is outside
        // the markers.
        _proximateViaTos = true;
    } else {
        _isProximate = false;
    }
}

void BGMovement::Update() {
    dw::Object* player = _player.get();
    if (player == nullptr) {
        return;
    }
    const double now = dw::engine().time().time();
    const float playerX = player->transform().position().x;
    // A last time of 0 means no sample has been taken yet. After a sample at 1.00 s, one at 1.03 s
    // is too early and one at 1.06 s is due. On the frame that samples, the difference below is 0
    // and counts as standing still.
    if (_isProximate && (_lastLocationCheckTime == 0.0f ||
                         now - static_cast<double>(_lastLocationCheckTime) > kSampleSeconds)) {
        _lastLocationCheckTime = static_cast<float>(now);
        _originalPlayerLocation = playerX;
    }
    _playerLocationDelta = playerX - _originalPlayerLocation;

    if (object().parent() != nullptr && player->parent() == nullptr) {
        transform().detach();
    }

    if (_playerLocationDelta < 0.0f) {
        _currentWaypointIndex = 0;
        _playerIsMoving = true;
    } else if (_playerLocationDelta > 0.0f) {
        _currentWaypointIndex = 1;
        _playerIsMoving = true;
    } else {
        _isStatic = true;
        _playerIsMoving = false;
    }

    const dw::Object* target = waypoints[_currentWaypointIndex].get();
    if (target == nullptr) {
        return;
    }
    const dw::Vec2 here = transform().position().xy();
    // Moving the index on is what keeps the layer at rest. Walking right into waypoint 1 of two
    // turns the index to 0, so the test below, which wants index 1 for a rightward walk, leaves
    // _isStatic set. When she turns left, index 0 matches and the layer is released.
    if (dw::hasArrived(here, target->transform().position().xy())) {
        _currentWaypointIndex = (_currentWaypointIndex + 1) % static_cast<int>(waypoints.size());
        _isStatic = true;
    }

    if (_isStatic && ((_currentWaypointIndex == 1 && _playerLocationDelta > 0.0f) ||
                      (_currentWaypointIndex == 0 && _playerLocationDelta < 0.0f))) {
        _isStatic = false;
    }

    if (_playerIsMoving && !_isStatic && _isProximate) {
        const dw::Object* to = waypoints[_currentWaypointIndex].get();
        if (to != nullptr) {
            const float dt = static_cast<float>(dw::engine().time().deltaTime());
            transform().setPosition(
                dw::moveTowards(here, to->transform().position().xy(), speed * dt));
        }
    }

    if (_proximateViaTos && !playerInsideMarkers()) {
        _isProximate = false;
        _proximateViaTos = false;
    }
}

void BGMovement::reflect(dw::TypeBuilder<BGMovement>& t) {
    t.field("waypoints", &BGMovement::waypoints)
        .field("speed", &BGMovement::speed)
        .check(&BGMovement::checkData);
}
