/*
 * Rejects a route that is too short or has a waypoint that does not exist, by throwing an error
 * that names the field.
 */
#include "Waypoints.h"

#include <stdexcept>

void checkWaypoints(const std::vector<dw::ObjectRef>& waypoints, std::size_t atLeast,
                    const std::string& field) {
    if (waypoints.size() < atLeast) {
        throw std::invalid_argument("field '" + field + "': " + std::to_string(waypoints.size()) +
                                    " waypoints, the route needs at least " +
                                    std::to_string(atLeast));
    }
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // The first bad entry ends the check; its index counts from 0, so the third one reads
        // "waypoints[2]".
        if (!waypoints[i].exists()) {
            throw std::invalid_argument("field '" + field + "[" + std::to_string(i) +
                                        "]': no waypoint set");
        }
    }
}
