// Exhausts and the front, side and back skirts.
#include "cars/body_mesh.h"
#include "cars/part_models.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {
namespace {

// A negative y means "use the default height", which is 0.09 above the body's lower edge. An
// explicit height is used as given, so it has to be zero or more. The helper selects its own
// submeshes and leaves kTrim active, so callers need not select one before it but must select
// again before adding other geometry.
void Tip(MeshBuilder& b, const BodyShape& s, float x, float r, float y = -1) {
    if (y < 0) y = Bottom(s) + 0.09f;
    b.SetSubMesh(kChrome);
    AddTubeZ(b, x, y, s.zRear - 0.05f, s.zRear + 0.2f, r);
    b.SetSubMesh(kTrim);
    // The dark disc covers 78% of the radius, which leaves a chrome rim: for r = 0.035 it is about
    // 0.027. It sits 0.002 behind the tube's end so the two surfaces don't coincide and flicker,
    // and the -90 degree turn stands the flat disc upright across the tube.
    b.AddDisc(r * 0.78f, 14, true, TRS({x, y, s.zRear - 0.052f}, {-90, 0, 0}));
}
void ExhaustSingle(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    Tip(b, s, -s.halfWidth() * 0.55f, 0.035f);
}
void ExhaustDual(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    for (int side : {-1, 1}) Tip(b, s, side * s.halfWidth() * 0.58f, 0.042f);
}
void ExhaustQuad(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    // The offset is added before the sign is applied, so both pairs mirror. With a half width of
    // 0.9 the pipes sit at 0.45 and 0.55 on each side, and the 0.04 radius leaves a 0.02 gap
    // between neighbours.
    for (int side : {-1, 1})
        for (float dx : {0.0f, 0.1f}) Tip(b, s, side * (s.halfWidth() * 0.5f + dx), 0.04f);
}
void ExhaustBig(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    // The wider pipe is raised to 0.11. At the default 0.09 its underside would be only 0.025
    // above the body's lower edge; here it is 0.045.
    for (int side : {-1, 1}) Tip(b, s, side * s.halfWidth() * 0.55f, 0.065f, Bottom(s) + 0.11f);
}
void ExhaustCenter(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    for (int side : {-1, 1}) Tip(b, s, side * 0.09f, 0.055f, Bottom(s) + 0.17f);
}
void ExhaustSide(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    // z0 is the rear end and z1 the front end of the side pipe. Both are held clear of the wheel
    // arches, so the car needs more room between its arches than the two margins together, 0.16.
    float z0 = s.zAxleR + s.archRadius + 0.06f, z1 = s.zAxleF - s.archRadius - 0.1f;
    for (int side : {-1, 1}) {
        float x = side * (s.halfWidth() + 0.05f);
        b.SetSubMesh(kChrome);
        AddTubeZ(b, x, Bottom(s) + 0.06f, z0, z1, 0.05f);
        b.SetSubMesh(kTrim);
        b.AddDisc(0.04f, 14, true, TRS({x, Bottom(s) + 0.06f, z0 - 0.002f}, {-90, 0, 0}));
        b.SetSubMesh(kChrome);
        // A thinner tube leads from the pipe's front end inwards and slightly down, ending 0.05
        // inside the body's side so that its open end is hidden.
        AddTubeBetween(b, {x, Bottom(s) + 0.06f, z1}, {side * (s.halfWidth() - 0.05f), Bottom(s) + 0.02f, z1 + 0.12f}, 0.035f);
    }
}
void ExhaustStack(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = s.zRoofRear - 0.2f;
    b.SetSubMesh(kChrome);
    for (int side : {-1, 1}) {
        float x = side * (s.halfWidth() - 0.14f);
        // The cylinder is placed by its centre, so the midpoint of deck and top is used. With the
        // deck at 0.9 and the roof at 1.4 it is 0.8 tall, centred at 1.3, and runs from 0.9 to
        // 1.7.
        b.AddCylinder(0.055f, s.roofY + 0.3f - s.deckY, 14, true, true,
                      Translate({x, (s.deckY + s.roofY + 0.3f) * 0.5f, z}));
        b.SetSubMesh(kTrim);
        b.AddDisc(0.045f, 14, true, Translate({x, s.roofY + 0.301f, z}));
        // Chrome is selected again here because the only other selection is before the loop;
        // without it the second stack would be built in kTrim.
        b.SetSubMesh(kChrome);
    }
    b.SetSubMesh(kTrim);
    Tip(b, s, -s.halfWidth() * 0.55f, 0.035f);
}

// ---- front ----
float FrontZ(const BodyShape& s) { return s.zFront; }
void FrontStock(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = FrontZ(s), y = Bottom(s);
    b.SetSubMesh(kTrim);
    // The outline is a side view in (z, y), and the last argument is half the slab's width across
    // the car. The other slabs here follow the same convention, with an optional x centre after
    // the half width.
    AddSlab(b, {{z - 0.3f, y - 0.015f}, {z - 0.1f, y - 0.015f}, {z + 0.015f, y + 0.05f}, {z - 0.3f, y + 0.06f}}, s.halfWidth() - 0.1f);
}
void FrontLip(MeshBuilder& b, const BodyShape& s, PartLook&) {
    float z = FrontZ(s), y = Bottom(s);
    b.SetSubMesh(kPaint);
    AddSlab(b, {{z - 0.3f, y - 0.04f}, {z + 0.05f, y - 0.04f}, {z + 0.04f, y - 0.01f}, {z - 0.02f, y + 0.07f}, {z - 0.3f, y + 0.06f}},
            s.halfWidth() - 0.04f);
}
void FrontSplitter(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = FrontZ(s), y = Bottom(s);
    // The stock piece is built first and leaves kTrim active, so carbon has to be selected after
    // this call.
    FrontStock(b, s, l);
    b.SetSubMesh(kCarbon);
    AddSlab(b, {{z - 0.35f, y - 0.05f}, {z + 0.14f, y - 0.05f}, {z + 0.14f, y - 0.03f}, {z - 0.35f, y - 0.03f}}, s.halfWidth() - 0.02f);
    b.SetSubMesh(kTrim);
    // The two struts rise from the blade's upper face back to the bumper. They stand at a fixed
    // 0.5 from the centre line and don't follow the car's width.
    for (int side : {-1, 1}) AddBeam(b, {side * 0.5f, y - 0.03f, z + 0.06f}, {side * 0.5f, y + 0.05f, z - 0.02f}, {0.015f, 0.015f});
}
void FrontAggressive(MeshBuilder& b, const BodyShape& s, PartLook&) {
    float z = FrontZ(s), y = Bottom(s), hw = s.halfWidth();
    b.SetSubMesh(kPaint);
    AddSlab(b, {{z - 0.35f, y - 0.05f}, {z + 0.08f, y - 0.05f}, {z + 0.07f, y + 0.16f}, {z - 0.02f, y + 0.26f}, {z - 0.35f, y + 0.26f}},
            hw + 0.01f);
    b.SetSubMesh(kTrim);
    // The box's front face lies at z + 0.085, about 0.01 ahead of the sloping bumper at this
    // height. Moving the bumper outline forward without moving this box would bury it.
    b.AddBox({hw * 0.8f, 0.12f, 0.02f}, Translate({0, y + 0.08f, z + 0.075f}));
    for (int side : {-1, 1}) {
        b.AddBox({0.22f, 0.14f, 0.02f}, Translate({side * (hw - 0.2f), y + 0.1f, z + 0.07f}));
        // Three points give a small wedge. Its centre is inset by its own half width, so its outer
        // edge ends exactly at the body's side.
        AddSlab(b, {{z - 0.05f, y + 0.15f}, {z + 0.1f, y + 0.14f}, {z + 0.06f, y + 0.18f}}, 0.1f, side * (hw - 0.1f));
    }
}
// Shared frame for both bar designs. It doesn't touch the look, so each caller clears painted
// itself, and top sets the height of the upper tube.
void Bullbar(MeshBuilder& b, const BodyShape& s, float top) {
    // This z is already 0.12 ahead of the nose and hw is inset by 0.2, so the offsets below are
    // relative to the bar and not to the body.
    float z = FrontZ(s) + 0.12f, y = Bottom(s), hw = s.halfWidth() - 0.2f;
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) {
        AddTubeBetween(b, {side * hw * 0.5f, y + 0.05f, z - 0.14f}, {side * hw * 0.5f, top, z}, 0.035f);
        AddTubeBetween(b, {side * hw * 0.5f, top, z}, {side * hw, top - 0.18f, z - 0.03f}, 0.03f);
        AddTubeBetween(b, {side * hw, top - 0.18f, z - 0.03f}, {side * hw, y + 0.1f, z - 0.1f}, 0.03f);
    }
    AddTubeBetween(b, {-hw * 0.5f, top, z}, {hw * 0.5f, top, z}, 0.035f);
    AddTubeBetween(b, {-hw, y + 0.2f, z - 0.04f}, {hw, y + 0.2f, z - 0.04f}, 0.04f);
    b.SetSubMesh(kTrim);
    b.AddBox({hw * 1.6f, 0.16f, 0.04f}, Translate({0, y + 0.08f, z - 0.1f}));
}
void FrontBullbar(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    Bullbar(b, s, s.noseY + 0.02f);
}
void FrontWinch(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    Bullbar(b, s, s.noseY - 0.08f);
    // This is the same height and depth as the frame's lower cross tube, so the 0.07 drum wraps
    // around that 0.04 tube. If the tube in Bullbar moves, these offsets must follow.
    float z = FrontZ(s) + 0.08f, y = Bottom(s) + 0.2f;
    b.SetSubMesh(kTrim);
    // The quarter turn about z lays the upright cylinder across the car.
    b.AddCylinder(0.07f, 0.36f, 14, true, true, TRS({0, y, z}, {0, 0, 90}));
    b.SetSubMesh(kChrome);
    b.AddBox({0.12f, 0.06f, 0.06f}, Translate({0, y - 0.02f, z + 0.08f}));
    b.SetSubMesh(kTailLamp);
    b.AddBox({0.05f, 0.05f, 0.05f}, Translate({0, y - 0.02f, z + 0.14f}));
}
void FrontRally(MeshBuilder& b, const BodyShape& s, PartLook&) {
    float z = FrontZ(s), y = Bottom(s), hw = s.halfWidth();
    b.SetSubMesh(kPaint);
    AddSlab(b, {{z - 0.3f, y - 0.03f}, {z + 0.05f, y - 0.03f}, {z + 0.06f, y + 0.22f}, {z - 0.3f, y + 0.24f}}, hw - 0.02f);
    b.SetSubMesh(kTrim);
    b.AddBox({hw * 1.1f, 0.16f, 0.02f}, Translate({0, y + 0.1f, z + 0.06f}));
    b.SetSubMesh(kCarbon);
    b.AddBox({hw * 1.8f, 0.02f, 0.3f}, Translate({0, y - 0.04f, z - 0.1f}));
    b.SetSubMesh(kTailLamp);
    b.AddBox({0.1f, 0.04f, 0.03f}, Translate({hw - 0.25f, y + 0.02f, z + 0.07f}));
}

