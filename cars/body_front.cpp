// The nose: grille, cooling intakes, head lamps, indicators, number plate
// and a chrome bumper bar.
#include <algorithm>

#include "cars/body_regions.h"
#include "cars/lamps.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

namespace {

// Low noses (sports cars, supercars) have intakes instead of a grille.
bool LowNose(const BodyShape& s) { return s.style == Style::Sports || s.style == Style::Supercar; }

void AddGrille(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float zf = s.zFront;
    if (s.style == Style::Muscle) {
        // A full-width grille with a chrome surround that carries the lamps.
        b.SetSubMesh(kChrome);
        AddBoxMinMax(b, {-hw + 0.04f, s.noseY - 0.23f, zf - 0.05f}, {hw - 0.04f, s.noseY - 0.015f, zf + 0.004f});
        b.SetSubMesh(kTrim);
        AddBoxMinMax(b, {-hw + 0.06f, s.noseY - 0.21f, zf - 0.04f}, {hw - 0.06f, s.noseY - 0.035f, zf + 0.008f});
    } else if (s.style == Style::Coupe) {
        // Twin upright grilles between the lamps.
        b.SetSubMesh(kChrome);
        for (int side : {-1, 1})
            AddBoxMinMax(b, {side > 0 ? 0.03f : -0.19f, s.noseY - 0.27f, zf - 0.05f},
                         {side > 0 ? 0.19f : -0.03f, s.noseY - 0.11f, zf + 0.01f}, 0.02f);
    } else if (!LowNose(s)) {
        b.SetSubMesh(s.style == Style::Pickup ? kChrome : kTrim);
        float gw = s.style == Style::Pickup || s.style == Style::Suv ? hw * 0.62f : hw * 0.42f;
        AddBoxMinMax(b, {-gw, s.noseY - 0.2f, zf - 0.05f}, {gw, s.noseY - 0.06f, zf + 0.012f});
    }
}

void AddIntakes(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = BodyBottom(s);
    float zf = s.zFront;
    b.SetSubMesh(kTrim);
    if (!LowNose(s)) {
        AddBoxMinMax(b, {-hw * 0.55f, bot + 0.08f, zf - 0.06f}, {hw * 0.55f, bot + 0.2f, zf + 0.01f});
        return;
    }
    // Big cooling intakes low in the nose, a wide one and one each side.
    float top = std::min(s.FrontFaceTop() - 0.04f, bot + 0.24f);
    AddBoxMinMax(b, {-hw * 0.38f, bot + 0.04f, zf - 0.06f}, {hw * 0.38f, top - 0.03f, zf + 0.01f});
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw * 0.48f : -hw + 0.06f, bot + 0.04f, zf - 0.06f},
                     {side > 0 ? hw - 0.06f : -hw * 0.48f, top, zf + 0.01f});
}

// Indicators at the corners and the number plate, under a grille.
void AddIndicatorsAndPlate(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = BodyBottom(s);
    float zf = s.zFront;
    b.SetSubMesh(kAmber);
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw - 0.16f : -hw + 0.04f, bot + 0.22f, zf - 0.04f},
                     {side > 0 ? hw - 0.04f : -hw + 0.16f, bot + 0.27f, zf + 0.006f});
    b.SetSubMesh(kChrome);
    AddBoxMinMax(b, {-0.26f, bot + 0.21f, zf}, {0.26f, bot + 0.32f, zf + 0.015f});
}

// A chrome bumper bar right across the nose of the older styles.
void AddFrontBumperBar(MeshBuilder& b, const BodyShape& s) {
    float hw = s.halfWidth();
    float bot = BodyBottom(s);
    float zf = s.zFront;
    b.SetSubMesh(kChrome);
    float y = s.style == Style::Muscle ? bot + 0.16f : bot + 0.13f;
    AddBoxMinMax(b, {-hw + 0.02f, y, zf - 0.05f}, {hw - 0.02f, y + 0.06f, zf + 0.04f}, 0.015f);
}

}  // namespace

void AddFrontDetails(MeshBuilder& b, const BodyShape& s) {
    AddGrille(b, s);
    AddIntakes(b, s);
    for (int side : {-1, 1})
        for (const LampLens& l : HeadLamps(s, side)) AddLampLens(b, l, kHeadLamp, true);
    if (!LowNose(s)) AddIndicatorsAndPlate(b, s);
    if (s.style == Style::Muscle || s.style == Style::Coupe) AddFrontBumperBar(b, s);
}

}  // namespace tt::cars
