// The opening parts of a body (doors, trunk lid or tailgate, a van's sliding
// door) and the side mirrors, each built about its own hinge or mount.
#include <algorithm>

#include "cars/body_mesh.h"
#include "cars/body_regions.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

namespace {

// Builds each opening part as a mesh whose origin is its hinge, so that opening it is a plain turn
// or shift about that point. The body's shape gives the edges, kept clear of pillars and wheel
// arches; the hinge is fixed next, and the profiles are written relative to it. Larger z is
// further forward and side is -1 on the left, 1 on the right. The builders return leaves with
// hinge, opening movement and mesh, while a mirror's position and mesh come from two separate
// calls that must agree on the mount.
MeshRef DoorMesh(const BodyShape& s, float z0, float z1, int side, const Vec3& hinge) {
    MeshBuilder b;
    b.SetSubMesh(kPaint);
    float yb = BodyBottom(s) + 0.09f;
    std::vector<Vec2> prof = {{z1 - hinge.z, yb - hinge.y},
                              {z0 - hinge.z, yb - hinge.y},
                              {z0 - hinge.z, s.TopAt(z0) - 0.015f - hinge.y},
                              {z1 - hinge.z, s.TopAt(z1) - 0.015f - hinge.y}};
    AddSlab(b, prof, 0.018f, side * 0.012f);
    // Handle near the rear edge.
    b.SetSubMesh(kChrome);
    float zh = z0 + 0.12f - hinge.z;
    float yh = s.TopAt(z0) - 0.12f - hinge.y;
    // The slab's outer face is at 0.012 + 0.018 = 0.030, so the handle starts 2 mm inside it and
    // stands out 15 mm. The bounds swap with the side to keep the smaller x in the first corner.
    AddBoxMinMax(b, {side > 0 ? 0.028f : -0.045f, yh, zh}, {side > 0 ? 0.045f : -0.028f, yh + 0.035f, zh + 0.14f});
    return b.Build("door");
}

// A lid skin that follows the body's upper edge from z0 to z1, about the hinge.
std::vector<Vec2> LidProfile(const BodyShape& s, const Vec3& hinge, float z0, float z1) {
    std::vector<Vec2> top, out;
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
        float z = Lerp(z0, z1, static_cast<float>(i) / n);
        top.push_back({z - hinge.z, s.TopAt(z) - hinge.y});
    }
    // Goes out along the samples 16 mm above the body and back 10 mm below it, which closes an
    // outline of 18 points, 26 mm thick.
    for (const Vec2& p : top) out.push_back(p + Vec2(0, 0.016f));
    for (auto it = top.rbegin(); it != top.rend(); ++it) out.push_back(*it - Vec2(0, 0.01f));
    return out;
}

}  // namespace

std::vector<Leaf> BuildDoorLeaves(const BodyShape& s) {
    std::vector<Leaf> out;
    float hw = s.halfWidth();
    // The edge lies behind both the cowl and the front arch. With the cowl at 0.90, the axle at
    // 1.20 and an arch radius of 0.35, it is min(0.86, 0.78) = 0.78, set by the arch.
    float frontEdge = std::min(s.zCowl - 0.04f, s.zAxleF - s.archRadius - 0.07f);
    float rearEdge = std::max(s.zBPillar + 0.02f, s.zAxleR + s.archRadius + 0.1f);
    bool fourDoors = s.style == Style::Sedan || s.style == Style::Suv || s.style == Style::Hatchback;
    if (s.style == Style::Van || s.hasBed) rearEdge = std::max(s.zBPillar + 0.02f, s.zRoofRear + 0.02f);
    for (int side : {-1, 1}) {
        Leaf l;
        l.name = side < 0 ? "DoorFL" : "DoorFR";
        l.side = side;
        l.hinge = {side * (hw - 0.045f), BodyBottom(s), frontEdge};
        // Scissor doors turn about the top of their front edge.
        if (s.scissorDoors) l.hinge.y = s.TopAt(frontEdge) - 0.06f;
        // The yaw changes sign with the side so that both doors swing outwards; scissor doors
        // pitch their rear edge up instead.
        if (s.scissorDoors)
            l.openEuler = {68, static_cast<float>(side) * 8.0f, 0};
        else
            l.openEuler = {0, side < 0 ? 62.0f : -62.0f, 0};
        // Built after the hinge is final, because the profile is measured from it and scissor
        // doors move it up.
        l.mesh = DoorMesh(s, rearEdge, frontEdge, side, l.hinge);
        out.push_back(l);
        if (fourDoors) {
            Leaf r;
            r.name = side < 0 ? "DoorRL" : "DoorRR";
            r.side = side;
            r.front = false;
            // The front door ends at least 2 cm ahead of the B pillar and this one starts 2 cm
            // behind it, leaving a gap for the pillar.
            float z1 = s.zBPillar - 0.02f;
            float z0 = std::max(s.zRoofRear - 0.05f, s.zAxleR + s.archRadius + 0.06f);
            r.hinge = {side * (hw - 0.045f), BodyBottom(s), z1};
            r.openEuler = {0, side < 0 ? 58.0f : -58.0f, 0};
            r.mesh = DoorMesh(s, z0, z1, side, r.hinge);
            out.push_back(r);
        }
    }
    return out;
}

