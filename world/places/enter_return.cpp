/*
 * Lists the places where a car can be put beside a zone, by moving the car into the zone's own
 * axes, ranking the four sides and stepping out from each.
 */
#include "world/places/enter_return.h"

#include <algorithm>
#include <cmath>

namespace tt {

std::vector<ReturnPlace> PlacesBesideZone(const ZoneFootprint& zone, const Vec3& carAt, float carLengthM) {
    const Quat yaw = Euler(0, zone.yawDeg, 0);
    const Vec3 local = glm::inverse(yaw) * (carAt - zone.centreM);
    // The floor keeps the divisions below from dividing by zero on a flat zone.
    const Vec2 half = glm::max(zone.halfSizeM, Vec2(0.01f));
    struct Side {
        Vec3 out;      // zone-local outward direction
        float half;    // the zone's half extent along it
        float reach;   // how far toward this side the car stands, in half extents
    };
    // With half extents (4, 3) and the car at local (3.6, 0, -1), the reaches are 0.9, -0.9, -0.33
    // and 0.33, so the order becomes +x, -z, +z, -x.
    std::vector<Side> sides = {{{1, 0, 0}, half.x, local.x / half.x},
                               {{-1, 0, 0}, half.x, -local.x / half.x},
                               {{0, 0, 1}, half.y, local.z / half.y},
                               {{0, 0, -1}, half.y, -local.z / half.y}};
    // Equal reaches keep the listed order.
    std::stable_sort(sides.begin(), sides.end(), [](const Side& a, const Side& b) { return a.reach > b.reach; });
    std::vector<ReturnPlace> places;
    for (const Side& s : sides) {
        Vec3 out = yaw * s.out;
        // For a half extent of 4 and a car 4 m long this is 4 + 2 + 1.5 = 7.5 m from the centre.
        Vec3 at = zone.centreM + out * (s.half + carLengthM * 0.5f + kReturnClearanceM);
        at.y = carAt.y;
        places.push_back({at, Euler(0, std::atan2(out.x, out.z) * kRad2Deg, 0)});
    }
    return places;
}

}  // namespace tt
