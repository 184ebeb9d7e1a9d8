#include "world/city/road_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace tt::city {
namespace {

// Paint lies 12 mm above the asphalt at y = 0; in the same plane the two surfaces would flicker.
constexpr float kPaintY = 0.012f;
const Color kWhite = Color::FromHex(0xEDEDE8);
const Color kYellow = Color::FromHex(0xE2BE45);

Vec3 At(Vec2 p, float y) { return {p.x, y, p.y}; }

// A painted strip from a to b on the road, `width` across.
void Stripe(Kit& kit, Vec2 a, Vec2 b, float width, Color c) {
    // The ends must differ, as a zero-length strip has no direction to normalize. For a strip
    // running towards +z, `side` points to +x.
    Vec2 d = glm::normalize(b - a), side{d.y * width / 2, -d.x * width / 2};
    kit.Use(kMatte, c);
    kit.builder.AddQuad(At(a - side, kPaintY), At(b - side, kPaintY), At(b + side, kPaintY), At(a + side, kPaintY), Vec3(0, 1, 0));
}

// Dashes are 3 m long and start every 9 m, the first 1.5 m in. A 20 m line gets 1.5 to 4.5 and
// 10.5 to 13.5; one of 4.5 m or less gets none. A positive offset shifts the row towards `side`, a
// negative one to the other side.
void Dashes(Kit& kit, Vec2 a, Vec2 b, float offset, Color c) {
    Vec2 d = glm::normalize(b - a), side{d.y, -d.x};
    float length = glm::length(b - a);
    for (float t = 1.5f; t + 3 < length; t += 9) Stripe(kit, a + d * t + side * offset, a + d * (t + 3) + side * offset, 0.15f, c);
}

// The stretches of a street between its intersections (where markings go).
std::vector<std::pair<Vec2, Vec2>> Stretches(const CityPlan& plan, const StreetDesc& s) {
    std::vector<std::pair<Vec2, Vec2>> out;
    // Each segment between two points is cut on its own, so markings restart at every bend.
    // Neighbouring points must not coincide.
    for (size_t i = 0; i + 1 < s.pointsM.size(); ++i) {
        Vec2 a = s.pointsM[i], b = s.pointsM[i + 1];
        Vec2 d = glm::normalize(b - a);
        float length = glm::length(b - a);
        std::vector<std::pair<float, float>> cuts;  // along, radius
        for (const IntersectionDesc& x : plan.intersections) {
            Vec2 rel = x.centreM - a;
            float along = glm::dot(rel, d), across = std::fabs(rel.x * d.y - rel.y * d.x);
            // An intersection cuts this segment only if its centre lies within 1 m of the
            // segment's line and its circle reaches the segment lengthwise.
            if (across < 1 && along > -x.radiusM && along < length + x.radiusM) cuts.push_back({along, x.radiusM});
        }
        // The sweep below moves forward only, so the cuts must come in order along the segment.
        std::sort(cuts.begin(), cuts.end());
        float from = 0;
        for (auto [along, radius] : cuts) {
            // Pieces of 1 m or less are dropped. On a 100 m segment with radius 10 at 0 and radius
            // 8 at 60, the sweep yields 10 to 52 and then 68 to 100.
            if (along - radius > from + 1) out.push_back({a + d * from, a + d * (along - radius)});
            // The maximum keeps a small circle inside a larger one from pulling the start back
            // into the junction.
            from = std::max(from, along + radius);
        }
        if (length > from + 1) out.push_back({a + d * from, b});
    }
    return out;
}

// A moored boat: a pointed hull, a deck and a cabin, bow towards +z.
void Boat(Kit& kit, Vec3 at, float length, Color hull, int seed) {
    float w = length * 0.34f;
    std::vector<Vec2> outline{{-w / 2, -length / 2}, {w / 2, -length / 2}, {w / 2, length * 0.18f}, {0, length / 2},
                              {-w / 2, length * 0.18f}};
    Mat4 m = glm::rotate(glm::translate(Mat4(1), at + Vec3(0, 0.2f, 0)), -90 * kDeg2Rad, Vec3(1, 0, 0));
    kit.Use(kMatte, hull);
    kit.builder.AddExtrusion(outline, 1.4f, 0.12f, m);
    kit.Use(kMatte, Hex(0x2C4F7C));
    // 4 cm wider than the hull, so the band stands 2 cm proud on each side.
    kit.Box(at + Vec3(0, -0.35f, 0), {w + 0.04f, 0.25f, length * 0.66f});
    kit.Use(kMatte, Hex(0xF2EFE8));
    kit.Box(at + Vec3(0, 1.45f, -length * 0.12f), {w * 0.7f, 1.1f, length * 0.34f});
    kit.Use(kGlass, Hex(0x5F7F92));
    // Slightly wider than the cabin but shorter, so the glass shows on the long sides and stays
    // inside the walls at the ends.
    kit.Box(at + Vec3(0, 1.6f, -length * 0.12f), {w * 0.72f, 0.45f, length * 0.3f});
    (void)seed;
}

// The quay's edge: a railing with gaps where the piers run out over the water.
void Harbour(Kit& kit, Vec2 lo, Vec2 hi, std::vector<SolidBox>& solids) {
    std::vector<float> piers;
    const float edge = hi.y + 0.35f, y = kKerbHeightM;
    // Kept in ascending order, because the rail below is built from one pier to the next. The
    // water must reach beyond -153 and 123 in x, or a rail piece gets a negative length.
    piers = {-150, -40, 120};
    kit.Use(kMatte, Hex(0x3F454B));
    for (float x = lo.x + 1; x < hi.x; x += 2.5f) {
        bool gap = false;
        for (float p : piers) gap = gap || std::fabs(x - p) < 3;
        if (!gap) kit.Box({x, y + 0.5f, edge}, {0.08f, 1.0f, 0.08f});
    }
    float from = lo.x;
    for (float p : piers) {
        // The rail stops 3 m short of a pier's centre and resumes 3 m past it, matching the posts
        // left out above. Between -150 and -40 it runs from -147 to -43, so 104 m centred on -95.
        kit.Box({(from + p - 3) / 2, y + 1.0f, edge}, {p - 3 - from, 0.07f, 0.07f});
        from = p + 3;
    }
    kit.Box({(from + hi.x) / 2, y + 1.0f, edge}, {hi.x - from, 0.07f, 0.07f});
    const Color hulls[] = {Hex(0xF4F4F0), Hex(0xE8E2D2), Hex(0xB8413A), Hex(0xF4F4F0)};
    int n = 0;
    for (float p : piers) {
        kit.Use(kMatte, Hex(0x8A6A4A));  // timber deck on posts
        kit.Box({p, y - 0.15f, hi.y - 14}, {4, 0.3f, 28});
        // The solid is thicker than the drawn deck, but both tops lie at kerb height.
        solids.push_back({{p, y - 0.25f, hi.y - 14}, {4, 0.5f, 28}, 0, true});
        kit.Use(kMatte, Hex(0x5E4632));
        for (float z = hi.y - 2; z > hi.y - 28; z -= 5)
            for (float s : {-1.8f, 1.8f}) kit.Box({p + s, -1.2f, z}, {0.3f, 2.6f, 0.3f});
        for (float s : {-1.0f, 1.0f}) Boat(kit, {p + s * 5.5f, -0.9f, hi.y - 12 - n % 3 * 3}, 9 + n % 3 * 2, hulls[n++ % 4], n);
    }
}

// A field wall of dry stone just inside the plan's bounds on every side
// above the water: the fields beyond are only a picture, so a car must not
// reach them. The harbour side is the quay and the sea.
void EdgeWalls(Kit& kit, const Vec4& b, float south, std::vector<SolidBox>& solids) {
    constexpr float kThickM = 0.9f, kHighM = 1.3f;
    float y = kKerbHeightM + kHighM / 2;
    float midZ = (south + b.w) / 2, depth = b.w - south;
    const Vec3 walls[][2] = {
        {{b.x + kThickM / 2, y, midZ}, {kThickM, kHighM, depth}},
        {{b.z - kThickM / 2, y, midZ}, {kThickM, kHighM, depth}},
        {{(b.x + b.z) / 2, y, b.w - kThickM / 2}, {b.z - b.x, kHighM, kThickM}},
    };
    for (const auto& [centre, size] : walls) {
        kit.Use(kMatte, Hex(0x8C8577));
        kit.Box(centre, size);
        kit.Use(kMatte, Hex(0xA59E8F));  // a lighter coping along the top
        kit.Box(centre + Vec3(0, kHighM / 2 + 0.06f, 0), size + Vec3(size.x < 2 ? 0.2f : 0, 0.12f - kHighM, size.z < 2 ? 0.2f : 0));
        solids.push_back({centre, size + Vec3(0, 0.12f, 0), 0, false});
    }
}

}  // namespace