namespace {

// A boot lid hinged at the rear glass.
void TrunkLid(MeshBuilder& b, const BodyShape& s, Leaf& l) {
    l.hinge = {0, s.deckY, s.zDeck};
    l.openEuler = {58, 0, 0};
    b.SetSubMesh(kPaint);
    AddSlab(b, LidProfile(s, l.hinge, s.zDeck - 0.02f, s.zRear + 0.09f), s.halfWidth() - 0.07f);
}

// A mid-engined car's front lid over the luggage bay, narrow, between the
// head lamps on the wings.
void FrontLid(MeshBuilder& b, const BodyShape& s, Leaf& l) {
    l.hinge = {0, s.cowlY, s.zCowl};
    // Negative, unlike the boot lid's 58, because this lid reaches forward from its hinge and must
    // still rise.
    l.openEuler = {-55, 0, 0};
    b.SetSubMesh(kPaint);
    AddSlab(b, LidProfile(s, l.hinge, s.zCowl + 0.03f, s.zFront - 0.12f), s.halfWidth() - 0.52f);
}

// A pickup's drop-down tailgate with its handle.
void BedTailgate(MeshBuilder& b, const BodyShape& s, Leaf& l) {
    l.hinge = {0, s.bedFloorY, s.zRear + 0.015f};
    l.openEuler = {-88, 0, 0};
    b.SetSubMesh(kPaint);
    AddBoxMinMax(b, {-s.halfWidth() + 0.07f, 0, -0.03f}, {s.halfWidth() - 0.07f, s.deckY - s.bedFloorY, 0.03f});
    b.SetSubMesh(kChrome);
    AddBoxMinMax(b, {-0.12f, s.deckY - s.bedFloorY - 0.12f, -0.045f}, {0.12f, s.deckY - s.bedFloorY - 0.08f, -0.02f});
}

// A hatch from the roof: rear window and the panel under it.
void Hatch(MeshBuilder& b, const BodyShape& s, Leaf& l) {
    l.hinge = {0, s.roofY - 0.02f, s.zRoofRear};
    l.openEuler = {70, 0, 0};
    float gy = s.deckY - l.hinge.y, gz = s.zDeck - l.hinge.z;
    float ty = s.tailY - 0.14f - l.hinge.y, tz = s.zRear - 0.012f - l.hinge.z;
    if (s.style == Style::Van) {
        // A van's back is upright, so its window ends at a fixed height, 0.43 below the hinge,
        // instead of at the deck.
        gy = s.roofY - 0.45f - l.hinge.y;
        gz = s.zRear - 0.02f - l.hinge.z;
        ty = s.cowlY + 0.1f - l.hinge.y;
    }
    b.SetSubMesh(kGlass);
    AddSlab(b, {{0, 0}, {gz - 0.012f, gy + 0.01f}, {gz - 0.03f, gy}, {-0.02f, -0.02f}}, s.roofHalfWidth() - 0.02f);
    b.SetSubMesh(kPaint);
    AddSlab(b, {{gz - 0.015f, gy + 0.02f}, {tz, ty}, {tz + 0.035f, ty}, {gz + 0.02f, gy + 0.02f}},
            s.style == Style::Van ? s.halfWidth() - 0.05f : s.halfWidth() - 0.08f);
    // A painted strip over the top fifth of the window, following its slope: with gz = -0.8 and gy
    // = -0.4 it ends around (-0.16, -0.08).
    AddSlab(b, {{0.02f, 0.012f}, {gz * 0.2f, gy * 0.2f + 0.012f}, {gz * 0.2f, gy * 0.2f - 0.02f}, {0.02f, -0.02f}},
            s.roofHalfWidth() + 0.005f);
}

}  // namespace

