// Spoilers, hoods and roof parts.
#include "cars/body_mesh.h"
#include "cars/part_models.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {
namespace {

// An aerofoil section (z back to front, y up) of the given chord and thickness.
std::vector<Vec2> Aerofoil(float z0, float y0, float chord, float thick, float lift) {
    // The points start at the trailing edge, run along the underside to the front and return over
    // the top. lift lowers the front edge, so the section tilts nose down: with a chord of 0.26
    // and a lift of 0.05, the front point is 0.26 ahead of the back one and 0.05 lower.
    return {{z0, y0},
            {z0 + chord * 0.25f, y0 - thick * 0.35f},
            {z0 + chord, y0 - lift},
            {z0 + chord * 0.93f, y0 - lift + thick * 0.45f},
            {z0 + chord * 0.35f, y0 + thick * 0.65f}};
}

// Despite its name, span is half the wing's width, measured from the centre line. height is taken
// from the spoiler mount, not from the ground.
void Wing(MeshBuilder& b, const BodyShape& s, float height, float chord, float span, bool endplates, bool swan) {
    Vec3 m = SpoilerMount(s);
    float y = m.y + height;
    // The wing's rear edge lies 55% of the chord behind the mount, so the wing sits almost centred
    // over it. For a chord of 0.26 that is 0.143 behind and 0.117 ahead.
    float z0 = m.z - chord * 0.55f;
    b.SetSubMesh(kPaint);
    AddSlab(b, Aerofoil(z0, y, chord, 0.045f, 0.05f), span);
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) {
        float x = side * span * 0.62f;
        if (swan) {
            // The swan stay climbs past the wing to y + 0.1, then turns back and down to y + 0.06,
            // so it comes to the wing from above and leaves the underside free.
            Vec3 top(x, y + 0.06f, z0 + chord * 0.45f), bend(x, y + 0.1f, z0 + chord * 0.8f);
            AddBeam(b, {x, m.y, m.z + 0.1f}, bend, {0.03f, 0.05f});
            AddBeam(b, bend, top, {0.03f, 0.04f});
        } else {
            // The straight leg stops at y - 0.01, which falls between the wing's lower and upper
            // surfaces there, so its end is hidden inside the section.
            AddBeam(b, {x, m.y, m.z + 0.02f}, {x, y - 0.01f, z0 + chord * 0.45f}, {0.025f, 0.09f});
        }
        if (endplates) {
            // The plate is centred 0.01 beyond the wing's end and is 0.008 thick to each side,
            // which keeps its inner face 0.002 away from that end.
            float xe = side * (span + 0.01f);
            AddSlab(b, {{z0 - 0.03f, y - 0.12f}, {z0 + chord + 0.03f, y - 0.1f}, {z0 + chord, y + 0.06f}, {z0, y + 0.08f}},
                    0.008f, xe);
        }
    }
}

// The surface a lip or ducktail sits on: the deck's curve, or the roof's edge on a hatch.
float BaseAt(const BodyShape& s, float z) {
    Vec3 m = SpoilerMount(s);
    // A tailgate car gets one constant height whatever z is. On other cars the body is sampled at
    // z and raised by 0.01.
    return s.hasTailgate ? m.y : s.TopAt(z) + 0.01f;
}
void SpoilerLip(MeshBuilder& b, const BodyShape& s, PartLook&) {
    b.SetSubMesh(kPaint);
    float z = SpoilerMount(s).z;
    // Each base point samples the surface at its own z, so the lip follows a curved deck. The
    // third point makes a rear edge 0.035 high that overhangs the base by 0.01.
    AddSlab(b, {{z - 0.08f, BaseAt(s, z - 0.08f)}, {z + 0.06f, BaseAt(s, z + 0.06f)}, {z - 0.09f, BaseAt(s, z - 0.09f) + 0.035f}},
            s.halfWidth() - 0.14f);
}
void SpoilerDucktail(MeshBuilder& b, const BodyShape& s, PartLook&) {
    b.SetSubMesh(kPaint);
    float z = SpoilerMount(s).z;
    // Takes an offset from the mount rather than an absolute z.
    auto y = [&](float dz) { return BaseAt(s, z + dz); };
    // The base is lowered by 0.01, which cancels the lift in BaseAt, so on a deck its corners lie
    // right on the body. The rear edge rises 0.1 above BaseAt to form the kick.
    AddSlab(b, {{z - 0.1f, y(-0.1f) - 0.01f}, {z + 0.22f, y(0.22f) - 0.01f}, {z + 0.2f, y(0.2f) + 0.015f}, {z - 0.12f, y(-0.12f) + 0.1f}},
            s.halfWidth() - 0.1f);
}
void SpoilerWing(MeshBuilder& b, const BodyShape& s, PartLook&) { Wing(b, s, 0.17f, 0.26f, s.halfWidth() - 0.14f, false, false); }
void SpoilerWingHigh(MeshBuilder& b, const BodyShape& s, PartLook&) { Wing(b, s, 0.3f, 0.3f, s.halfWidth() - 0.08f, true, false); }
// The widest of the four wings. Its endplates' outer faces end at the half width minus 0.002, so a
// larger span would push them past the body's sides.
void SpoilerGt(MeshBuilder& b, const BodyShape& s, PartLook&) { Wing(b, s, 0.26f, 0.34f, s.halfWidth() - 0.02f, true, false); }
void SpoilerSwan(MeshBuilder& b, const BodyShape& s, PartLook&) { Wing(b, s, 0.3f, 0.32f, s.halfWidth() - 0.05f, true, true); }

