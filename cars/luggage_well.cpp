// The luggage well: where the bay is on each body, the dip of the lower
// body's upper edge over it and the flanks that close it at the sides.
#include "cars/luggage_well.h"

#include <algorithm>
#include <cmath>

#include "cars/slots.h"

namespace tt::cars {

LuggageBay BodyShape::Luggage() const {
    if (hasBed) return {zRear + 0.15f, zRoofRear - 0.35f, bedFloorY, halfWidth() - 0.12f};
    float z1 = hasTailgate ? std::min(zDeck + 0.3f, zAxleR + 0.2f) : zDeck;
    if (style == Style::Van) z1 = zBPillar - 0.2f;
    LuggageBay bay{zRear + 0.12f, std::max(z1, zRear + 0.6f), wheelRadius + 0.05f, halfWidth() - 0.18f};
    if (!HasLuggageWell()) return bay;
    bay.z0 = zRear + 0.07f;  // the well's rear wall, just behind the tail lamps
    // The floor sits as high as the tallest item allows under a closed lid,
    // so an item shows over the rear wall when the lid is open.
    constexpr float kTallest = 0.42f, kRoom = 0.03f;
    bay.y = std::max(bay.y, std::min(TopAt(bay.z0), TopAt(bay.z1)) - kTallest - kRoom);
    if (hasTrunkLid) {
        // Under a lid the well stops short of the rear arch, which runs
        // across the body.
        bay.z1 = std::max(bay.z0 + 0.3f, std::min(bay.z1, zAxleR - archRadius - 0.02f));
        return bay;
    }
    // A hatch's boot floor lies over the rear arch; the items go up to the
    // rear glass of the closed tailgate.
    float d = std::max(0.0f, std::max(bay.z0 - zAxleR, zAxleR - bay.z1));
    float arch = d < archRadius ? wheelRadius + std::sqrt(archRadius * archRadius - d * d) : 0;
    bay.y = std::max(bay.y, arch + 0.02f);
    float z = bay.BoxFace() + 0.06f;  // the box's rear top edge
    float glass = z >= zDeck ? Lerp(deckY, roofY, (z - zDeck) / std::max(1e-3f, zRoofRear - zDeck)) : TopAt(z);
    bay.h = std::clamp(glass - 0.03f - bay.y, 0.2f, kTallest);
    return bay;
}

// The upper edge from the nose to the tail; over a luggage well it dips to
// the well's floor between the well's front wall and the rear wall.
void AppendTopLine(std::vector<Vec2>& p, const BodyShape& s) {
    if (!s.HasLuggageWell()) {
        p.insert(p.end(), s.topLine.begin(), s.topLine.end());
        return;
    }
    LuggageBay bay = s.Luggage();
    bool dipped = false;
    for (const Vec2& t : s.topLine) {
        if (!dipped && t.x <= bay.z1) {
            p.insert(p.end(), {{bay.z1, s.TopAt(bay.z1)}, {bay.z1, bay.y}, {bay.z0, bay.y}, {bay.z0, s.TopAt(bay.z0)}});
            dipped = true;
        }
        if (t.x > bay.z1 || t.x < bay.z0) p.push_back(t);
    }
}

// The sides of the luggage well: the body's flanks over the dip of its upper
// edge, flush with the lower body outside, and a carpet on its floor.
void AddLuggageWell(MeshBuilder& b, const BodyShape& s, const Prism& lower) {
    LuggageBay bay = s.Luggage();
    Prism side = lower;
    side.profile = {{bay.z0, bay.y}, {bay.z1, bay.y}, {bay.z1, s.TopAt(bay.z1)}};
    for (const Vec2& t : s.topLine)
        if (t.x < bay.z1 && t.x > bay.z0) side.profile.push_back(t);
    side.profile.push_back({bay.z0, s.TopAt(bay.z0)});
    // Outside the same tapered face as the lower body; inside the well's wall.
    float centre = (bay.hw + lower.halfWidthLow) * 0.5f;
    side.halfWidthLow = lower.halfWidthLow - centre;
    side.halfWidthHigh = lower.halfWidthHigh - centre;
    for (float sx : {-1.0f, 1.0f}) {
        side.centerX = sx * centre;
        AddPrism(b, side);
    }
    b.SetSubMesh(kTrim);
    AddBoxMinMax(b, {-bay.hw, bay.y, bay.z0}, {bay.hw, bay.y + 0.012f, bay.z1});
    b.SetSubMesh(kPaint);
}

}  // namespace tt::cars
