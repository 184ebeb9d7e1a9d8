/*
 * Draws the ground of one city block and what stands on it: the slab with its pavement and kerb,
 * then lot by lot either a building or an open space such as a park, plaza, yard or fuel station.
 * Shapes go into the kit, which holds the current placement and material, so Place and Use must
 * come before the shapes that rely on them. Collision boxes and street props are appended to the
 * context in world coordinates instead. Choices that look random are computed from lot seeds and
 * loop counters, so the same plan gives the same block.
 */
#include "world/city/block_meshes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "world/city/building_meshes.h"

namespace tt::city {
namespace {

struct Rect {
    float x0, z0, x1, z1;
    Vec2 Centre() const { return {(x0 + x1) / 2, (z0 + z1) / 2}; }
    Vec2 Size() const { return {x1 - x0, z1 - z0}; }
};

// Needs a non-empty outline, as it starts from point 0; DrawBlock turns away outlines of fewer
// than three points.
Rect BoundsOf(const std::vector<Vec2>& outline) {
    Rect r{outline[0].x, outline[0].y, outline[0].x, outline[0].y};
    for (const Vec2& p : outline) r = {std::min(r.x0, p.x), std::min(r.z0, p.y), std::max(r.x1, p.x), std::max(r.z1, p.y)};
    return r;
}

Color LandColour(District d) {
    switch (d) {
        case District::Downtown: return Hex(0xBDB6A8);
        case District::Residential: return Hex(0x74A04F);
        case District::Industrial: return Hex(0x8F8E8A);
        case District::Park: return Hex(0x6E9F48);
        case District::Waterfront: return Hex(0xC4BBA8);
    }
    return Hex(0x888888);
}

// Distance from the block edge to the road, walking outwards (0 where no road comes).
float PavementTowards(const CityGround& ground, Vec2 from, Vec2 out) {
    // Samples in steps of 0.25 m up to 7.75 m and takes the first hit, so a road that starts 3.1 m
    // out gives 3.25. A road further away counts as none.
    for (float d = 0.25f; d < 8; d += 0.25f)
        if (ground.SurfaceAt(from + out * d) == Surface::Road) return d - 0.25f + 0.25f;
    return 0;
}

// True when a prop here would stand in a marked place.
bool InPlace(const CityPlan& plan, Vec2 p) {
    for (const PlaceDesc& place : plan.places) {
        if (place.kind == PlaceKind::TrafficArea || place.kind == PlaceKind::Sign) continue;
        // The place's half size grows by 1.5 m, so a place of 10 by 6 m keeps props out of 13 by 9
        // m.
        Footprint f{{place.positionM.x, place.positionM.z}, Vec2(place.sizeM.x, place.sizeM.z) * 0.5f + 1.5f, place.yawDeg};
        if (Overlap(f, {p, {0.4f, 0.4f}, 0})) return true;
    }
    return false;
}

void AddProp(BlockContext& ctx, PropKind kind, Vec2 p, float yaw, float scale, Color tint) {
    // Props that would stand in a marked place or too close to a building are dropped silently, so
    // callers can lay out regular rows without checking.
    if (InPlace(ctx.plan, p) || ctx.ground.BuildingOver({p, {1.2f, 1.2f}, 0})) return;
    ctx.props.push_back({kind, {p.x, kKerbHeightM, p.y}, yaw, scale, tint, {}});
}

Color Leaf(unsigned n) {
    static const unsigned shades[] = {0x4E8A3A, 0x5E9A40, 0x3F7A36, 0x6FA347, 0x557F33};
    return Hex(shades[n % 5u]);
}

// The slab: land in the middle, a pavement ring to the roads, a kerb face round it.
void Slab(Kit& kit, const BlockDesc& block, const Rect& r, BlockContext& ctx, float pave[4]) {
    Vec2 c = r.Centre();
    // The sides run +z, +x, -z, -x, and outs, mids and pave share that order. It also makes s * 90
    // the outward yaw of a side, which the lamps use.
    const Vec2 outs[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const Vec2 mids[4] = {{c.x, r.z1}, {r.x1, c.y}, {c.x, r.z0}, {r.x0, c.y}};
    for (int s = 0; s < 4; ++s) pave[s] = PavementTowards(ctx.ground, mids[s], outs[s]);
    Rect o{r.x0 - pave[3], r.z0 - pave[2], r.x1 + pave[1], r.z1 + pave[0]};
    kit.Place({0, 0}, 0);
    kit.Use(kMatte, LandColour(block.district));
    kit.Flat({c.x, kKerbHeightM, c.y}, r.Size());
    kit.Use(kMatte, Hex(0xB4B0A8));
    float y = kKerbHeightM;
    // The strips on the z sides span the full outer width and so cover the corners; those on the x
    // sides stop at the block's own depth, so the strips do not overlap.
    if (pave[0] > 0) kit.Flat({(o.x0 + o.x1) / 2, y, (r.z1 + o.z1) / 2}, {o.x1 - o.x0, pave[0]});
    if (pave[2] > 0) kit.Flat({(o.x0 + o.x1) / 2, y, (r.z0 + o.z0) / 2}, {o.x1 - o.x0, pave[2]});
    if (pave[1] > 0) kit.Flat({(r.x1 + o.x1) / 2, y, c.y}, {pave[1], r.z1 - r.z0});
    if (pave[3] > 0) kit.Flat({(r.x0 + o.x0) / 2, y, c.y}, {pave[3], r.z1 - r.z0});
    // Kerb: a lighter edge on top and the face down to the road.
    kit.Use(kMatte, Hex(0xD6D2CA));
    Vec2 oc{(o.x0 + o.x1) / 2, (o.z0 + o.z1) / 2}, os{o.x1 - o.x0, o.z1 - o.z0};
    // The kerb's top ends 5 mm above the pavement, so it shows instead of flickering with the flat
    // at the same height.
    kit.Box({oc.x, y / 2, o.z1 - 0.12f}, {os.x, y + 0.01f, 0.24f});
    kit.Box({oc.x, y / 2, o.z0 + 0.12f}, {os.x, y + 0.01f, 0.24f});
    kit.Box({o.x1 - 0.12f, y / 2, oc.y}, {0.24f, y + 0.01f, os.y});
    kit.Box({o.x0 + 0.12f, y / 2, oc.y}, {0.24f, y + 0.01f, os.y});
    // The solid reaches from 0.5 m below zero up to y: the centre (y - 0.5) / 2 and the height y +
    // 0.5 put its top level with the pavement.
    ctx.solids.push_back({{oc.x, (y - 0.5f) / 2, oc.y}, {os.x, y + 0.5f, os.y}, 0, true});
    // Street trees and lamps along the pavements, clear of the corners.
    bool trees = block.district != District::Industrial;
    for (int s = 0; s < 4; ++s) {
        if (pave[s] < 2) continue;
        Vec2 along{-outs[s].y, outs[s].x};
        float half = (s % 2 == 0 ? r.x1 - r.x0 : r.z1 - r.z0) / 2;
        Vec2 kerbLine = mids[s] + outs[s] * (pave[s] - 0.9f);
        int n = 0;
        // Starts and stops 10 m from the corners, in steps of 16 m. A side of 60 m has t at -20,
        // -4 and 12, which gives lamp, tree, lamp. A side shorter than 20 m gets nothing.
        for (float t = -half + 10; t <= half - 10; t += 16, ++n) {
            if (n % 2 == 0) AddProp(ctx, PropKind::Lamp, kerbLine + along * t + outs[s] * 0.3f, s * 90.0f, 1, {1, 1, 1, 1});
            else if (trees) AddProp(ctx, PropKind::Tree, kerbLine + along * t, t * 7, 0.85f + 0.05f * (n % 4), Leaf(static_cast<unsigned>(n + s)));
        }
    }
}

void Paving(Kit& kit, const LotDesc& lot, Color c, float lift = 0.01f) {
    // The kit stays in the lot's frame after this call, and OpenLot goes on drawing in it.
    kit.Place(lot.centreM, lot.yawDeg, kKerbHeightM);
    kit.Use(kMatte, c);
    kit.Flat({0, lift, 0}, lot.sizeM);
}

// Trees scattered over open ground, keeping two crossing paths free.
void Grove(const LotDesc& lot, BlockContext& ctx, float spacing, bool paths) {
    int n = 0;
    for (float x = -lot.sizeM.x / 2 + spacing / 2; x < lot.sizeM.x / 2; x += spacing)
        for (float z = -lot.sizeM.y / 2 + spacing / 2; z < lot.sizeM.y / 2; z += spacing, ++n) {
            // A hash of the seed and the grid index, wrapping in unsigned arithmetic, supplies the
            // shift, size, kind and gaps. With a spacing of 11 the shift is at most 3.3 m along an
            // axis, so a tree stays within its own cell.
            unsigned h = static_cast<unsigned>(lot.seed) * 2654435761u + n * 40503u;
            float jx = ((h >> 8) % 100) / 100.0f - 0.5f, jz = ((h >> 16) % 100) / 100.0f - 0.5f;
            Vec2 p = lot.centreM + Vec2(x + jx * spacing * 0.6f, z + jz * spacing * 0.6f);
            // The paths are 5 m wide, so keeping 3.5 m from the centre line leaves at least 1 m
            // between a path's edge and a trunk's centre.
            if (paths && (std::fabs(p.x - lot.centreM.x) < 3.5f || std::fabs(p.y - lot.centreM.y) < 3.5f)) continue;
            if (h % 7 == 0) continue;
            AddProp(ctx, h % 3 == 0 ? PropKind::Pine : PropKind::Tree, p, static_cast<float>(h % 360), 0.8f + (h % 5) * 0.1f, Leaf(h));
        }
}

// A round basin with a column and a bowl in the middle of a plaza.
void Fountain(Kit& kit, const LotDesc& lot, BlockContext& ctx) {
    auto at = [](float y) { return glm::translate(Mat4(1), Vec3(0, y, 0)); };
    kit.Use(kMatte, Hex(0xB9B2A3));
    kit.builder.AddCylinder(4.2f, 0.7f, 20, false, false, at(0.35f));  // open at the top: the water shows
    kit.builder.AddCylinder(0.45f, 2.2f, 10, true, false, at(1.1f));
    kit.builder.AddCylinder(1.5f, 0.3f, 14, true, false, at(2.2f));
    kit.Use(kGlass, Hex(0x4C8FB0));  // glossy like the windows, so the plaza's cell keeps its draws
    // The water lies at 0.55 m, 15 cm below the rim, and is slightly narrower than the basin.
    kit.builder.AddDisc(4.15f, 20, true, at(0.55f));
    // Benches round the basin, facing it.
    for (int i = 0; i < 4; ++i) {
        float a = (45.0f + i * 90.0f) * kDeg2Rad;
        // Rotating by a turns local +z outwards, so the backrest at z 0.25 ends up on the side
        // away from the water.
        Mat4 m = glm::rotate(glm::translate(Mat4(1), Vec3(std::sin(a) * 7.5f, 0, std::cos(a) * 7.5f)), a, Vec3(0, 1, 0));
        kit.Use(kMatte, Hex(0x7A5A3C));
        kit.builder.AddBox({1.8f, 0.08f, 0.5f}, m * at(0.45f));
        kit.builder.AddBox({1.8f, 0.4f, 0.06f}, m * glm::translate(Mat4(1), Vec3(0, 0.7f, 0.25f)));
        kit.Use(kMatte, Hex(0x3F454B));
        for (float x : {-0.75f, 0.75f}) kit.builder.AddBox({0.08f, 0.45f, 0.45f}, m * glm::translate(Mat4(1), Vec3(x, 0.22f, 0)));
    }
    ctx.solids.push_back({{lot.centreM.x, kKerbHeightM + 0.35f, lot.centreM.y}, {8.4f, 0.7f, 8.4f}, 0, false});
}

// Shipping containers stacked in the corners of a yard, clear of its places.
void Containers(Kit& kit, const LotDesc& lot, BlockContext& ctx) {
    static const unsigned colours[] = {0xB8432F, 0x2F6DA8, 0x3C8C4E, 0xD39B2A, 0x7A7F85, 0x9B3F6E};
    const Vec2 box{2.45f, 6.1f};
    int n = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            unsigned h = static_cast<unsigned>(lot.seed) * 2246822519u + n++ * 3266489917u;
            if (h % 4 == 0) continue;
            for (int k = 0; k < 2; ++k) {
                Vec2 local{sx * (lot.sizeM.x / 2 - 3 - k * 2.7f), sz * (lot.sizeM.y / 2 - 5)};
                Vec2 at = lot.centreM + local;
                if (InPlace(ctx.plan, at)) continue;
                int high = 1 + static_cast<int>((h >> (k * 3)) % 2);
                for (int level = 0; level < high; ++level) {
                    kit.Use(kMatte, Hex(colours[(h >> (k * 5 + level)) % 6]));
                    // Levels are 2.6 m apart and a container is 2.58 m tall, which leaves a 2 cm
                    // gap between stacked ones.
                    kit.Box({local.x, 0.01f + 1.3f + level * 2.6f, local.y}, {box.x, 2.58f, box.y});
                }
                ctx.solids.push_back({{at.x, kKerbHeightM + high * 1.3f, at.y}, {box.x, high * 2.6f, box.y}, 0, false});
            }
        }
}

void OpenLot(Kit& kit, const LotDesc& lot, BlockContext& ctx, District district) {
    if (lot.use == "park") {
        bool big = lot.sizeM.x > 45 || lot.sizeM.y > 45;
        if (big || district == District::Park) {
            // Placed at yaw 0 to match Grove, which keeps the paths free along the world axes.
            kit.Place(lot.centreM, 0, kKerbHeightM);
            kit.Use(kMatte, Hex(0xCDBF9E));
            kit.Flat({0, 0.01f, 0}, {5, lot.sizeM.y});
            kit.Flat({0, 0.012f, 0}, {lot.sizeM.x, 5});
        }
        Grove(lot, ctx, big ? 11.0f : 9.0f, big || district == District::Park);
    } else if (lot.use == "plaza") {
        Paving(kit, lot, Hex(0xD3CAB8));
        kit.Use(kMatte, Hex(0xA99F8C));
        kit.Flat({0, 0.014f, 0}, {lot.sizeM.x - 4, 1.0f});
        kit.Flat({0, 0.014f, 0}, {1.0f, lot.sizeM.y - 4});
        if (!InPlace(ctx.plan, lot.centreM) && lot.sizeM.x < 40) Fountain(kit, lot, ctx);
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                AddProp(ctx, PropKind::Tree, lot.centreM + Vec2(sx * (lot.sizeM.x / 2 - 3), sz * (lot.sizeM.y / 2 - 3)), sx * 40, 1.0f, Leaf(static_cast<unsigned>(lot.seed)));
    } else if (lot.use == "yard") {
        Paving(kit, lot, Hex(0x66676A));
        kit.Use(kMatte, Hex(0xD8B53E));
        Vec2 s = lot.sizeM;
        kit.Flat({0, 0.014f, s.y / 2 - 1}, {s.x - 2, 0.2f});
        kit.Flat({0, 0.014f, -s.y / 2 + 1}, {s.x - 2, 0.2f});
        Containers(kit, lot, ctx);
    } else if (lot.use == "fuel") {
        Paving(kit, lot, Hex(0xA7A39C));
        // Canopy on four columns over two pump islands, the kiosk behind.
        kit.Use(kMatte, Hex(0xF1F1EE));
        kit.Box({0, 5.6f, 0}, {18, 0.7f, 11});
        kit.Use(kMatte, Hex(0xC8362E));
        // At the same height as the canopy but thinner and 5 cm wider all round, so it shows as a
        // red band along the edge.
        kit.Box({0, 5.6f, 0}, {18.1f, 0.3f, 11.1f});
        kit.Use(kMatte, Hex(0xD9D9D6));
        for (float x : {-8.0f, 8.0f})
            for (float z : {-4.5f, 4.5f}) kit.Box({x, 2.6f, z}, {0.4f, 5.3f, 0.4f});
        for (float x : {-3.5f, 3.5f}) {
            kit.Use(kMatte, Hex(0xB9B6AF));
            kit.Box({x, 0.12f, 0}, {1.2f, 0.25f, 5.0f});
            kit.Use(kMatte, Hex(0xC8362E));
            kit.Box({x, 1.0f, 0}, {0.7f, 1.6f, 1.0f});
            kit.Use(kLamp, Hex(0xFFFFFF));
            kit.Box({x, 5.2f, 0}, {1.0f, 0.08f, 6.0f});
        }
        kit.Use(kMatte, Hex(0xE9E5DC));
        kit.Box({0, 1.8f, -lot.sizeM.y / 2 + 3.5f}, {9, 3.6f, 5});
        kit.Use(kGlass, Hex(0x7FA3B8));
        kit.OnWall({-4.5f, 0, -lot.sizeM.y / 2 + 6.0f}, {1, 0, 0}, {0, 0, 1}, 1, 8, 0.4f, 2.8f);
        float yaw = lot.yawDeg * kDeg2Rad;
        // Solids take world coordinates, so the kiosk's offset along the lot's z axis is turned by
        // the yaw here; at a yaw of 90 degrees it lies along world x.
        Vec2 kiosk = lot.centreM + Vec2(std::sin(yaw), std::cos(yaw)) * (-lot.sizeM.y / 2 + 3.5f);
        ctx.solids.push_back({{kiosk.x, kKerbHeightM + 1.8f, kiosk.y}, {9, 3.6f, 5}, lot.yawDeg, false});
    }
}

}  // namespace

void DrawBlock(Kit& kit, const BlockDesc& block, BlockContext& ctx) {
    if (block.outlineM.size() < 3) return;
    Rect r = BoundsOf(block.outlineM);
    float pave[4];
    Slab(kit, block, r, ctx, pave);
    for (const LotDesc& lot : block.lots) {
        float h = BuildingHeight(lot);
        // A height of 0 or less marks an open lot, which gets no building and no building solid.
        if (h <= 0) {
            OpenLot(kit, lot, ctx, block.district);
            continue;
        }
        kit.Place(lot.centreM, lot.yawDeg, kKerbHeightM);
        DrawBuilding(kit, lot);
        ctx.solids.push_back({{lot.centreM.x, kKerbHeightM + h / 2, lot.centreM.y}, {lot.sizeM.x, h, lot.sizeM.y}, lot.yawDeg, false});
        if (lot.use == "house") {
            // The drive to the pavement and a tree in the front garden.
            float yaw = lot.yawDeg * kDeg2Rad;
            // World directions of the lot's z and x axes, needed because props bypass the kit's
            // placement: at yaw 0 fwd is (0, 1) and side is (1, 0).
            Vec2 fwd{std::sin(yaw), std::cos(yaw)}, side{fwd.y, -fwd.x};
            // The garden is drawn in the frame placed before DrawBuilding, so that call must leave
            // the placement as it was.
            kit.Use(kMatte, Hex(0xA8A399));
            kit.Flat({lot.sizeM.x / 2 - 1.5f, 0.01f, lot.sizeM.y / 2 + 4.0f}, {3.0f, 8.0f});
            // A low hedge along the pavement, open at the drive and the path to the door.
            kit.Use(kMatte, Hex(0x4C7F37));  // in the block's own draw: a hedge needs no material of its own
            float front = lot.sizeM.y / 2 + 7.6f, w = lot.sizeM.x + 4;
            // On a lot 14 m wide the left piece runs from x -9 to -1 and the right one from 1 to
            // 3.8. The 2 m between them is the path to the door, and the drive takes 4 to 7.
            kit.Box({-w / 2 + (w / 2 - 1.0f) / 2, 0.45f, front}, {w / 2 - 1.0f, 0.9f, 0.7f});
            kit.Box({(1.0f + lot.sizeM.x / 2 - 3.2f) / 2, 0.45f, front}, {lot.sizeM.x / 2 - 4.2f, 0.9f, 0.7f});
            AddProp(ctx, PropKind::Tree, lot.centreM + fwd * (lot.sizeM.y / 2 + 4.0f) - side * (lot.sizeM.x / 2 - 1.5f), lot.yawDeg,
                    0.7f, Leaf(static_cast<unsigned>(lot.seed)));
        }
    }
}

}  // namespace tt::city
