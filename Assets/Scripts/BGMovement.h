#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/TypeRegistry.h"

#include <vector>

/// A background layer that slides with the heroine's walking direction while she is near it:
/// towards waypoint 0 while she walks left, towards waypoint 1 while she walks right, resting
/// when she stands or when it has reached the end of its way. She is near inside its trigger
/// area, and after leaving it inside the rectangle of the layer's children 3 (top left) and 4
/// (bottom right). The layer leaves its parent once she has none, so keep it off the camera's
/// children: it would stop following the view.
class BGMovement : public dw::Component {
public:
    /// End points: 0 for walking left, 1 for walking right; others are never moved to.
    std::vector<dw::ObjectRef> waypoints;
    /// World units per second.
    float speed = 50.0f;

    /// Seconds between two samples of her position.
    static constexpr double kSampleSeconds = 0.05;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(dw::Object& other) override;
    void OnTriggerExit(dw::Object& other) override;

    int currentWaypointIndex() const { return _currentWaypointIndex; }
    bool isProximate() const { return _isProximate; }
    bool isStatic() const { return _isStatic; }

    static void reflect(dw::TypeBuilder<BGMovement>& t);

private:
    void checkData() const;
    bool playerInsideMarkers() const;

    int _currentWaypointIndex = 0;
    bool _isProximate = false;
    dw::ObjectRef _player;
    float _playerLocationDelta = 0.0f;
    float _originalPlayerLocation = 0.0f;
    float _lastLocationCheckTime = 0.0f;
    bool _playerIsMoving = false;
    dw::ObjectRef _topLeftTos;
    dw::ObjectRef _bottomRightTos;
    bool _proximateViaTos = false;
    bool _isStatic = false;
};
