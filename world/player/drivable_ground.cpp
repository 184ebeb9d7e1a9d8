/*
 * Rejects a point by the cheap tests first (finite, height, bounds) and only then walks through
 * the building lots.
 */
#include "world/player/drivable_ground.h"

#include <cmath>

namespace tt::player {

namespace {

bool InsideLot(const city::LotDesc& lot, Vec2 p) {
    // Into the lot's own frame: yaw turns +Z towards +X.
    float yaw = lot.yawDeg * kDeg2Rad;
    // With a yaw of 90 degrees an offset of (1, 0) becomes local (0, 1).
    Vec2 d = p - lot.centreM;
    float localX = d.x * std::cos(yaw) - d.y * std::sin(yaw);
    float localZ = d.x * std::sin(yaw) + d.y * std::cos(yaw);
    return std::abs(localX) < lot.sizeM.x * 0.5f && std::abs(localZ) < lot.sizeM.y * 0.5f;
}

}  // namespace

bool IsBuildingUse(const std::string& use) {
    return use == "tower" || use == "office" || use == "shop" || use == "house" || use == "apartment" ||
           use == "warehouse";
}

bool IsDrivableGround(const city::CityPlan& plan, const Vec3& point) {
    // NaN fails every comparison below, so without this line it would pass as drivable.
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return false;
    if (point.y < kBelowGroundM) return false;
    const Vec2 p{point.x, point.z};
    // Holds min x, min z, max x, max z; a point on the edge is inside.
    const Vec4& b = plan.boundsM;
    if (p.x < b.x || p.y < b.y || p.x > b.z || p.y > b.w) return false;
    for (const city::BlockDesc& block : plan.blocks)
        for (const city::LotDesc& lot : block.lots)
            if (IsBuildingUse(lot.use) && InsideLot(lot, p)) return false;
    return true;
}

}  // namespace tt::player
