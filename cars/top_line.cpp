// The upper edge of each body style seen from the side: the line a designer
// draws first, from the nose over the hood and the belt to the tail.
#include <algorithm>
#include <cmath>

#include "cars/body_shape.h"

namespace tt::cars {
namespace {

// Lowest the upper edge may run at z and still clear an arch and its lip.
// A low hood swells over the wheels enough for the arch to open up for
// bigger rims (see OpenArches).
float ArchClear(const BodyShape& s, float z) {
    float need = 0;
    for (float axle : {s.zAxleF, s.zAxleR}) {
        float dz = std::abs(z - axle), r = s.wheelRadius + kArchHoodRoom + 0.01f;
        if (dz < r) need = std::max(need, s.wheelRadius + std::sqrt(r * r - dz * dz) + 0.015f);
    }
    return need;
}

// A nose that falls away ahead of the front wheels: the hood stays up over
// them and drops to a low front face, as on sports and mid-engined cars.
void DroppedNose(BodyShape& s, std::vector<Vec2>& t) {
    t.push_back({s.zFront, s.noseY - 0.04f});
    t.push_back({s.zFront - 0.05f, s.noseY});
    const int n = 10;
    float zEnd = s.zFront - 0.12f;
    for (int i = n; i >= 1; --i) {
        float u = static_cast<float>(i) / n;  // 1 at the nose, 0 at the cowl
        float z = Lerp(s.zCowl, zEnd, u);
        t.push_back({z, std::max(Lerp(s.cowlY, s.noseY + 0.03f, std::pow(u, 1.5f)), ArchClear(s, z))});
    }
    s.zHoodFront = Lerp(s.zCowl, zEnd, 0.7f);
}

void Nose(BodyShape& s, std::vector<Vec2>& t) {
    switch (s.style) {
        case Style::Sports:
        case Style::Supercar: DroppedNose(s, t); break;
        case Style::Coupe:  // a rounded nose
            t.push_back({s.zFront, s.noseY - 0.1f});
            t.push_back({s.zFront - 0.04f, s.noseY - 0.03f});
            t.push_back({s.zFront - 0.12f, s.noseY});
            s.zHoodFront = s.zFront - 0.12f;
            break;
        case Style::Muscle:  // a blunt, upright nose
            t.push_back({s.zFront, s.noseY - 0.03f});
            t.push_back({s.zFront - 0.03f, s.noseY});
            s.zHoodFront = s.zFront - 0.03f;
            break;
        default:
            t.push_back({s.zFront, s.noseY - 0.08f});
            t.push_back({s.zFront - 0.08f, s.noseY});
            s.zHoodFront = s.zFront - 0.08f;
    }
    t.push_back({s.zCowl, s.cowlY});
}

void Tail(BodyShape& s, std::vector<Vec2>& t) {
    float zr = s.zRear;
    switch (s.style) {
        case Style::Muscle: {
            // The hip: the belt kicks up behind the doors over the rear wheels.
            float zHip = s.zBPillar - 0.08f;
            if (zHip - 0.22f > s.zDeck + 0.05f) {
                t.push_back({zHip, s.cowlY + (s.deckY - s.cowlY) * 0.15f});
                t.push_back({zHip - 0.22f, s.deckY});
            }
            t.push_back({s.zDeck, s.deckY});
            t.push_back({zr + 0.04f, s.tailY});
            t.push_back({zr, s.tailY - 0.04f});
            break;
        }
        case Style::Coupe:  // a short deck that rounds off into the bumper
            t.push_back({s.zDeck, s.deckY});
            t.push_back({zr + 0.4f, s.tailY});
            t.push_back({zr + 0.25f, s.tailY - 0.025f});
            t.push_back({zr + 0.14f, s.tailY - 0.06f});
            t.push_back({zr + 0.06f, s.tailY - 0.11f});
            t.push_back({zr, s.tailY - 0.19f});
            break;
        case Style::Sports:  // a fastback ending in a ducktail lip
            t.push_back({s.zDeck, s.deckY});
            t.push_back({zr + 0.1f, s.tailY + 0.02f});
            t.push_back({zr + 0.02f, s.tailY + 0.025f});
            t.push_back({zr, s.tailY - 0.06f});
            break;
        case Style::Supercar:  // a flat engine deck with a kicked-up edge
            t.push_back({s.zDeck, s.deckY});
            t.push_back({zr + 0.12f, s.tailY});
            t.push_back({zr + 0.03f, s.tailY + 0.025f});
            t.push_back({zr, s.tailY - 0.07f});
            break;
        default:
            t.push_back({s.zDeck, s.deckY});
            t.push_back({zr + 0.08f, s.tailY});
            t.push_back({zr, s.tailY - 0.08f});
    }
}

}  // namespace

void BuildTopLine(BodyShape& s) {
    s.topLine.clear();
    Nose(s, s.topLine);
    Tail(s, s.topLine);
    s.hoodFrontY = s.TopAt(s.zHoodFront);
}

namespace {

// Does an arch of radius r stay under the body's upper edge (or a pickup's
// bed floor) with room for its lip, at both axles?
bool ArchFits(const BodyShape& s, float r) {
    for (float axle : {s.zAxleF, s.zAxleR})
        for (float dz = -r; dz <= r + 1e-4f; dz += 0.01f) {
            float top = s.TopAt(axle + dz);
            if (s.hasBed && axle < 0) top = std::min(top, s.bedFloorY);
            if (s.wheelRadius + std::sqrt(std::max(0.0f, r * r - dz * dz)) + 0.015f > top) return false;
        }
    return true;
}

}  // namespace

void OpenArches(BodyShape& s) {
    float r = s.wheelRadius + kArchRoom;
    while (r > s.archRadius && !ArchFits(s, r)) r -= 0.005f;
    s.archRadius = std::max(r, s.archRadius);
}

float BodyShape::TopAt(float z) const {
    if (topLine.size() < 2) return cowlY;
    if (z >= topLine.front().x) return topLine.front().y;
    for (size_t i = 1; i < topLine.size(); ++i) {
        const Vec2 &a = topLine[i - 1], &b = topLine[i];
        if (z >= b.x) return Lerp(b.y, a.y, (z - b.x) / std::max(1e-4f, a.x - b.x));
    }
    return topLine.back().y;
}

}  // namespace tt::cars
