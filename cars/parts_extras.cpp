// Extras (lamps, guards, racks, ...) and the trunk sound items.
#include "cars/body_mesh.h"
#include "cars/part_models.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {
namespace {

// The cylinder and disc are made standing along y; the pitch of 90 degrees turns them to face
// forward along z.
void Lamp(MeshBuilder& b, const Vec3& at, float r, int lens, float yaw = 0) {
    b.SetSubMesh(kTrim);
    b.AddCylinder(r + 0.012f, 0.06f, 16, true, true, TRS(at, {90, yaw, 0}));
    b.SetSubMesh(lens);
    // The casing ends 0.03 ahead of its centre, so a lens at 0.031 covers the cap without sharing
    // its plane, which would flicker.
    b.AddDisc(r, 16, true, TRS(at + Vec3(0, 0, 0.031f), {90, yaw, 0}));
}

void FogLights(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    // PartLook starts out as painted, so a design without a body-paint slot has to clear the flag,
    // as the others below do too.
    l.painted = false;
    for (int side : {-1, 1}) Lamp(b, {side * (s.halfWidth() - 0.26f), Bottom(s) + 0.13f, s.zFront + 0.005f}, 0.045f, kHeadLamp);
}
void RallyLights(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = s.zFront + 0.04f, y = s.noseY - 0.02f;
    b.SetSubMesh(kTrim);
    AddBeam(b, {-0.6f, y - 0.08f, z - 0.05f}, {0.6f, y - 0.08f, z - 0.05f}, {0.03f, 0.03f});
    // The lamps stand at -0.48, -0.16, 0.16 and 0.48. i % 3 is 0 for the first and the last, so
    // the outer pair is amber and the inner pair white.
    for (int i = 0; i < 4; ++i) Lamp(b, {-0.48f + i * 0.32f, y, z}, 0.075f, i % 3 == 0 ? kAmber : kHeadLamp);
}
void Antenna(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kTrim);
    // On a van the aerial stands near the front of the roof, on other bodies just ahead of the
    // roof's rear edge.
    float z = s.style == Style::Van ? s.zRoofFront - 0.4f : s.zRoofRear + 0.1f;
    b.AddBevelBox({0.05f, 0.03f, 0.12f}, 0.01f, 1, Translate({0, s.roofY + 0.015f, z}));
    AddBeam(b, {0, s.roofY + 0.02f, z - 0.02f}, {0, s.roofY + 0.55f, z - 0.16f}, {0.008f, 0.008f});
}
void TaxiSign(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = (s.zRoofFront + s.zRoofRear) * 0.5f;
    b.SetSubMesh(kAmber);
    AddSlab(b, {{z - 0.2f, s.roofY}, {z + 0.2f, s.roofY}, {z + 0.15f, s.roofY + 0.16f}, {z - 0.15f, s.roofY + 0.16f}}, 0.22f);
    b.SetSubMesh(kTrim);
    // The plate is 0.44 long against the sign's 0.4 at its foot, so 0.02 of it shows at each end.
    b.AddBox({0.5f, 0.02f, 0.44f}, Translate({0, s.roofY + 0.01f, z}));
}
void Visors(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) {
        float x = side * (s.roofHalfWidth() + 0.025f);
        AddBeam(b, {x, s.roofY - 0.05f, s.zRoofFront - 0.08f}, {x, s.roofY - 0.05f, s.zRoofRear + 0.1f}, {0.015f, 0.07f});
    }
}
// Each flap hangs behind its own arch, front and rear alike: an axle at z 1.3 with an arch radius
// of 0.36 puts it at 0.92.
void MudFlaps(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kTrim);
    for (float axle : {s.zAxleF, s.zAxleR})
        for (int side : {-1, 1})
            b.AddBox({0.2f, 0.22f, 0.012f},
                     Translate({side * (s.track * 0.5f), Bottom(s) + 0.02f, axle - s.archRadius - 0.02f}));
}
void TowHook(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kTailLamp);
    float x = s.halfWidth() - 0.3f, y = Bottom(s) + 0.08f;
    // The bar starts 0.04 inside the nose so that it looks rooted in the body; the second beam is
    // an upright lip across its outer end.
    AddBeam(b, {x, y, s.zFront - 0.04f}, {x, y, s.zFront + 0.06f}, {0.05f, 0.02f});
    AddBeam(b, {x, y - 0.03f, s.zFront + 0.06f}, {x, y + 0.03f, s.zFront + 0.06f}, {0.05f, 0.02f});
}
void Louvres(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kTrim);
    Vec3 a(0, s.roofY - 0.02f, s.zRoofRear), c(0, s.deckY, s.zDeck);
    float hw = s.roofHalfWidth() + 0.02f;
    for (int i = 1; i <= 7; ++i) {
        // Seven slats at 1/8 to 7/8 of the line from roof to deck leave both ends free. The lift
        // of 0.025 keeps them off the glass.
        Vec3 p = glm::mix(a, c, i / 8.0f) + Vec3(0, 0.025f, 0);
        AddBeam(b, {-hw, p.y, p.z}, {hw, p.y, p.z}, {0.025f, 0.012f});
    }
    for (int side : {-1, 1}) AddBeam(b, a + Vec3(side * hw, 0.02f, 0), c + Vec3(side * hw, 0.02f, 0), {0.03f, 0.02f});
}
void Canards(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kCarbon);
    for (int side : {-1, 1})
        for (int i = 0; i < 2; ++i) {
            float y = Bottom(s) + 0.12f + i * 0.1f;
            // The profile is a wedge, pointed at the front and 0.025 thick at its rear edge.
            AddSlab(b, {{s.zFront - 0.15f, y}, {s.zFront - 0.02f, y + 0.01f}, {s.zFront - 0.15f, y + 0.025f}}, 0.06f,
                    side * (s.halfWidth() + 0.03f));
        }
}
void LightBar(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = s.zRoofFront - 0.1f, y = s.roofY + 0.09f, hw = s.roofHalfWidth() - 0.05f;
    b.SetSubMesh(kTrim);
    AddBeam(b, {-hw, y, z}, {hw, y, z}, {0.06f, 0.07f});
    // The feet stand on the roof 0.1 behind the bar, so the struts lean forward to it.
    for (int side : {-1, 1}) AddBeam(b, {side * hw, s.roofY, z - 0.1f}, {side * hw, y, z}, {0.025f, 0.025f});
    b.SetSubMesh(kHeadLamp);
    // The strip takes 95% of the bar's width: for a bar 1.0 wide it is 0.95, leaving 0.025 bare at
    // each end.
    b.AddBox({hw * 1.9f, 0.045f, 0.01f}, Translate({0, y, z + 0.032f}));
}
void BedRack(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = s.zRoofRear - 0.22f, hw = s.halfWidth() - 0.08f, top = s.roofY + 0.08f;
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) {
        AddTubeBetween(b, {side * hw, s.deckY, z}, {side * (hw - 0.12f), top, z}, 0.03f);
        // The brace starts 0.5 further back and ends at the same top point as the upright, so the
        // two form a triangle on each side.
        AddTubeBetween(b, {side * hw, s.deckY, z - 0.5f}, {side * (hw - 0.12f), top, z}, 0.025f);
    }
    AddTubeBetween(b, {-(hw - 0.12f), top, z}, {hw - 0.12f, top, z}, 0.03f);
    b.SetSubMesh(kHeadLamp);
    for (int i = 0; i < 3; ++i) Lamp(b, {-0.4f + i * 0.4f, top + 0.06f, z + 0.02f}, 0.06f, kHeadLamp);
}
void Snorkel(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kTrim);
    float x = s.halfWidth() - 0.01f;
    // The lower tube's centre runs 0.02 to 0.03 outside the flank with a radius of 0.05, so it
    // sinks into the body and leaves no gap. Both tubes share the point base, which closes the
    // bend.
    Vec3 low(x + 0.04f, s.cowlY - 0.1f, s.zCowl + 0.25f), base(x + 0.03f, s.cowlY, s.zCowl + 0.05f);
    Vec3 top(s.roofHalfWidth() + 0.07f, s.roofY + 0.05f, s.zRoofFront - 0.02f);
    AddTubeBetween(b, low, base, 0.05f);
    AddTubeBetween(b, base, top, 0.05f);
    b.AddBevelBox({0.12f, 0.1f, 0.16f}, 0.03f, 1, Translate(top + Vec3(0, 0.05f, 0.02f)));
}
void SpareWheel(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float r = s.wheelRadius * 0.95f;
    // In a bed the wheel stands upright 0.05 above the floor. Otherwise it hangs behind the tail,
    // its top 0.05 below tailY, unless that brings it too near the ground: with r 0.3, tailY 0.9
    // and Bottom 0.2, 0.55 loses to 0.62.
    Vec3 c = s.hasBed ? Vec3(0, s.bedFloorY + r + 0.05f, s.zRoofRear - 0.35f)
                      : Vec3(0, std::max(Bottom(s) + r + 0.12f, s.tailY - r - 0.05f), s.zRear - 0.13f);
    b.SetSubMesh(kTyre);
    std::vector<Vec2> tyre = {{r * 0.62f, -0.1f}, {r * 0.95f, -0.1f}, {r, -0.06f}, {r, 0.06f}, {r * 0.95f, 0.1f}, {r * 0.62f, 0.1f}};
    b.AddLathe(tyre, 20, true, true, TRS(c, {90, 0, 0}));
    b.SetSubMesh(kChrome);
    // The hub fills the tyre's bore exactly and is 0.16 wide against 0.2, so it lies 0.02 deep on
    // both faces.
    b.AddCylinder(r * 0.62f, 0.16f, 18, true, true, TRS(c, {90, 0, 0}));
    b.SetSubMesh(kTrim);
    // The bracket bridges the gap to the body: it reaches from inside the hub to 0.02 past the
    // rear panel.
    if (!s.hasBed) b.AddBox({0.12f, 0.12f, 0.1f}, Translate(c + Vec3(0, 0, 0.1f)));
}
void Ladder(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    b.SetSubMesh(kChrome);
    float x = s.halfWidth() - 0.25f, z = s.zRear - 0.03f;
    float y0 = Bottom(s) + 0.35f, y1 = s.roofY + 0.05f;
    for (float dx : {-0.17f, 0.17f}) AddTubeBetween(b, {x + dx, y0, z}, {x + dx, y1, z}, 0.018f);
    // Rungs go up in steps of 0.22 while below the top. From y0 0.6 to y1 1.85 that gives six, at
    // 0.7 up to 1.8.
    for (float y = y0 + 0.1f; y < y1; y += 0.22f) AddTubeBetween(b, {x - 0.17f, y, z}, {x + 0.17f, y, z}, 0.014f);
    AddTubeBetween(b, {x - 0.17f, y1, z}, {x - 0.17f, y1, z + 0.3f}, 0.018f);
    AddTubeBetween(b, {x + 0.17f, y1, z}, {x + 0.17f, y1, z + 0.3f}, 0.018f);
}
void HoodPins(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float len;
    Mat4 f = HoodFrame(s, &len);
    b.SetSubMesh(kChrome);
    for (int side : {-1, 1}) {
        // The frame's origin is mid-hood and its z points forward, so a hood 1.0 long has its pins
        // 0.08 behind the front edge. HoodFrame must run first, as it also fills len.
        b.AddCylinder(0.028f, 0.02f, 12, true, true, f * Translate({side * 0.5f, 0.012f, len * 0.42f}));
        b.AddBox({0.012f, 0.012f, 0.09f}, f * Translate({side * 0.5f, 0.026f, len * 0.42f}));
    }
}

