/*
 * Answers what lies at a point by testing it against simple shapes taken from the plan: a
 * rectangle for each street segment, the water polygons and the building footprints. HeightAt
 * builds on SurfaceAt, and IsDrivable combines both with the footprint test. A Vec2's y is the
 * world's z here. Footprints keep pointers to the plan's lots, so the plan must stay alive and its
 * lot lists unchanged.
 */
#include "world/city/city_ground.h"

#include <cmath>

namespace tt::city {
namespace {

// Local x and z axes of a yaw on the ground plane (yaw 0 looks along +Z).
void Axes(float yawDeg, Vec2& x, Vec2& z) {
    // At yaw 90 local z points along +x and local x along -z.
    float s = std::sin(yawDeg * kDeg2Rad), c = std::cos(yawDeg * kDeg2Rad);
    z = {s, c};
    x = {c, -s};
}

// Half the extent of a footprint along axis `axis`.
float Reach(const Footprint& f, Vec2 axis) {
    Vec2 x, z;
    Axes(f.yawDeg, x, z);
    // Projects both half sides onto the axis: a 2 x 4.5 m car at 45 degrees reaches (1 + 2.25) *
    // 0.707 = 2.3 m.
    return std::fabs(glm::dot(x, axis)) * f.halfSizeM.x + std::fabs(glm::dot(z, axis)) * f.halfSizeM.y;
}

bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 &a = polygon[i], &b = polygon[j];
        // Each edge crossed on the +x side flips the answer. Counting just one end of an edge as
        // above makes a shared corner count once, and skips level edges, which would divide by
        // zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

}  // namespace

bool Overlap(const Footprint& a, const Footprint& b) {
    // Separating axes: the two local axes of each rectangle.
    Vec2 axes[4];
    // One axis with a gap proves the rectangles apart. Reaches that just meet count as a gap, so
    // neighbours sharing an edge do not overlap.
    Axes(a.yawDeg, axes[0], axes[1]);
    Axes(b.yawDeg, axes[2], axes[3]);
    Vec2 d = b.centreM - a.centreM;
    for (const Vec2& axis : axes)
        if (std::fabs(glm::dot(d, axis)) >= Reach(a, axis) + Reach(b, axis)) return false;
    return true;
}

bool IsBuildingUse(const std::string& use) {
    return use == "tower" || use == "office" || use == "shop" || use == "house" || use == "apartment" ||
           use == "warehouse";
}

CityGround::CityGround(const CityPlan& plan) : bounds_(plan.boundsM), water_(plan.waterM) {
    for (const StreetDesc& s : plan.streets)
        for (size_t i = 0; i + 1 < s.pointsM.size(); ++i) {
            Vec2 d = s.pointsM[i + 1] - s.pointsM[i];
            float length = glm::length(d);
            if (length < 1e-3f) continue;
            // Lanes run both ways from the centre line, so 2 lanes of 3.5 m each way give a half
            // width of 7 m.
            roads_.push_back({s.pointsM[i], d / length, length, s.lanesEachWay * s.laneWidthM});
        }
    for (const BlockDesc& block : plan.blocks)
        for (const LotDesc& lot : block.lots)
            if (IsBuildingUse(lot.use)) buildings_.push_back({{lot.centreM, lot.sizeM * 0.5f, lot.yawDeg}, &lot});
}

Surface CityGround::SurfaceAt(Vec2 p) const {
    if (p.x < bounds_.x || p.y < bounds_.y || p.x > bounds_.z || p.y > bounds_.w) return Surface::Outside;
    // Roads come before water, so a street crossing the harbour counts as road.
    for (const RoadPiece& r : roads_) {
        Vec2 rel = p - r.from;
        float along = glm::dot(rel, r.dir);
        float across = std::fabs(rel.x * r.dir.y - rel.y * r.dir.x);
        if (along >= 0 && along <= r.length && across <= r.halfWidth) return Surface::Road;
    }
    for (const auto& w : water_)
        if (Inside(w, p)) return Surface::Water;
    return Surface::Land;
}

float CityGround::HeightAt(Vec2 p) const {
    switch (SurfaceAt(p)) {
        case Surface::Road: return 0;
        case Surface::Land: return kKerbHeightM;
        default: return -2.0f;
    }
}

const LotDesc* CityGround::BuildingOver(const Footprint& area) const {
    for (const auto& [footprint, lot] : buildings_)
        if (Overlap(area, footprint)) return lot;
    return nullptr;
}

bool CityGround::IsDrivable(const Vec3& p, float yawDeg, Vec2 sizeM) const {
    Vec2 flat{p.x, p.z};
    Surface s = SurfaceAt(flat);
    if (s != Surface::Road && s != Surface::Land) return false;
    if (std::fabs(p.y - HeightAt(flat)) > 1.0f) return false;
    return BuildingOver({flat, sizeM * 0.5f, yawDeg}) == nullptr;
}

}  // namespace tt::city