// ---- sides ----
void SideSkirt(MeshBuilder& b, const BodyShape& s, PartLook&) {
    // The skirt spans the gap between the arches with 0.02 to spare at each end. With axles at
    // -1.3 and 1.3 and an arch radius of 0.38 it runs from -0.9 to 0.9.
    float z0 = s.zAxleR + s.archRadius + 0.02f, z1 = s.zAxleF - s.archRadius - 0.02f, y = Bottom(s);
    b.SetSubMesh(kPaint);
    for (int side : {-1, 1})
        AddSlab(b, {{z0, y - 0.05f}, {z1, y - 0.05f}, {z1, y + 0.1f}, {z0, y + 0.1f}}, 0.035f, side * (s.halfWidth() + 0.005f));
    b.SetSubMesh(kTrim);
    // The trim strip overlaps the skirt's lower edge by 0.005 and sticks out 0.02 further, so no
    // gap shows between them.
    for (int side : {-1, 1})
        AddSlab(b, {{z0, y - 0.06f}, {z1, y - 0.06f}, {z1, y - 0.045f}, {z0, y - 0.045f}}, 0.05f, side * (s.halfWidth() + 0.01f));
}
void SideWide(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.blockDoor = true;
    SideSkirt(b, s, l);
    // SideSkirt ends on kTrim, so paint has to be selected again before the flares.
    b.SetSubMesh(kPaint);
    for (float axle : {s.zAxleF, s.zAxleR})
        for (int side : {-1, 1}) {
            // Each flare needs a fresh ring, since both arcs are added to the same list.
            std::vector<Vec2> ring;
            // The outer arc runs one way and the inner arc returns the other way, which closes
            // into a band without crossing itself. An arch radius of 0.38 gives a band from 0.39
            // to 0.52, and the extra 10 degrees carry both ends below the axle.
            ArcPoints(ring, {axle, s.wheelRadius}, s.archRadius + 0.14f, 190, -10, 12);
            ArcPoints(ring, {axle, s.wheelRadius}, s.archRadius + 0.01f, -10, 190, 12);
            AddSlab(b, ring, 0.08f, side * (s.halfWidth() + 0.02f));
        }
    // Fill between the flares so the kit reads as one wide body.
    float z0 = s.zAxleR + s.archRadius, z1 = s.zAxleF - s.archRadius, y = Bottom(s);
    // These panels reach 0.08 beyond the body against 0.10 for the flares, so the flares still
    // stand out. Their lower edge starts below the skirt's top, which hides the seam.
    for (int side : {-1, 1})
        AddSlab(b, {{z0, y + 0.06f}, {z1, y + 0.06f}, {z1 - 0.1f, y + 0.24f}, {z0 + 0.1f, y + 0.24f}}, 0.05f,
                side * (s.halfWidth() + 0.03f));
}
void SideSteps(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z0 = s.zAxleR + s.archRadius + 0.04f, z1 = s.zAxleF - s.archRadius - 0.04f, y = Bottom(s);
    for (int side : {-1, 1}) {
        b.SetSubMesh(kTrim);
        AddSlab(b, {{z0, y - 0.04f}, {z1, y - 0.04f}, {z1 - 0.03f, y}, {z0 + 0.03f, y}}, 0.09f, side * (s.halfWidth() + 0.06f));
        b.SetSubMesh(kChrome);
        AddSlab(b, {{z0 + 0.05f, y}, {z1 - 0.05f, y}, {z1 - 0.05f, y + 0.008f}, {z0 + 0.05f, y + 0.008f}}, 0.07f,
                side * (s.halfWidth() + 0.06f));
        // Brackets sit at 20% and 80% of the step's length, for example at -0.48 and 0.48 on a
        // step from -0.8 to 0.8. They come out in chrome because that submesh is still active.
        for (float t : {0.2f, 0.8f})
            AddBeam(b, {side * (s.halfWidth() - 0.05f), y + 0.02f, Lerp(z0, z1, t)}, {side * (s.halfWidth() + 0.06f), y - 0.02f, Lerp(z0, z1, t)},
                    {0.03f, 0.03f});
    }
}