// ---- sound items, in the luggage space ----
// A speaker on a face leaning back by `lean` degrees from upright.
void Speaker(MeshBuilder& b, const Vec3& c, float r, int face, float lean = 0) {
    // The direction the speaker faces, used to stack its layers: straight back at lean 0, tipping
    // upwards as lean grows. It must match turn, or the discs would slide off the rim's axis.
    const Vec3 out{0, std::sin(glm::radians(lean)), -std::cos(glm::radians(lean))};
    const Vec3 turn{-90 + lean, 0, 0};
    b.SetSubMesh(kTrim);
    b.AddCylinder(r + 0.015f, 0.02f, 20, true, true, TRS(c, turn));
    b.SetSubMesh(face);
    b.AddDisc(r, 20, true, TRS(c + out * 0.011f, turn));
    b.SetSubMesh(kChrome);
    b.AddDisc(r * 0.25f, 12, true, TRS(c + out * 0.014f, turn));
}
// The box stands against the front of the bay, its face leaning back so the
// speakers look up at the opening of the trunk; a low bay takes smaller ones.
void SoundBox(MeshBuilder& b, const BodyShape& s, int columns, int rows, float r, bool big) {
    LuggageBay bay = s.Luggage();
    // Solves the height formula below for r, so the rows fit the bay. Two rows in a bay 0.3 high
    // bring 0.09 down to 0.045, and the box is then exactly 0.3 high.
    r = std::min(r, (bay.h - 0.12f) / (2.0f * rows));
    float h = std::min(bay.h, 2 * r * rows + 0.12f);
    float w = std::min(bay.hw * 2, columns * (2 * r + 0.06f) + 0.08f);
    float depth = LuggageBay::kBoxDepth;
    float zFace = bay.BoxFace();
    constexpr float kSlope = 0.14f;  // how far back the face's top edge sits
    // Needs the final h: the setback is fixed, so a lower box leans more. At a height of 0.38 the
    // lean is about 20 degrees.
    float lean = glm::degrees(std::atan2(kSlope, h));
    b.SetSubMesh(kSound);
    Prism p;
    p.profile = {{zFace, bay.y}, {zFace + depth, bay.y}, {zFace + depth, bay.y + h}, {zFace + kSlope, bay.y + h}};
    p.halfWidthLow = p.halfWidthHigh = w * 0.5f;
    AddPrism(b, p);
    for (int cx = 0; cx < columns; ++cx)
        for (int ry = 0; ry < rows; ++ry) {
            // Two columns of radius 0.13 make a box 0.72 wide with centres at -0.16 and 0.16.
            float x = -w * 0.5f + 0.04f + r + 0.03f + cx * (2 * r + 0.06f);
            float y = bay.y + 0.06f + r + ry * 2 * r;
            // Follows the sloping face: a speaker at half height sits 0.07 further forward than
            // the face's foot.
            float z = zFace + kSlope * (y - bay.y) / h;
            Speaker(b, Vec3(x, y, z) + Vec3(0, 0.004f * std::sin(glm::radians(lean)), -0.004f), r,
                    big ? kSpeaker : kTrim, lean);
        }
}
void BoxTwin(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    SoundBox(b, s, 2, 1, 0.13f, true);
}
void BoxQuad(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    SoundBox(b, s, 2, 2, 0.09f, true);
}
void BoxSub(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    SoundBox(b, s, 1, 1, 0.17f, true);
    LuggageBay bay = s.Luggage();
    // Two tweeters on pods beside the box, in line with its face.
    float z = bay.BoxFace();
    for (int side : {-1, 1}) {
        Vec3 c{side * (bay.hw - 0.1f), bay.y + 0.09f, z - 0.004f};
        b.SetSubMesh(kSound);
        // The pod is 0.18 wide around a centre 0.1 inside the bay's side, so 0.01 stays free
        // there. Its face is upright, hence no lean for the speaker.
        AddBoxMinMax(b, {c.x - 0.09f, bay.y, z}, {c.x + 0.09f, bay.y + 0.18f, z + 0.14f});
        Speaker(b, c, 0.07f, kTrim);
    }
}
void CoverPlain(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    LuggageBay bay = s.Luggage();
    b.SetSubMesh(kSound);
    b.AddBox({bay.hw * 2, 0.03f, bay.z1 - bay.z0}, Translate({0, bay.y + 0.25f, (bay.z0 + bay.z1) * 0.5f}));
    b.SetSubMesh(kChrome);
    // The cover's top is 0.265 above the floor, which is where the handle's underside begins.
    b.AddBox({0.3f, 0.01f, 0.04f}, Translate({0, bay.y + 0.27f, bay.z0 + 0.08f}));
}

}  // namespace