void DrawGround(Kit& kit, const CityPlan& plan, std::vector<SolidBox>& solids) {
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
    EdgeWalls(kit, b, south, solids);
    if (!plan.waterM.empty()) {
        kit.Use(kWater, Hex(0x2D6E8E));
        kit.Flat({(b.x + b.z) / 2, -0.9f, south - kBeyond / 2}, {b.z - b.x + 2 * kBeyond, kBeyond});
    }
    for (const auto& water : plan.waterM) {
        Vec2 lo = water[0], hi = water[0];
        for (const Vec2& p : water) lo = glm::min(lo, p), hi = glm::max(hi, p);
        Harbour(kit, lo, hi, solids);
        // The quay wall down to the water.
        kit.Use(kMatte, Hex(0x8E887C));
        kit.Box({(lo.x + hi.x) / 2, (kKerbHeightM - 1.4f) / 2, hi.y - 0.3f}, {hi.x - lo.x, kKerbHeightM + 1.4f, 0.6f});
        kit.Use(kMatte, Hex(0x4C4A45));
        kit.Box({(lo.x + hi.x) / 2, -3.0f, (lo.y + hi.y) / 2}, {hi.x - lo.x, 0.2f, hi.y - lo.y});
    }
}

void DrawStreetMarkings(Kit& kit, const CityPlan& plan, const StreetDesc& s) {
    kit.Place({0, 0}, 0);
    // Half the road's width. With two 3.5 m lanes each way it is 7, which puts lane dividers at
    // 3.5 and edge lines at 6.65 on either side.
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
            // Other streets get one dashed centre line and no lane dividers, whatever their lane
            // count.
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
        // Yaw 0 travels towards +z and yaw 90 towards +x.
        Vec2 travel{std::sin(a.yawDeg * kDeg2Rad), std::cos(a.yawDeg * kDeg2Rad)};
        Vec2 side{travel.y, -travel.x};
        Vec2 stop{a.stopLineM.x, a.stopLineM.z};
        // The stop line across the approach's lanes, then the zebra across the whole road.
        Stripe(kit, stop - side * (a.widthM / 2) - travel * 0.25f, stop + side * (a.widthM / 2) - travel * 0.25f, 0.45f, kWhite);
        // The stop point is the middle of the approach's own lanes, so half their width back
        // across lies the road's centre line.
        Vec2 centreLine = stop - side * (a.widthM / 2);
        // Bars run from one approach width left of the centre line to one right of it, which takes
        // the opposite side to be equally wide. For 3.5 m, t goes from 0.45 to 5.95 in six bars,
        // at offsets -3.05 to 2.45.
        for (float t = 0.45f; t < 2 * a.widthM - 0.3f; t += 1.1f) {
            Vec2 c = centreLine + side * (t - a.widthM);
            Stripe(kit, c + travel * 1.2f, c + travel * 4.6f, 0.55f, kWhite);
        }
    }
    (void)plan;
}

}  // namespace tt::city