void RoofSpoiler(MeshBuilder& b, const BodyShape& s, float reach, bool fins) {
    b.SetSubMesh(kPaint);
    // The panel starts 0.02 ahead of the roof's rear edge to overlap it, so a reach of 0.2 shows
    // as 0.18 behind the roof.
    float z = s.zRoofRear + 0.02f, y = s.roofY;
    AddSlab(b, {{z, y - 0.01f}, {z, y + 0.02f}, {z - reach, y - 0.015f}, {z - reach + 0.04f, y - 0.05f}}, s.roofHalfWidth());
    if (!fins) return;
    b.SetSubMesh(kTrim);
    // The fins hang from the panel's ends down to 0.11 below the roof. Their outer faces stand
    // 0.002 beyond the panel, which avoids coinciding sides.
    for (int side : {-1, 1})
        AddSlab(b, {{z, y}, {z - reach, y - 0.02f}, {z - reach, y - 0.11f}, {z - 0.1f, y - 0.05f}}, 0.012f,
                side * (s.roofHalfWidth() - 0.01f));
}
void SpoilerRoof(MeshBuilder& b, const BodyShape& s, PartLook&) { RoofSpoiler(b, s, 0.2f, false); }
void SpoilerRoofBig(MeshBuilder& b, const BodyShape& s, PartLook&) { RoofSpoiler(b, s, 0.34f, true); }

// ---- hoods: a panel over the stock hood with its feature ----
void HoodPanel(MeshBuilder& b, const BodyShape& s, int slot) {
    float len;
    // HoodFrame fills in len as well as returning the transform, so len has no value before this
    // call. In this frame y rises from the hood and z runs along it, with the origin at
    // mid-length.
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(slot);
    // Box sizes are full sizes, hence the doubling. The panel fills heights 0.002 to 0.022, just
    // off the stock hood, and features that start at 0.02 are therefore slightly sunk into it.
    b.AddBox({(s.halfWidth() - 0.1f) * 2, 0.02f, len - 0.06f}, f * Translate({0, 0.012f, 0}));
}
void HoodVents(MeshBuilder& b, const BodyShape& s, PartLook&) {
    HoodPanel(b, s, kPaint);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kTrim);
    // The start scales with the hood but the spacing doesn't. For a length of 1.0 the four slats
    // lie at -0.15, -0.08, -0.01 and 0.06.
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i)
            b.AddBox({0.26f, 0.012f, 0.035f}, f * Translate({side * 0.32f, 0.026f, -len * 0.15f + i * 0.07f}));
}
void HoodScoop(MeshBuilder& b, const BodyShape& s, PartLook&) {
    HoodPanel(b, s, kPaint);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kPaint);
    // Passing f places the outline in hood space, so the scoop tilts with the hood. Its high end
    // faces forwards.
    AddSlab(b, {{-len * 0.3f, 0.02f}, {len * 0.15f, 0.02f}, {len * 0.15f, 0.1f}, {-len * 0.25f, 0.05f}}, 0.22f, 0, f);
    b.SetSubMesh(kTrim);
    // The dark mouth is 0.38 wide against the scoop's 0.44, leaving a 0.03 rim on each side, and
    // it stands 0.01 ahead of the front face.
    b.AddBox({0.38f, 0.06f, 0.012f}, f * Translate({0, 0.065f, len * 0.15f + 0.004f}));
}
void HoodBulge(MeshBuilder& b, const BodyShape& s, PartLook&) {
    HoodPanel(b, s, kPaint);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kPaint);
    // A prism takes separate lower and upper half widths, so the bulge's sides lean inwards, which
    // a slab with its single width can't do. yLow and yHigh repeat the lowest and highest profile
    // points and must change with them.
    Prism p;
    p.profile = {{-len * 0.45f, 0.02f}, {len * 0.35f, 0.02f}, {len * 0.3f, 0.06f}, {-len * 0.4f, 0.08f}};
    p.yLow = 0.02f;
    p.yHigh = 0.08f;
    p.halfWidthLow = 0.34f;
    p.halfWidthHigh = 0.24f;
    AddPrism(b, p, f);
}
void HoodCarbon(MeshBuilder& b, const BodyShape& s, PartLook& look) {
    HoodPanel(b, s, kCarbon);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) b.AddBox({0.12f, 0.014f, len * 0.4f}, f * Translate({side * 0.4f, 0.026f, -len * 0.1f}));
    look.painted = false;
}
void HoodBlower(MeshBuilder& b, const BodyShape& s, PartLook&) {
    HoodPanel(b, s, kPaint);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kChrome);
    b.AddBevelBox({0.36f, 0.16f, 0.42f}, 0.03f, 1, f * Translate({0, 0.1f, -len * 0.05f}));
    b.SetSubMesh(kTrim);
    // The lower block ends at 0.18 and this one starts there, so changing either height means
    // moving the other.
    b.AddBevelBox({0.42f, 0.1f, 0.24f}, 0.02f, 1, f * Translate({0, 0.23f, -len * 0.02f}));
    // Five ribs run from -0.14 to 0.14. They are 0.02 longer than the block and lower than its
    // top, so only their ends show.
    for (int i = -2; i <= 2; ++i) b.AddBox({0.02f, 0.11f, 0.44f}, f * Translate({i * 0.07f, 0.11f, -len * 0.05f}));
}
void HoodShaker(MeshBuilder& b, const BodyShape& s, PartLook&) {
    HoodPanel(b, s, kPaint);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kTrim);
    b.AddBevelBox({0.42f, 0.1f, 0.34f}, 0.04f, 2, f * Translate({0, 0.07f, 0}));
    b.SetSubMesh(kChrome);
    b.AddBox({0.3f, 0.05f, 0.02f}, f * Translate({0, 0.08f, 0.17f}));
}
void HoodPinsVents(MeshBuilder& b, const BodyShape& s, PartLook& look) {
    // HoodVents already adds the panel, so calling HoodPanel here as well would double it.
    HoodVents(b, s, look);
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kChrome);
    for (int side : {-1, 1}) b.AddCylinder(0.025f, 0.02f, 10, true, true, f * Translate({side * 0.55f, 0.03f, len * 0.4f}));
}

