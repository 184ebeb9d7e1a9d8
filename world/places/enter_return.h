// Where the player's car comes back to the city after the scene a zone led
// to. Put back where it stood, inside the zone, it would open the zone's
// panel again at once and hide the driving controls; so it comes back just
// outside the zone, on the side it drove in from, facing away from it.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace tt {

// A zone's volume seen from above: its centre, yaw and half extents (x, z).
struct ZoneFootprint {
    Vec3 centreM{0, 0, 0};
    float yawDeg = 0;
    Vec2 halfSizeM{4, 4};
};

struct ReturnPlace {
    Vec3 positionM{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

// What a car coming back keeps clear of the zone's edge, behind its tail.
inline constexpr float kReturnClearanceM = 1.5f;

// The four places beside the zone, each facing straight out of one of its
// sides with the tail `kReturnClearanceM` clear of it; the side `carAt`
// stands nearest to first, the opposite side last. The height is the car's.
std::vector<ReturnPlace> PlacesBesideZone(const ZoneFootprint& zone, const Vec3& carAt, float carLengthM);

}  // namespace tt
