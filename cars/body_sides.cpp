// The body's sides: the lower body with its shoulder crease, the arch lips
// and the sills.
#include <algorithm>

#include "cars/body_regions.h"
#include "cars/body_mesh.h"
#include "cars/luggage_well.h"
#include "cars/prism.h"
#include "cars/slots.h"

namespace tt::cars {

namespace {

// A band of the shoulder from z0 to z1 that stays under the body's upper
// edge, so it ends where a nose or a tail falls away.
void AddShoulder(MeshBuilder& b, const BodyShape& s, float z0, float z1, float y0, float y1) {
    auto top = [&](float z) { return std::min(y1, s.TopAt(z) - 0.025f); };
    while (z1 - z0 > 0.08f && top(z1) < y0 + 0.04f) z1 -= 0.02f;
    while (z1 - z0 > 0.08f && top(z0) < y0 + 0.04f) z0 += 0.02f;
    if (z1 - z0 < 0.08f) return;
    std::vector<Vec2> p = {{z0, y0}, {z1, y0}};
    const int n = 8;
    for (int i = n; i >= 0; --i) {
        float z = Lerp(z0, z1, static_cast<float>(i) / n);
        p.push_back({z, top(z)});
    }
    // Only the band's outer edge shows; it keeps clear of a luggage well.
    constexpr float kBand = 0.06f;
    for (float sx : {-1.0f, 1.0f}) AddSlab(b, p, kBand, sx * (s.halfWidth() - kBand));
}

}  // namespace

void AddLowerBody(MeshBuilder& b, const BodyShape& s) {
    b.SetSubMesh(kPaint);
    Prism lower;
    lower.profile = LowerProfile(s);
    // Sides round off towards the top and bottom like a real body.
    lower.yLow = BodyBottom(s);
    lower.yHigh = std::max(s.cowlY, s.deckY);
    lower.halfWidthLow = s.halfWidth() - 0.03f;
    lower.halfWidthHigh = s.halfWidth() - 0.05f;
    AddPrism(b, lower);
    if (s.HasLuggageWell()) AddLuggageWell(b, s, lower);
    // A shoulder band at full width gives the side its crease; it runs
    // between the arches, never across a wheel.
    float yc = Lerp(BodyBottom(s), s.cowlY, 0.62f);
    float gap = s.archRadius + 0.05f;
    float spans[3][2] = {{s.zAxleF + gap, s.zFront - 0.04f}, {s.zAxleR + gap, s.zAxleF - gap}, {s.zRear + 0.04f, s.zAxleR - gap}};
    bool clear = yc - 0.12f > s.wheelRadius + s.archRadius;
    if (clear) spans[0][0] = spans[2][1] = 0, spans[1][0] = s.zRear + 0.04f, spans[1][1] = s.zFront - 0.04f;
    for (auto& span : spans) AddShoulder(b, s, span[0], span[1], yc - 0.12f, yc + 0.04f);
}

void AddFenders(MeshBuilder& b, const BodyShape& s) {
    // Arch lips stand proud of the body side: black plastic flares on rally
    // and off-road bodies, wide painted ones on muscle and sports cars, and
    // haunches over the wide rear track of a mid-engined car.
    for (float axle : {s.zAxleF, s.zAxleR}) {
        bool rear = axle < 0;
        float out = 0.015f, lip = 0.06f;
        if (s.flares) out = 0.06f, lip = 0.1f;
        if (s.style == Style::Muscle || s.style == Style::Sports) out = 0.035f, lip = 0.08f;
        if (s.style == Style::Supercar) out = rear ? 0.075f : 0.03f, lip = rear ? 0.13f : 0.08f;
        for (int side : {-1, 1}) {
            std::vector<Vec2> ring;
            ArcPoints(ring, {axle, s.wheelRadius}, s.archRadius + lip, 185, -5, 10);
            ArcPoints(ring, {axle, s.wheelRadius}, s.archRadius, -5, 185, 10);
            float hw = s.halfWidth();
            b.SetSubMesh(s.flares ? kTrim : kPaint);
            AddSlab(b, ring, (0.12f + out) * 0.5f, side * (hw - 0.06f + out * 0.5f));
        }
    }
    b.SetSubMesh(kPaint);
}

// Sills, ending a little short of the arches: an end face in the arch's own
// surface flickers with it, in whichever order the two are drawn.
void AddSills(MeshBuilder& b, const BodyShape& s) {
    b.SetSubMesh(kTrim);
    float hw = s.halfWidth(), bot = BodyBottom(s);
    for (int side : {-1, 1})
        AddBoxMinMax(b, {side > 0 ? hw - 0.06f : -hw - 0.005f, bot - 0.01f, s.zAxleR + s.archRadius + 0.012f},
                     {side > 0 ? hw + 0.005f : -hw + 0.06f, bot + 0.07f, s.zAxleF - s.archRadius - 0.012f});
}

}  // namespace tt::cars
