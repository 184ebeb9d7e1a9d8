#include "world/city/road_meshes.h"

#include <algorithm>
#include <cmath>

namespace tt::city {
namespace {

constexpr float kPaintY = 0.012f;
const Color kWhite = Color::FromHex(0xEDEDE8);
const Color kYellow = Color::FromHex(0xE2BE45);

Vec3 At(Vec2 p, float y) { return {p.x, y, p.y}; }

// A painted strip from a to b on the road, `width` across.
void Stripe(Kit& kit, Vec2 a, Vec2 b, float width, Color c) {
    Vec2 d = glm::normalize(b - a), side{d.y * width / 2, -d.x * width / 2};
    kit.Use(kMatte, c);
    kit.builder.AddQuad(At(a - side, kPaintY), At(b - side, kPaintY), At(b + side, kPaintY), At(a + side, kPaintY), Vec3(0, 1, 0));
}

void Dashes(Kit& kit, Vec2 a, Vec2 b, float offset, Color c) {
    Vec2 d = glm::normalize(b - a), side{d.y, -d.x};
    float length = glm::length(b - a);
    for (float t = 1.5f; t + 3 < length; t += 9) Stripe(kit, a + d * t + side * offset, a + d * (t + 3) + side * offset, 0.15f, c);
}

// The stretches of a street between its intersections (where markings go).
std::vector<std::pair<Vec2, Vec2>> Stretches(const CityPlan& plan, const StreetDesc& s) {
    std::vector<std::pair<Vec2, Vec2>> out;
    for (size_t i = 0; i + 1 < s.pointsM.size(); ++i) {
        Vec2 a = s.pointsM[i], b = s.pointsM[i + 1];
        Vec2 d = glm::normalize(b - a);
        float length = glm::length(b - a);
        std::vector<std::pair<float, float>> cuts;  // along, radius
        for (const IntersectionDesc& x : plan.intersections) {
            Vec2 rel = x.centreM - a;
            float along = glm::dot(rel, d), across = std::fabs(rel.x * d.y - rel.y * d.x);
            if (across < 1 && along > -x.radiusM && along < length + x.radiusM) cuts.push_back({along, x.radiusM});
        }
        std::sort(cuts.begin(), cuts.end());
        float from = 0;
        for (auto [along, radius] : cuts) {
            if (along - radius > from + 1) out.push_back({a + d * from, a + d * (along - radius)});
            from = std::max(from, along + radius);
        }
        if (length > from + 1) out.push_back({a + d * from, b});
    }
    return out;
}

}  // namespace

void DrawGround(Kit& kit, const CityPlan& plan) {
    const Vec4& b = plan.boundsM;
    float south = b.y;
    for (const auto& water : plan.waterM)
        for (const Vec2& p : water) south = std::max(south, p.y);
    if (plan.waterM.empty()) south = b.y;
    // Asphalt everywhere above the water: the streets are the gaps between the blocks.
    kit.Place({0, 0}, 0);
    kit.Use(kMatte, Hex(0x3B3E43));
    kit.Flat({(b.x + b.z) / 2, 0, (south + b.w) / 2}, {b.z - b.x, b.w - south});
    // Fields beyond the plan to the haze, and the sea beyond the harbour,
    // so the city never ends at a cliff.
    constexpr float kBeyond = 1500;
    kit.Use(kMatte, Hex(0x7FA65A));
    kit.Flat({(b.x + b.z) / 2, kKerbHeightM, b.w + kBeyond / 2}, {b.z - b.x + 2 * kBeyond, kBeyond});
    kit.Flat({b.x - kBeyond / 2, kKerbHeightM, (south + b.w) / 2}, {kBeyond, b.w - south});
    kit.Flat({b.z + kBeyond / 2, kKerbHeightM, (south + b.w) / 2}, {kBeyond, b.w - south});
    if (!plan.waterM.empty()) {
        kit.Use(kWater, Hex(0x2D6E8E));
        kit.Flat({(b.x + b.z) / 2, -0.9f, south - kBeyond / 2}, {b.z - b.x + 2 * kBeyond, kBeyond});
    }
    for (const auto& water : plan.waterM) {
        Vec2 lo = water[0], hi = water[0];
        for (const Vec2& p : water) lo = glm::min(lo, p), hi = glm::max(hi, p);
        // The quay wall down to the water.
        kit.Use(kMatte, Hex(0x8E887C));
        kit.Box({(lo.x + hi.x) / 2, (kKerbHeightM - 1.4f) / 2, hi.y - 0.3f}, {hi.x - lo.x, kKerbHeightM + 1.4f, 0.6f});
        kit.Use(kMatte, Hex(0x4C4A45));
        kit.Box({(lo.x + hi.x) / 2, -3.0f, (lo.y + hi.y) / 2}, {hi.x - lo.x, 0.2f, hi.y - lo.y});
    }
}

void DrawStreetMarkings(Kit& kit, const CityPlan& plan, const StreetDesc& s) {
    kit.Place({0, 0}, 0);
    float half = s.lanesEachWay * s.laneWidthM;
    for (auto [a, b] : Stretches(plan, s)) {
        if (s.kind == StreetKind::Avenue) {
            Vec2 d = glm::normalize(b - a), side{d.y * 0.2f, -d.x * 0.2f};  // double centre line
            Stripe(kit, a + side, b + side, 0.14f, kYellow);
            Stripe(kit, a - side, b - side, 0.14f, kYellow);
            for (int k = 1; k < s.lanesEachWay; ++k) {
                Dashes(kit, a, b, k * s.laneWidthM, kWhite);
                Dashes(kit, a, b, -k * s.laneWidthM, kWhite);
            }
        } else {
            Dashes(kit, a, b, 0, kWhite);
        }
        Vec2 d = glm::normalize(b - a), side{d.y, -d.x};
        Stripe(kit, a + side * (half - 0.35f), b + side * (half - 0.35f), 0.12f, kWhite);  // edge lines
        Stripe(kit, a - side * (half - 0.35f), b - side * (half - 0.35f), 0.12f, kWhite);
    }
}

void DrawCrossings(Kit& kit, const CityPlan& plan, const IntersectionDesc& x) {
    kit.Place({0, 0}, 0);
    for (const ApproachDesc& a : x.approaches) {
        Vec2 travel{std::sin(a.yawDeg * kDeg2Rad), std::cos(a.yawDeg * kDeg2Rad)};
        Vec2 side{travel.y, -travel.x};
        Vec2 stop{a.stopLineM.x, a.stopLineM.z};
        // The stop line across the approach's lanes, then the zebra across the whole road.
        Stripe(kit, stop - side * (a.widthM / 2) - travel * 0.25f, stop + side * (a.widthM / 2) - travel * 0.25f, 0.45f, kWhite);
        Vec2 centreLine = stop - side * (a.widthM / 2);
        for (float t = 0.45f; t < 2 * a.widthM - 0.3f; t += 1.1f) {
            Vec2 c = centreLine + side * (t - a.widthM);
            Stripe(kit, c + travel * 1.2f, c + travel * 4.6f, 0.55f, kWhite);
        }
    }
    (void)plan;
}

}  // namespace tt::city
