/*
 * Builds a whole wheel as one mesh: BuildWheelMesh looks the design up by name, adds the tyre,
 * then lets the design's function add the rim to the same builder. The designs are put together
 * from shared pieces (rings, discs, spokes, barrel, hub) placed by angle and radius around the X
 * axle. The builder's current sub-mesh is shared state that decides the material of whatever is
 * added next, and Barrel and Hub change it, so a design must select its slot again after calling
 * them.
 */
#include "cars/rim_models.h"

#include <cmath>
#include <map>

#include "cars/body_mesh.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {
namespace {

constexpr float kRimR = 0.185f;   // rim radius inside the tyre
constexpr float kFaceX = 0.075f;  // where the spokes stand, towards the outside

// A point on the wheel face: angle in degrees around the axle (X), radius.
Vec3 Polar(float x, float deg, float r) {
    // Angle 0 points to +z and 90 to +y, so 90 is the top of the wheel.
    float a = deg * kDeg2Rad;
    return {x, std::sin(a) * r, std::cos(a) * r};
}

// A ring in the wheel plane, centred on the axle.
void Ring(MeshBuilder& b, float x, float r0, float r1, float w, int seg = 24) {
    // Points are (radius, offset along the axle), centred on x. The -90 degree turn about Z
    // carries the local y axis onto +x, the axle.
    std::vector<Vec2> p = {{r0, -w * 0.5f}, {r1, -w * 0.5f}, {r1, w * 0.5f}, {r0, w * 0.5f}};
    b.AddLathe(p, seg, true, false, TRS({x, 0, 0}, {0, 0, -90}));
}
void Disc(MeshBuilder& b, float x, float r, float thick, int seg = 24) {
    b.AddCylinder(r, thick, seg, true, true, TRS({x, 0, 0}, {0, 0, -90}));
}
void Spokes(MeshBuilder& b, int n, float r0, float r1, Vec2 section, float x0, float x1, float offsetDeg = 0, float twist = 0) {
    for (int i = 0; i < n; ++i) {
        // Only the outer end gets the twist, so a twisted spoke leans round the wheel: with n = 5
        // the second runs from 72 to 72 + twist degrees.
        float a = offsetDeg + 360.0f * i / n;
        AddBeam(b, Polar(x0, a, r0), Polar(x1, a + twist, r1), section);
    }
}
void Hub(MeshBuilder& b, float r, int lugs) {
    b.SetSubMesh(kChrome);
    Disc(b, kFaceX + 0.01f, r, 0.03f, 16);
    for (int i = 0; i < lugs; ++i) {
        // The first lug sits straight up, and 0.62 of the hub radius keeps the ring of lugs inside
        // the hub's edge.
        Vec3 p = Polar(kFaceX + 0.028f, 360.0f * i / lugs + 90, r * 0.62f);
        b.AddCylinder(0.009f, 0.012f, 6, true, false, TRS(p, {0, 0, -90}));
    }
}
void Barrel(MeshBuilder& b, float lipWidth) {
    b.SetSubMesh(kRim);
    // The tube spans x -0.09 to 0.09, the same as the tyre's inner edges in Tyre, and its outer
    // radius is where the tyre begins; change them together.
    Ring(b, 0, kRimR - 0.012f, kRimR, 0.18f);
    Ring(b, kFaceX + 0.01f, kRimR - 0.02f, kRimR + 0.008f, lipWidth);
    // The sub-mesh is left on kTrim, so callers go back to kRim before adding the face.
    b.SetSubMesh(kTrim);
    Disc(b, -0.04f, kRimR - 0.012f, 0.01f);  // the dark inside behind the spokes
}

// The pressed and cast discs: a plate across the barrel pierced by a ring of
// holes, a hub in the middle and, on the off-road wheel, a ring of rivets
// round the lip.
struct PlateDesign {
    float lipWidth;
    int holes;
    float holeOffsetDeg, holeRingR, holeR;
    int holeSegments;
    float hubR;
    int lugs;
    int rivets = 0;
};
constexpr PlateDesign kSteelPlate{0.02f, 8, 0, 0.125f, 0.022f, 10, 0.05f, 4};
constexpr PlateDesign kOffroadPlate{0.03f, 8, 22.5f, 0.12f, 0.028f, 10, 0.055f, 6, 16};
constexpr PlateDesign kRallyPlate{0.02f, 6, 0, 0.115f, 0.04f, 12, 0.05f, 5};

void Plate(MeshBuilder& b, const PlateDesign& d) {
    Barrel(b, d.lipWidth);
    b.SetSubMesh(kRim);
    Disc(b, kFaceX - 0.01f, kRimR - 0.01f, 0.02f);
    b.SetSubMesh(kTrim);
    for (int i = 0; i < d.holes; ++i) {
        // The holes are not cut: each is a thin dark cap just in front of the plate. On the rally
        // plate they cover radii 0.075 to 0.155, clear of the 0.05 hub and inside the plate's
        // 0.175 edge.
        Vec3 p = Polar(kFaceX + 0.001f, 360.0f / d.holes * i + d.holeOffsetDeg, d.holeRingR);
        b.AddCylinder(d.holeR, 0.004f, d.holeSegments, true, false, TRS(p, {0, 0, -90}));
    }
    if (d.rivets > 0) {
        b.SetSubMesh(kChrome);
        for (int i = 0; i < d.rivets; ++i) {
            // Radius 0.181 lies on the lip ring that Barrel draws from 0.165 to 0.193.
            Vec3 p = Polar(kFaceX + 0.02f, 360.0f / d.rivets * i, kRimR - 0.004f);
            b.AddCylinder(0.007f, 0.012f, 6, true, false, TRS(p, {0, 0, -90}));
        }
    }
    Hub(b, d.hubR, d.lugs);
}

void Spoke5(MeshBuilder& b) {
    Barrel(b, 0.02f);
    b.SetSubMesh(kRim);
    Spokes(b, 5, 0.04f, kRimR - 0.01f, {0.035f, 0.022f}, kFaceX + 0.005f, kFaceX - 0.01f);
    Hub(b, 0.055f, 5);
}
void Mesh10(MeshBuilder& b) {
    Barrel(b, 0.02f);
    b.SetSubMesh(kRim);
    Spokes(b, 10, 0.05f, kRimR - 0.01f, {0.012f, 0.014f}, kFaceX, kFaceX - 0.01f, 0, 28);
    // The second set leans the other way, so a spoke starting at 0 crosses the one starting at 36
    // at 18 degrees. Its 0.004 shift along the axle keeps the crossing faces from sharing a plane.
    Spokes(b, 10, 0.05f, kRimR - 0.01f, {0.012f, 0.014f}, kFaceX + 0.004f, kFaceX - 0.006f, 0, -28);
    Hub(b, 0.05f, 5);
}
void DeepDish(MeshBuilder& b) {
    b.SetSubMesh(kRim);
    Ring(b, 0, kRimR - 0.012f, kRimR, 0.18f);
    b.SetSubMesh(kChrome);
    Ring(b, kFaceX, 0.13f, kRimR + 0.01f, 0.03f);   // the wide polished lip
    // This sleeve runs from x 0.015 to 0.075, so it links the lip to the sunken spokes, which end
    // at radius 0.135 around x 0.02.
    Ring(b, kFaceX - 0.03f, 0.13f, 0.135f, 0.06f);  // the step down into the dish
    b.SetSubMesh(kTrim);
    Disc(b, -0.04f, kRimR - 0.012f, 0.01f);
    b.SetSubMesh(kRim);
    Spokes(b, 6, 0.04f, 0.135f, {0.04f, 0.02f}, kFaceX - 0.05f, kFaceX - 0.055f);
    Hub(b, 0.045f, 5);
}
void Turbofan(MeshBuilder& b) {
    Barrel(b, 0.02f);
    b.SetSubMesh(kRim);
    Disc(b, kFaceX - 0.02f, kRimR - 0.01f, 0.01f);
    for (int i = 0; i < 14; ++i) {
        float a = 360.0f * i / 14;
        AddBeam(b, Polar(kFaceX - 0.005f, a, 0.07f), Polar(kFaceX - 0.005f, a + 22, kRimR - 0.015f), {0.01f, 0.03f});
    }
    Hub(b, 0.065f, 4);
}
void Split6(MeshBuilder& b) {
    Barrel(b, 0.025f);
    b.SetSubMesh(kRim);
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * i;
        // Both beams start at the same inner point and part by 12 degrees at the rim, which makes
        // the V of a split spoke.
        for (float d : {-6.0f, 6.0f})
            AddBeam(b, Polar(kFaceX + 0.004f, a, 0.05f), Polar(kFaceX - 0.008f, a + d, kRimR - 0.01f), {0.016f, 0.02f});
    }
    Hub(b, 0.05f, 5);
}
void Blade(MeshBuilder& b) {
    Barrel(b, 0.02f);
    b.SetSubMesh(kRim);
    for (int i = 0; i < 10; ++i) {
        float a = 36.0f * i;
        // Both beams share this point, so the bent blade has no gap at its knee. The first blade
        // goes through 0, 10 and 24 degrees.
        Vec3 mid = Polar(kFaceX, a + 10, 0.11f);
        AddBeam(b, Polar(kFaceX + 0.006f, a, 0.045f), mid, {0.02f, 0.02f});
        AddBeam(b, mid, Polar(kFaceX - 0.008f, a + 24, kRimR - 0.01f), {0.018f, 0.02f});
    }
    Hub(b, 0.05f, 5);
}
void Classic(MeshBuilder& b) {
    b.SetSubMesh(kRim);
    Ring(b, 0, kRimR - 0.012f, kRimR, 0.18f);
    b.SetSubMesh(kChrome);
    Ring(b, kFaceX + 0.005f, kRimR - 0.03f, kRimR + 0.008f, 0.025f);
    b.SetSubMesh(kRim);
    Disc(b, kFaceX - 0.01f, kRimR - 0.02f, 0.02f);
    b.SetSubMesh(kTrim);
    for (int i = 0; i < 5; ++i) {
        float a = 72.0f * i;
        AddBeam(b, Polar(kFaceX + 0.001f, a, 0.08f), Polar(kFaceX + 0.001f, a, 0.15f), {0.035f, 0.004f});
    }
    b.SetSubMesh(kChrome);
    Disc(b, kFaceX + 0.02f, 0.06f, 0.04f, 16);
    // Three ears at 90, 210 and 330 degrees start on the axle and reach 0.03 beyond the cap's 0.06
    // radius.
    Spokes(b, 3, 0.0f, 0.09f, {0.025f, 0.015f}, kFaceX + 0.045f, kFaceX + 0.045f, 90);
}