// ---- roof ----
Vec3 RoofCentre(const BodyShape& s) { return {0, s.roofY, (s.zRoofFront + s.zRoofRear) * 0.5f}; }
// On a van the roof is measured back to the body's rear. RoofCentre makes no such distinction.
float RoofLength(const BodyShape& s) { return s.style == Style::Van ? s.zRoofFront - s.zRear : s.zRoofFront - s.zRoofRear; }

void RoofRack(MeshBuilder& b, const BodyShape& s, PartLook& look) {
    look.painted = false;
    Vec3 c = RoofCentre(s);
    float len = RoofLength(s) * 0.8f, hw = s.roofHalfWidth() - 0.06f;
    // The van's rack is placed from the roof's front instead. With a roof length of 4 the rack is
    // 3.2 long and runs from 0.16 to 3.36 behind the front edge.
    if (s.style == Style::Van) c.z = s.zRoofFront - len * 0.55f;
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) {
        AddBeam(b, {side * hw, c.y + 0.07f, c.z - len * 0.5f}, {side * hw, c.y + 0.07f, c.z + len * 0.5f}, {0.04f, 0.035f});
        for (float t : {-0.45f, 0.45f})
            AddBeam(b, {side * hw, c.y, c.z + len * t}, {side * hw, c.y + 0.07f, c.z + len * t}, {0.04f, 0.04f});
    }
    for (int i = 0; i < 4; ++i) {
        // Dividing by 3, one less than the number of bars, puts the first and last at 40% of the
        // length either side of the centre.
        float z = c.z - len * 0.4f + i * len * 0.8f / 3;
        AddBeam(b, {-hw, c.y + 0.09f, z}, {hw, c.y + 0.09f, z}, {0.03f, 0.025f});
    }
}
void RoofBox(MeshBuilder& b, const BodyShape& s, PartLook& look) {
    RoofRack(b, s, look);
    // This must come after RoofRack, which clears the flag.
    look.painted = true;
    Vec3 c = RoofCentre(s);
    // Long roofs are capped: a length of 1.5 gives a box of 1.125, while 3 would give 2.25 and is
    // held at 1.6.
    float len = std::min(1.6f, RoofLength(s) * 0.75f);
    b.SetSubMesh(kPaint);
    Prism p;
    // The base sits 0.02 above the centre line of the rack's crossbars, so the box rests on the
    // rack rather than the roof.
    float y = c.y + 0.11f;
    p.profile = {{c.z - len * 0.5f, y}, {c.z + len * 0.5f, y}, {c.z + len * 0.45f, y + 0.2f}, {c.z - len * 0.3f, y + 0.26f},
                 {c.z - len * 0.5f, y + 0.18f}};
    p.yLow = y;
    p.yHigh = y + 0.26f;
    p.halfWidthLow = s.roofHalfWidth() * 0.55f;
    p.halfWidthHigh = s.roofHalfWidth() * 0.45f;
    AddPrism(b, p);
}
void RoofScoop(MeshBuilder& b, const BodyShape& s, PartLook&) {
    Vec3 c = RoofCentre(s);
    float len = RoofLength(s);
    b.SetSubMesh(kPaint);
    AddSlab(b, {{c.z - len * 0.35f, c.y}, {c.z + len * 0.15f, c.y}, {c.z + len * 0.15f, c.y + 0.1f}, {c.z - len * 0.3f, c.y + 0.03f}},
            0.2f);
    b.SetSubMesh(kTrim);
    b.AddBox({0.34f, 0.07f, 0.012f}, Translate({0, c.y + 0.055f, c.z + len * 0.15f + 0.004f}));
}
void RoofFin(MeshBuilder& b, const BodyShape& s, PartLook&) {
    Vec3 c = RoofCentre(s);
    float len = RoofLength(s);
    b.SetSubMesh(kPaint);
    // With a tailgate the fin stays on the roof; otherwise it runs down to the deck, and y0 below
    // has to make the same choice. The outline's second point is z0 + 0.3, so z1 must lie ahead of
    // it: on a tailgate roof that means a length above 0.4.
    float z1 = c.z + len * 0.25f, z0 = s.hasTailgate ? c.z - len * 0.5f : s.zDeck + 0.1f;
    float y0 = s.hasTailgate ? c.y : s.deckY;
    AddSlab(b, {{z1, c.y}, {z0 + 0.3f, c.y + 0.07f}, {z0, y0 + 0.03f}, {z0 + 0.1f, y0}}, 0.015f);
}
void RoofLights(MeshBuilder& b, const BodyShape& s, PartLook& look) {
    look.painted = false;
    Vec3 c = RoofCentre(s);
    float z = s.zRoofFront - 0.12f, hw = s.roofHalfWidth() - 0.04f;
    b.SetSubMesh(kTrim);
    AddBeam(b, {-hw, c.y + 0.14f, z}, {hw, c.y + 0.14f, z}, {0.07f, 0.12f});
    for (int side : {-1, 1}) AddBeam(b, {side * hw, c.y, z - 0.1f}, {side * hw, c.y + 0.12f, z}, {0.03f, 0.03f});
    b.SetSubMesh(kHeadLamp);
    int n = 6;
    for (int i = 0; i < n; ++i) {
        // The lamps are spread evenly with their centres 0.12 in from each end. For hw = 0.62 they
        // go from -0.5 to 0.5 in steps of 0.2, leaving 0.06 between them. n must stay above 1
        // because of the division.
        float x = -hw + 0.12f + i * (2 * hw - 0.24f) / (n - 1);
        b.AddBox({0.14f, 0.08f, 0.012f}, Translate({x, c.y + 0.14f, z + 0.06f}));
    }
}

}  // namespace

