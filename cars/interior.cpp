/*
 * Builds the cabin, the steering wheel and the gauge needle as separate meshes, assembled from
 * simple solids. Seats, dashboard, gauges and eye point share a few helpers for seat height, seat
 * line, dashboard line and driver's side, so a change to one helper moves everything derived from
 * it together. The wheel and needle are modelled around their own origins, while the position
 * functions return points in the car.
 */
#include "cars/interior.h"

#include "cars/body_mesh.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {
namespace {

float SeatBase(const BodyShape& s) { return s.clearance + 0.22f; }
float DashZ(const BodyShape& s) { return s.zCowl - 0.22f; }
// The seats keep at least 0.85 behind the dashboard line: with zCowl 0.8 that line is 0.58, so a
// pillar at 0 gives -0.27, not 0.25.
float SeatZ(const BodyShape& s) { return std::min(s.zBPillar + 0.25f, DashZ(s) - 0.85f); }

void Seat(MeshBuilder& b, float x, float y, float z, float w) {
    b.SetSubMesh(kInterior);
    b.AddBevelBox({w, 0.12f, 0.5f}, 0.04f, 1, Translate({x, y + 0.06f, z}));
    b.AddBevelBox({w, 0.6f, 0.12f}, 0.04f, 1, TRS({x, y + 0.38f, z - 0.26f}, {-12, 0, 0}));
    b.AddBevelBox({w * 0.55f, 0.16f, 0.1f}, 0.03f, 1, TRS({x, y + 0.76f, z - 0.33f}, {-12, 0, 0}));
}

}  // namespace

float DriverX(const BodyShape& s) { return -std::min(0.38f, s.halfWidth() * 0.42f); }

MeshRef BuildInteriorMesh(const BodyShape& s) {
    MeshBuilder b;
    float y = SeatBase(s);
    float zs = SeatZ(s);
    float dx = -DriverX(s);
    Seat(b, -dx, y, zs, 0.5f);
    Seat(b, dx, y, zs, 0.5f);
    bool rearBench = s.style == Style::Sedan || s.style == Style::Suv || s.style == Style::Hatchback ||
                     s.style == Style::Rally || s.style == Style::Muscle;
    // Under a trunk lid the bench stays ahead of the rear glass's foot, so its back never shows through the deck.
    float zr = s.hasTrunkLid ? std::max(zs - 0.85f, s.zDeck + 0.45f) : zs - 0.85f;
    // The bench is left out unless it clears the rear axle and leaves legroom: under a trunk lid,
    // zs 0 and zDeck -0.95 put zr at -0.5, a gap of 0.5, so none is built.
    if (rearBench && zr > s.zAxleR + 0.1f && zs - zr > 0.55f) {
        b.SetSubMesh(kInterior);
        b.AddBevelBox({s.halfWidth() * 1.6f, 0.14f, 0.5f}, 0.04f, 1, Translate({0, y + 0.07f, zr}));
        b.AddBevelBox({s.halfWidth() * 1.6f, 0.55f, 0.12f}, 0.04f, 1, TRS({0, y + 0.38f, zr - 0.26f}, {-10, 0, 0}));
    }
    // Dashboard with a hood over the gauges and a centre console.
    float dz = DashZ(s);
    float dy = s.cowlY - 0.02f;
    b.SetSubMesh(kInterior);
    b.AddBevelBox({s.halfWidth() * 1.8f, 0.2f, 0.35f}, 0.05f, 1, Translate({0, dy - 0.1f, dz}));
    b.SetSubMesh(kTrim);
    b.AddBevelBox({0.42f, 0.09f, 0.16f}, 0.03f, 1, Translate({-dx, dy + 0.02f, dz - 0.06f}));
    b.AddBox({0.22f, 0.45f, 0.5f}, Translate({0, y + 0.1f, dz - 0.4f}));
    b.SetSubMesh(kTrim);
    b.AddBox({s.halfWidth() * 1.8f, 0.02f, 1.8f}, Translate({0, y - 0.01f, (dz + zs) * 0.5f - 0.3f}));
    // Gauge faces.
    for (int g = 0; g < 2; ++g) {
        Vec3 c = GaugePosition(s, g);
        b.SetSubMesh(kChrome);
        b.AddCylinder(0.062f, 0.01f, 20, true, true, TRS(c + Vec3(0, 0, 0.008f), {90, 0, 0}));
        b.SetSubMesh(kTrim);
        // The dial lies 1 mm nearer the driver than the chrome's rear face (0.002 against 0.003),
        // so the two never share a plane.
        b.AddDisc(0.056f, 20, true, TRS(c + Vec3(0, 0, 0.002f), {-90, 0, 0}));
    }
    return b.Build("interior");
}

MeshRef BuildSteeringWheelMesh() {
    MeshBuilder b;
    b.SetSubMesh(kTrim);
    std::vector<Vec2> rim = {{0.165f, -0.015f}, {0.19f, -0.015f}, {0.19f, 0.015f}, {0.165f, 0.015f}};
    b.AddLathe(rim, 20, true, false, TRS({0, 0, 0}, {90, 0, 0}));
    b.AddCylinder(0.05f, 0.05f, 12, true, true, TRS({0, 0, 0}, {90, 0, 0}));
    for (float a : {0.0f, 120.0f, 240.0f}) {
        float r = a * kDeg2Rad;
        // Angle 0 points straight down, and a length of 0.17 runs just into the rim, whose inner
        // radius is 0.165.
        AddBeam(b, {0, 0, 0}, {std::sin(r) * 0.17f, -std::cos(r) * 0.17f, 0}, {0.035f, 0.015f});
    }
    return b.Build("steering wheel");
}

MeshRef BuildNeedleMesh() {
    MeshBuilder b;
    b.SetSubMesh(kTailLamp);
    b.AddBox({0.006f, 0.05f, 0.004f}, Translate({0, 0.022f, -0.004f}));
    b.SetSubMesh(kChrome);
    b.AddCylinder(0.008f, 0.006f, 8, true, true, TRS({0, 0, -0.005f}, {90, 0, 0}));
    return b.Build("needle");
}

Vec3 SteeringWheelPosition(const BodyShape& s) {
    return {DriverX(s), s.cowlY - 0.1f, DashZ(s) - 0.32f};
}

Vec3 GaugePosition(const BodyShape& s, int which) {
    return {DriverX(s) + (which == 0 ? -0.09f : 0.09f), s.cowlY + 0.015f, DashZ(s) - 0.135f};
}

Vec3 DriverEyes(const BodyShape& s) {
    // The cap keeps the eyes under a low roof: clearance 0.15 would put them at 1.32, but roofY
    // 1.3 limits them to 1.18.
    float y = std::min(SeatBase(s) + 0.95f, s.roofY - 0.12f);
    return {DriverX(s), y, SeatZ(s) - 0.12f};
}

}  // namespace tt::cars