// ---- back ----
void RearStock(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    float z = s.zRear, y = Bottom(s);
    b.SetSubMesh(kTrim);
    AddSlab(b, {{z + 0.25f, y - 0.01f}, {z - 0.015f, y + 0.02f}, {z - 0.015f, y + 0.08f}, {z + 0.25f, y + 0.08f}}, s.halfWidth() - 0.1f);
}
void RearDiffuser(MeshBuilder& b, const BodyShape& s, int fins, float reach) {
    float z = s.zRear, y = Bottom(s), hw = s.halfWidth() - 0.12f;
    b.SetSubMesh(kCarbon);
    // The panel sweeps upwards towards the back and ends reach behind the body.
    AddSlab(b, {{z + 0.4f, y - 0.02f}, {z - reach, y + 0.08f}, {z - reach, y + 0.1f}, {z + 0.4f, y}}, hw);
    for (int i = 0; i < fins; ++i) {
        // Fins are spread evenly over 80% of the panel's width, the first and last on the ends of
        // that range. With hw = 0.8, four fins land at about -0.64, -0.21, 0.21 and 0.64. The
        // division needs fins to be at least 2.
        float x = -hw * 0.8f + i * (hw * 1.6f) / (fins - 1);
        AddSlab(b, {{z + 0.3f, y}, {z - reach, y + 0.1f}, {z - reach, y - 0.04f}, {z + 0.2f, y - 0.03f}}, 0.008f, x);
    }
}
void RearDiffuserSmall(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    RearDiffuser(b, s, 4, 0.05f);
}
void RearDiffuserBig(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    l.painted = false;
    RearDiffuser(b, s, 6, 0.16f);
}
void RearValance(MeshBuilder& b, const BodyShape& s, PartLook&) {
    float z = s.zRear, y = Bottom(s), hw = s.halfWidth();
    b.SetSubMesh(kPaint);
    AddSlab(b, {{z + 0.28f, y - 0.04f}, {z - 0.04f, y - 0.02f}, {z - 0.045f, y + 0.2f}, {z + 0.28f, y + 0.2f}}, hw - 0.02f);
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) b.AddBox({0.24f, 0.08f, 0.02f}, Translate({side * (hw - 0.3f), y + 0.07f, z - 0.05f}));
}
void RearTowbar(MeshBuilder& b, const BodyShape& s, PartLook& l) {
    // RearStock also clears painted, which is why it isn't repeated here.
    RearStock(b, s, l);
    float z = s.zRear, y = Bottom(s) + 0.04f;
    b.SetSubMesh(kTrim);
    b.AddBox({0.07f, 0.07f, 0.3f}, Translate({0, y, z - 0.05f}));
    b.SetSubMesh(kChrome);
    // The bar is centred at z - 0.05 and 0.3 long, so its rear end is at z - 0.2, where the stem
    // stands. The ball's underside dips 0.01 below the stem's top so the two join.
    AddTubeBetween(b, {0, y, z - 0.2f}, {0, y + 0.07f, z - 0.2f}, 0.015f);
    b.AddSphere(0.03f, 8, 12, true, Translate({0, y + 0.09f, z - 0.2f}));
}

}  // namespace