using Design = void (*)(MeshBuilder&);
// Filled on the first call and kept for the rest of the run; a new design needs an entry here to
// be found by name.
const std::map<std::string, Design>& Designs() {
    static const std::map<std::string, Design> d = {
        {"rim_steel", [](MeshBuilder& b) { Plate(b, kSteelPlate); }},
        {"rim_spoke5", Spoke5},
        {"rim_mesh", Mesh10},
        {"rim_deepdish", DeepDish},
        {"rim_turbofan", Turbofan},
        {"rim_split6", Split6},
        {"rim_offroad", [](MeshBuilder& b) { Plate(b, kOffroadPlate); }},
        {"rim_rally", [](MeshBuilder& b) { Plate(b, kRallyPlate); }},
        {"rim_blade", Blade},
        {"rim_classic", Classic}};
    return d;
}

void Tyre(MeshBuilder& b) {
    b.SetSubMesh(kTyre);
    float R = kBaseTyreRadius, w = kBaseTyreWidth * 0.5f;
    // The section goes from one inner edge over the tread to the other. The tread is flat between
    // -0.05 and 0.05, and the sidewalls are widest, at 0.1 either side, at radius 0.26.
    std::vector<Vec2> p = {{kRimR, -w + 0.01f}, {R - 0.03f, -w}, {R - 0.005f, -w + 0.025f}, {R, -w + 0.05f},
                           {R, w - 0.05f},      {R - 0.005f, w - 0.025f}, {R - 0.03f, w}, {kRimR, w - 0.01f}};
    b.AddLathe(p, 28, true, true, TRS({0, 0, 0}, {0, 0, -90}));
}

}  // namespace

MeshRef BuildWheelMesh(const std::string& rim) {
    auto it = Designs().find(rim);
    if (it == Designs().end()) return nullptr;
    MeshBuilder b;
    Tyre(b);
    it->second(b);
    return b.Build("wheel " + rim);
}

}  // namespace tt::cars
