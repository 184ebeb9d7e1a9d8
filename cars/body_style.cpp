// The character lines of a style that are part of the body itself: a
// muscle car's hood bulge, a supercar's engine intakes, an SUV's roof rails,
// a rally car's stripes.
#include "cars/body_regions.h"
#include "cars/body_mesh.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

namespace {

// A long power bulge down the middle of the hood.
void AddHoodBulge(MeshBuilder& b, const BodyShape& s) {
    b.SetSubMesh(kPaint);
    Prism bulge;
    float z0 = s.zCowl + 0.05f, z1 = s.zFront - 0.35f;
    bulge.profile = {{z0, s.TopAt(z0) - 0.02f}, {z1, s.TopAt(z1) - 0.02f}, {z1 - 0.1f, s.TopAt(z1 - 0.1f) + 0.04f},
                     {z0, s.TopAt(z0) + 0.06f}};
    bulge.yLow = s.noseY - 0.02f;
    bulge.yHigh = s.cowlY + 0.06f;
    bulge.halfWidthLow = 0.36f;
    bulge.halfWidthHigh = 0.26f;
    AddPrism(b, bulge);
}

// Intakes that feed the engine behind the seats, and slats over it.
void AddMidEngineDetails(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth(), bot = BodyBottom(s);
    float z0 = s.zAxleR + s.archRadius + 0.06f, z1 = s.zBPillar - 0.02f;
    float belt = s.TopAt(z1) - 0.06f;
    for (int side : {-1, 1}) {
        // The scoop: a dark recess whose leading edge sweeps back and down.
        b.SetSubMesh(kTrim);
        AddSlab(b, {{z0, bot + 0.14f}, {z1 - 0.45f, bot + 0.14f}, {z1, belt}, {z0, belt}}, 0.02f, side * (hw - 0.005f));
        // A body-coloured blade along its lower edge.
        b.SetSubMesh(kPaint);
        AddSlab(b, {{z0 - 0.02f, bot + 0.1f}, {z1 - 0.4f, bot + 0.1f}, {z1 - 0.33f, bot + 0.15f}, {z0 - 0.02f, bot + 0.15f}},
                0.025f, side * (hw + 0.005f));
    }
    // Engine-cover slats across the deck behind the rear glass.
    b.SetSubMesh(kTrim);
    float za = s.zDeck - 0.08f, zb = s.zRear + 0.22f;
    for (int i = 0; i < 6 && za > zb; ++i) {
        float z = Lerp(za, zb, static_cast<float>(i) / 5);
        float y = s.TopAt(z) + 0.008f;
        AddBeam(b, {-s.roofHalfWidth(), y, z}, {s.roofHalfWidth(), y, z}, {0.05f, 0.014f});
    }
}

// Factory roof rails on their feet.
void AddRoofRails(MeshBuilder& b, const BodyShape& s) {
    b.SetSubMesh(kTrim);
    for (int side : {-1, 1}) {
        float x = side * (s.roofHalfWidth() - 0.05f);
        AddBeam(b, {x, s.roofY + 0.05f, s.zRoofFront - 0.15f}, {x, s.roofY + 0.05f, s.zRoofRear + 0.1f}, {0.035f, 0.03f});
        for (float z : {s.zRoofFront - 0.15f, s.zRoofRear + 0.1f})
            AddBeam(b, {x, s.roofY, z}, {x, s.roofY + 0.06f, z}, {0.04f, 0.04f});
    }
}

// Twin stripes over the hood and the roof.
void AddStripes(MeshBuilder& b, const BodyShape& s) {
    b.SetSubMesh(kTailLamp);
    for (float x : {-0.2f, 0.2f}) {
        AddBeam(b, {x, s.noseY + 0.004f, s.zFront - 0.09f}, {x, s.cowlY + 0.004f, s.zCowl}, {0.14f, 0.006f});
        AddBeam(b, {x, s.roofY + 0.003f, s.zRoofFront - 0.12f}, {x, s.roofY + 0.003f, s.zRoofRear + 0.02f}, {0.14f, 0.006f});
    }
}

}  // namespace

void AddStyleDetails(MeshBuilder& b, const BodyShape& s) {
    if (s.style == Style::Muscle) AddHoodBulge(b, s);
    if (s.style == Style::Supercar) AddMidEngineDetails(b, s);
    if (s.style == Style::Suv) AddRoofRails(b, s);
    if (s.style == Style::Rally) AddStripes(b, s);
}

}  // namespace tt::cars