// FindPartDesign runs this while the table is empty. The names are the lookup keys, so renaming
// one leaves parts that use the old name without a design.
void AddExtraDesigns() {
    RegisterPartDesign("fog_lights", FogLights);
    RegisterPartDesign("rally_lights", RallyLights);
    RegisterPartDesign("antenna", Antenna);
    RegisterPartDesign("taxi_sign", TaxiSign);
    RegisterPartDesign("visors", Visors);
    RegisterPartDesign("mud_flaps", MudFlaps);
    RegisterPartDesign("tow_hook", TowHook);
    RegisterPartDesign("louvres", Louvres);
    RegisterPartDesign("canards", Canards);
    RegisterPartDesign("light_bar", LightBar);
    RegisterPartDesign("bed_rack", BedRack);
    RegisterPartDesign("snorkel", Snorkel);
    RegisterPartDesign("spare_wheel", SpareWheel);
    RegisterPartDesign("ladder", Ladder);
    RegisterPartDesign("hood_pins", HoodPins);
}

// These go into the same table as the other families, where a repeated name replaces the earlier
// design.
void AddSoundDesigns() {
    RegisterPartDesign("box_twin", BoxTwin);
    RegisterPartDesign("box_quad", BoxQuad);
    RegisterPartDesign("box_sub", BoxSub);
    RegisterPartDesign("cover_plain", CoverPlain);
}

}  // namespace tt::cars