// Binds the names to this file's builders. Some builders lean on others, so a change to Wing,
// HoodPanel or RoofRack alters several of these designs at once.
void AddBodyPartDesigns() {
    RegisterPartDesign("spoiler_lip", SpoilerLip);
    RegisterPartDesign("spoiler_ducktail", SpoilerDucktail);
    RegisterPartDesign("spoiler_wing", SpoilerWing);
    RegisterPartDesign("spoiler_wing_high", SpoilerWingHigh);
    RegisterPartDesign("spoiler_gt", SpoilerGt);
    RegisterPartDesign("spoiler_swan", SpoilerSwan);
    RegisterPartDesign("spoiler_roof", SpoilerRoof);
    RegisterPartDesign("spoiler_roof_big", SpoilerRoofBig);
    RegisterPartDesign("hood_vents", HoodVents);
    RegisterPartDesign("hood_scoop", HoodScoop);
    RegisterPartDesign("hood_bulge", HoodBulge);
    RegisterPartDesign("hood_carbon", HoodCarbon);
    RegisterPartDesign("hood_blower", HoodBlower);
    RegisterPartDesign("hood_shaker", HoodShaker);
    RegisterPartDesign("hood_pins_vents", HoodPinsVents);
    RegisterPartDesign("roof_rack", RoofRack);
    RegisterPartDesign("roof_box", RoofBox);
    RegisterPartDesign("roof_scoop", RoofScoop);
    RegisterPartDesign("roof_fin", RoofFin);
    RegisterPartDesign("roof_lights", RoofLights);
}

}  // namespace tt::cars
