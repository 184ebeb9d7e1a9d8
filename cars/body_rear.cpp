// The tail: lamps, number plate and bumper, and a pickup's load bed.
#include "cars/body_regions.h"
#include "cars/lamps.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

namespace {

// Chrome on the older styles, a mesh panel on a supercar, plastic otherwise.
void AddRearBumper(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = BodyBottom(s);
    float zr = s.zRear;
    bool chrome = s.style == Style::Muscle || s.style == Style::Coupe;
    b.SetSubMesh(chrome ? kChrome : kTrim);
    if (chrome) {
        AddBoxMinMax(b, {-hw + 0.02f, bot + 0.14f, zr - 0.04f}, {hw - 0.02f, bot + 0.21f, zr + 0.1f}, 0.015f);
    } else if (s.style == Style::Supercar) {
        // A mesh panel across the tail between the lamps and the diffuser.
        AddBoxMinMax(b, {-hw + 0.1f, bot + 0.1f, zr - 0.01f}, {hw - 0.1f, s.RearFaceTop() - 0.1f, zr + 0.1f});
    } else {
        AddBoxMinMax(b, {-hw + 0.04f, bot + 0.05f, zr - 0.03f}, {hw - 0.04f, bot + 0.22f, zr + 0.1f});
    }
}

}  // namespace

void AddRearDetails(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = BodyBottom(s);
    float zr = s.zRear;
    for (int side : {-1, 1})
        for (const LampLens& l : TailLamps(s, side)) AddLampLens(b, l, kTailLamp, false);
    if (s.style == Style::Supercar || s.style == Style::Sports) {
        // A light bar joining the lamps.
        b.SetSubMesh(kTailLamp);
        float y = s.RearFaceTop() - 0.05f;
        AddBoxMinMax(b, {-hw + 0.42f, y - 0.012f, zr - 0.006f}, {hw - 0.42f, y + 0.012f, zr + 0.03f});
    }
    b.SetSubMesh(kChrome);
    AddBoxMinMax(b, {-0.26f, bot + 0.3f, zr - 0.015f}, {0.26f, bot + 0.41f, zr + 0.01f});
    AddRearBumper(b, s);
}

void AddBed(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float cabBack = s.zRoofRear - 0.08f;
    b.SetSubMesh(kPaint);
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw - 0.07f : -hw, s.bedFloorY - 0.02f, s.zRear + 0.02f},
                     {side > 0 ? hw : -hw + 0.07f, s.deckY, cabBack});
    AddBoxMinMax(b, {-hw, s.bedFloorY - 0.02f, cabBack - 0.07f}, {hw, s.deckY, cabBack});
    b.SetSubMesh(kTrim);
    AddBoxMinMax(b, {-hw + 0.07f, s.bedFloorY - 0.01f, s.zRear + 0.06f}, {hw - 0.07f, s.bedFloorY + 0.01f, cabBack - 0.07f});
    // Rail caps.
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw - 0.08f : -hw - 0.005f, s.deckY, s.zRear + 0.02f},
                     {side > 0 ? hw + 0.005f : -hw + 0.08f, s.deckY + 0.02f, cabBack});
}

}  // namespace tt::cars