Leaf BuildTrunkLeaf(const BodyShape& s) {
    Leaf l;
    l.name = "Trunk";
    MeshBuilder b;
    // The first match wins, so a shape with several of these flags gets one lid. With none of them
    // the leaf comes back named but without a mesh.
    if (s.hasTrunkLid) TrunkLid(b, s, l);
    else if (s.midEngine) FrontLid(b, s, l);
    else if (s.hasBed) BedTailgate(b, s, l);
    else if (s.hasTailgate) Hatch(b, s, l);
    else return l;
    l.mesh = b.Build("trunk");
    return l;
}

Leaf BuildSlidingDoor(const BodyShape& s) {
    Leaf l;
    l.name = "DoorExtra";
    if (!s.slidingDoor) return l;
    l.side = 1;
    float z1 = s.zBPillar - 0.03f, z0 = std::max(z1 - 1.05f, s.zAxleR + s.archRadius + 0.1f);
    l.hinge = {s.halfWidth() - 0.03f, BodyBottom(s), z1};
    // Slides out 9 cm, then back by 92% of its length: a door 1.05 long moves 0.966. The shift
    // outwards brings its inner face from -0.006 to 0.084, past the body side at 0.03.
    l.openOffset = {0.09f, 0, -(z1 - z0) * 0.92f};
    MeshBuilder b;
    b.SetSubMesh(kPaint);
    float top = s.roofY - 0.12f - l.hinge.y;
    AddSlab(b, {{0, 0.09f}, {z0 - z1, 0.09f}, {z0 - z1, top}, {0, top}}, 0.02f, 0.014f);
    b.SetSubMesh(kGlass);
    // The glass reaches x = 0.04 and the panel 0.034, so the window shows without a hole cut in
    // the panel.
    AddSlab(b, {{-0.12f, top - 0.5f}, {z0 - z1 + 0.12f, top - 0.5f}, {z0 - z1 + 0.12f, top - 0.08f}, {-0.12f, top - 0.08f}},
            0.01f, 0.03f);
    b.SetSubMesh(kChrome);
    AddBoxMinMax(b, {0.03f, top - 0.62f, -0.25f}, {0.05f, top - 0.58f, -0.1f});
    l.mesh = b.Build("sliding door");
    return l;
}

Vec3 MirrorPosition(const BodyShape& s, int side) {
    // The same rule as the front door's leading edge with larger margins, which puts the mirror 4
    // to 5 cm behind that edge, over the door.
    float z = std::min(s.zCowl - 0.08f, s.zAxleF - s.archRadius - 0.12f);
    return {side * (s.halfWidth() + 0.02f), s.TopAt(z) + 0.06f, z};
}

MeshRef BuildMirrorMesh(const BodyShape& s, int side) {
    MeshBuilder b;
    float big = s.style == Style::Van || s.hasBed || s.style == Style::Suv ? 1.4f : 1.0f;
    b.SetSubMesh(kTrim);
    // The mount is 2 cm outside the body, so starting 3 cm inwards sinks the arm 1 cm into it and
    // leaves no gap.
    AddBeam(b, {-side * 0.03f, -0.02f, 0}, {side * 0.08f * big, 0.02f, -0.02f}, {0.03f, 0.025f});
    b.SetSubMesh(kMirror);
    Vec3 c(side * (0.1f + 0.04f * big), 0.04f, -0.03f);
    b.AddBevelBox({0.16f * big, 0.1f * big, 0.07f}, 0.02f, 1, Translate(c));
    b.SetSubMesh(kChrome);
    // Placed on the housing's rear side, so it faces backwards; this plate takes kChrome, while
    // kMirror is the housing.
    b.AddBox({0.13f * big, 0.08f * big, 0.01f}, Translate(c + Vec3(0, 0, -0.036f)));
    return b.Build("side mirror");
}

}  // namespace tt::cars
