// The cabin: glass, roof panel, a van's cargo box, pillars and window seals.
#include "cars/body_regions.h"
#include "cars/body_mesh.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

namespace {

// The glasshouse from the cowl to the roof's rear (to the B pillar on a van,
// to the cab's back on a pickup).
Prism CabinGlass(const BodyShape& s) {
    Prism glass;
    glass.yLow = s.cowlY;
    glass.yHigh = s.roofY;
    glass.halfWidthLow = s.halfWidth() - 0.05f;
    glass.halfWidthHigh = s.roofHalfWidth();
    float roof = s.roofY - 0.03f;
    if (s.style == Style::Van) {
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zBPillar, roof}, {s.zBPillar, s.cowlY - 0.02f}};
    } else if (s.hasBed) {
        float back = s.zRoofRear - 0.08f;
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zRoofRear, roof}, {back, s.cowlY - 0.02f}};
    } else if (s.hasTailgate && s.HasLuggageWell()) {
        // The rear window is the tailgate's: the cabin's glass ends at the
        // roof, so the opened tailgate shows the luggage well.
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zRoofRear, roof},
                         {s.zRoofRear, s.TopAt(s.zRoofRear) - 0.02f}};
    } else {
        glass.profile = {{s.zCowl, s.cowlY - 0.02f}, {s.zRoofFront, roof}, {s.zRoofRear, roof},
                         {s.zDeck, s.deckY - 0.02f}};
    }
    return glass;
}

// The small side windows behind the roof of a car whose rear window opens
// with the tailgate.
void AddQuarterGlass(MeshBuilder& b, const BodyShape& s) {
    float roof = s.roofY - 0.03f, belt = s.TopAt(s.zRoofRear) - 0.02f;
    float x = Lerp(s.halfWidth() - 0.05f, s.roofHalfWidth(), 0.5f);
    for (float sx : {-1.0f, 1.0f})
        AddSlab(b, {{s.zRoofRear, roof}, {s.zRoofRear, belt}, {s.zDeck, s.deckY - 0.02f}}, 0.008f, sx * x);
}

// The cargo box behind a van's cab.
void AddCargoBox(MeshBuilder& b, const BodyShape& s, const Prism& glass) {
    float roof = s.roofY - 0.03f;
    Prism box = glass;
    box.halfWidthLow = s.halfWidth() - 0.03f;
    box.halfWidthHigh = s.roofHalfWidth() + 0.01f;
    box.profile = {{s.zBPillar, s.cowlY - 0.03f}, {s.zBPillar, roof + 0.01f}, {s.zRear + 0.06f, roof + 0.01f},
                   {s.zRear, roof - 0.08f}, {s.zRear, s.cowlY - 0.03f}};
    AddPrism(b, box);
}

void AddRoofPanel(MeshBuilder& b, const BodyShape& s) {
    float rear = s.style == Style::Van ? s.zRear + 0.02f : s.zRoofRear - 0.02f;
    AddSlab(b, {{s.zRoofFront - 0.04f, s.roofY - 0.05f}, {s.zRoofFront - 0.12f, s.roofY}, {rear + 0.06f, s.roofY},
                {rear, s.roofY - 0.05f}},
            s.roofHalfWidth() + 0.012f);
}

// Pillars of one side: A at the windscreen, C at the rear glass, B trim
// behind the doors, and the window seal along the belt.
void AddPillars(MeshBuilder& b, const BodyShape& s, int side) {
    float hw = s.halfWidth();
    float xl = side * (hw - 0.045f), xh = side * (s.roofHalfWidth() + 0.005f);
    AddBeam(b, {xl, s.cowlY - 0.01f, s.zCowl}, {xh, s.roofY - 0.02f, s.zRoofFront - 0.04f}, {0.07f, 0.05f});
    if (s.style != Style::Van) {
        float zc = s.hasBed ? s.zRoofRear - 0.08f : s.zDeck;
        float yc = s.hasBed ? s.cowlY : s.deckY;
        AddBeam(b, {xh, s.roofY - 0.02f, s.zRoofRear + 0.02f}, {xl, yc - 0.01f, zc + 0.04f}, {0.09f, 0.06f});
    }
    b.SetSubMesh(kTrim);
    float yb = s.TopAt(s.zBPillar);
    AddBeam(b, {side * (hw - 0.035f), yb, s.zBPillar}, {side * (s.roofHalfWidth() + 0.012f), s.roofY - 0.03f, s.zBPillar},
            {0.03f, 0.07f});
    float zEnd = s.style == Style::Van ? s.zBPillar : (s.hasBed ? s.zRoofRear - 0.08f : s.zDeck);
    AddBeam(b, {side * (hw - 0.02f), s.cowlY + 0.005f, s.zCowl - 0.02f},
            {side * (hw - 0.02f), s.TopAt(zEnd) + 0.005f, zEnd + 0.03f}, {0.05f, 0.025f});
    b.SetSubMesh(kPaint);
}

}  // namespace

void AddCabin(MeshBuilder& b, const BodyShape& s) {
    Prism glass = CabinGlass(s);
    b.SetSubMesh(kGlass);
    AddPrism(b, glass);
    if (s.hasTailgate && s.HasLuggageWell()) AddQuarterGlass(b, s);
    b.SetSubMesh(kPaint);
    if (s.style == Style::Van) AddCargoBox(b, s, glass);
    AddRoofPanel(b, s);
    for (int side : {-1, 1}) AddPillars(b, s, side);
}

}  // namespace tt::cars
