#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <string>
#include <vector>

/// The data rule of the mechanisms' routes: `atLeast` waypoints, every one an existing object.
/// Throws std::invalid_argument naming `field` otherwise (the loader adds map and object).
void checkWaypoints(const std::vector<dw::ObjectRef>& waypoints, std::size_t atLeast,
                    const std::string& field = "waypoints");
