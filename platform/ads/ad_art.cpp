/*
 * Paints the advert from flat shapes, back to front: sky, streaks, road, then the tyre as ever
 * smaller layers that cover one another, so the order of the calls is part of the picture. Here y
 * grows upwards from the foot of the road. All motion comes from spin, so the same angle and
 * rectangle give the same picture.
 */
#include "platform/ads/ad_art.h"

#include <cmath>

namespace tt::ads {
namespace {

constexpr float kPi = 3.14159265f;

Vec2 Polar(Vec2 c, float r, float radians) { return {c.x + r * std::cos(radians), c.y + r * std::sin(radians)}; }

void Disc(UiPainter& p, Vec2 c, float r, Color color, int segments = 64) {
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) pts.push_back(Polar(c, r, 2 * kPi * static_cast<float>(i) / segments));
    p.Polygon(pts, color);
}

// A ring as quads between two radii.
void Ring(UiPainter& p, Vec2 c, float r0, float r1, Color color, int segments = 64) {
    for (int i = 0; i < segments; ++i) {
        // Each quad's end angle is worked out like the next one's start, so neighbours share an
        // edge and leave no gap.
        float a0 = 2 * kPi * static_cast<float>(i) / segments, a1 = 2 * kPi * static_cast<float>(i + 1) / segments;
        p.Polygon({Polar(c, r0, a0), Polar(c, r1, a0), Polar(c, r1, a1), Polar(c, r0, a1)}, color);
    }
}

}  // namespace

void AdArt::Populate(UiPainter& p, const Rect& r) {
    // Sky: deep blue at the top to violet at the horizon.
    p.QuadColors(r, Color::FromHex(0x3A1C5C), Color::FromHex(0x3A1C5C), Color::FromHex(0x0B1A3A),
                 Color::FromHex(0x0B1A3A));
    // Speed streaks running left, brighter near the tyre's height.
    const float h = r.height;
    for (int i = 0; i < 14; ++i) {
        float y = r.y + h * (0.12f + 0.06f * static_cast<float>(i));
        float len = r.width * (0.25f + 0.04f * static_cast<float>((i * 7) % 5));
        // The shift wraps after the width plus the streak's own length; 97 units per streak spread
        // their places. At 240 degrees a second the streaks run 600 units a second.
        float shift = std::fmod(spin * 2.5f + static_cast<float>(i) * 97.0f, r.width + len);
        float x1 = std::min(r.xMax() - shift, r.xMax()), x0 = std::max(x1 - len, r.x);
        // A streak is cut at the left edge, and nothing is left to draw once its right end has
        // passed it.
        if (x1 <= x0) continue;
        float t = 0.004f * h;
        Color c{0.4f, 0.8f, 1.0f, 0.10f + 0.02f * static_cast<float>(i % 4)};
        p.Polygon({{x0, y - t}, {x1, y - t}, {x1, y + t}, {x0, y + t}}, c);
    }
    // The road.
    p.QuadColors({r.x, r.y, r.width, h * 0.14f}, Color::FromHex(0x111318), Color::FromHex(0x111318),
                 Color::FromHex(0x23262E), Color::FromHex(0x23262E));

    // The tyre, standing on the road at the right third.
    const float R = h * 0.34f;
    // Raising the centre by R sets the tyre's lowest point on the road's upper edge, 0.14 of the
    // height.
    const Vec2 c{r.x + r.width * 0.72f, r.y + h * 0.14f + R};
    // Negative angles turn clockwise with y upwards, as a wheel rolling right does while the
    // streaks run left.
    const float turn = -spin * kPi / 180;
    Disc(p, {c.x + R * 0.08f, c.y - R * 0.06f}, R * 1.02f, {0, 0, 0, 0.35f});  // shadow
    Disc(p, c, R, Color::FromHex(0x16171B));
    for (int i = 0; i < 36; ++i) {  // tread blocks
        float a = turn + 2 * kPi * static_cast<float>(i) / 36;
        // This is half a block's angle: blocks stand 10 degrees apart and are 5.5 wide at the
        // base.
        float w = kPi / 36 * 0.55f;
        p.Polygon({Polar(c, R * 0.9f, a - w), Polar(c, R * 1.0f, a - w * 0.8f), Polar(c, R * 1.0f, a + w * 0.8f),
                   Polar(c, R * 0.9f, a + w)},
                  Color::FromHex(0x2A2C33));
    }
    Ring(p, c, R * 0.80f, R * 0.84f, Color::FromHex(0xFF8A1F));  // the brand's orange stripe
    Disc(p, c, R * 0.64f, Color::FromHex(0xB9C2CF));                // rim
    Disc(p, c, R * 0.58f, Color::FromHex(0x596273));
    for (int i = 0; i < 5; ++i) {  // five spokes
        float a = turn + 2 * kPi * static_cast<float>(i) / 5;
        float w = 0.16f;
        // The inner ends lie at 0.14 R, under the 0.16 R hub drawn afterwards.
        p.Polygon({Polar(c, R * 0.14f, a - w * 1.6f), Polar(c, R * 0.6f, a - w * 0.5f),
                   Polar(c, R * 0.6f, a + w * 0.5f), Polar(c, R * 0.14f, a + w * 1.6f)},
                  Color::FromHex(0xDDE3EC));
    }
    Disc(p, c, R * 0.16f, Color::FromHex(0xE9EDF3));
    Disc(p, c, R * 0.07f, Color::FromHex(0xFF8A1F));
}

}  // namespace tt::ads