// The builders are local to this file, so outside code reaches them through these names. Renaming
// a string changes the key under which its design is registered, and a new builder stays out of
// use until it gets a line here.
void AddLowerPartDesigns() {
    RegisterPartDesign("exhaust_single", ExhaustSingle);
    RegisterPartDesign("exhaust_dual", ExhaustDual);
    RegisterPartDesign("exhaust_quad", ExhaustQuad);
    RegisterPartDesign("exhaust_big", ExhaustBig);
    RegisterPartDesign("exhaust_center", ExhaustCenter);
    RegisterPartDesign("exhaust_side", ExhaustSide);
    RegisterPartDesign("exhaust_stack", ExhaustStack);
    RegisterPartDesign("front_stock", FrontStock);
    RegisterPartDesign("front_lip", FrontLip);
    RegisterPartDesign("front_splitter", FrontSplitter);
    RegisterPartDesign("front_aggressive", FrontAggressive);
    RegisterPartDesign("front_bullbar", FrontBullbar);
    RegisterPartDesign("front_winch", FrontWinch);
    RegisterPartDesign("front_rally", FrontRally);
    RegisterPartDesign("side_skirt", SideSkirt);
    RegisterPartDesign("side_wide", SideWide);
    RegisterPartDesign("side_steps", SideSteps);
    RegisterPartDesign("rear_stock", RearStock);
    RegisterPartDesign("rear_diffuser", RearDiffuserSmall);
    RegisterPartDesign("rear_diffuser_big", RearDiffuserBig);
    RegisterPartDesign("rear_valance", RearValance);
    RegisterPartDesign("rear_towbar", RearTowbar);
}

}  // namespace tt::cars
