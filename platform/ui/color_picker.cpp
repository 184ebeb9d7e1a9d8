/*
 * Turns pointer positions into hue, saturation and value, and paints the ring, the square and the
 * two markers that show them. Measure is the one source of the layout for hit testing, tracking
 * and painting, so what is touched matches what is drawn. A press decides which part is held, and
 * later drags go through Track to SetHSV, which stores the numbers and notifies. The state is kept
 * as HSV, so the hue survives while the colour is grey or black.
 */
#include "platform/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/pictures.h"

namespace tt {

namespace {
constexpr float kPi = 3.14159265358979f;
}

// Hue wraps, so 1.25 means 0.25. c is the spread between the channels, x the middle channel and m
// the grey added to all three. With h 0.25, s 1, v 1: h * 6 is 1.5, x is 0.5, and sector 1 gives
// (0.5, 1, 0).
Color ColorPicker::HSVToRGB(float h, float s, float v, float a) {
    h = h - std::floor(h);
    float c = v * s, x = c * (1 - std::abs(std::fmod(h * 6, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    // A tiny negative hue can round to exactly 1 when wrapped; % 6 sends it back to sector 0, red.
    switch (static_cast<int>(h * 6) % 6) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, a};
}

void ColorPicker::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
    v = mx;
    s = mx > 0 ? d / mx : 0;
    // Equal channels have no hue, and the divisions below need d above zero.
    if (d <= 0) {
        h = 0;
        return;
    }
    if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0f);
    else if (mx == c.g) h = (c.b - c.r) / d + 2;
    else h = (c.r - c.g) / d + 4;
    h /= 6;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, stored as
    // 0.917.
    if (h < 0) h += 1;
}

Color ColorPicker::GetColor() const { return HSVToRGB(h_, s_, v_, a_); }

void ColorPicker::SetColor(Color c) {
    float h, s, v;
    RGBToHSV(c, h, s, v);
    // Greys and black have no hue: keep the ring where it was.
    if (s > 0 && v > 0) h_ = h;
    // Black has no saturation either, so the square's marker keeps its column.
    if (v > 0) s_ = s;
    v_ = v;
    a_ = c.a;
}

// Hue wraps while the other two clamp. The event fires even when nothing changed.
void ColorPicker::SetHSV(float h, float s, float v, bool notify) {
    h_ = h - std::floor(h);
    s_ = Clamp01(s);
    v_ = Clamp01(v);
    if (notify) onValueChanged.Invoke(GetColor());
}

ColorPicker::Geometry ColorPicker::Measure(const Rect& r) const {
    Geometry g;
    g.center = r.center();
    g.outer = std::min(r.width, r.height) * 0.5f;
    // For a 200 pixel rect the radii are 100 and 80 and half is 52.8, so the square's corners lie
    // 74.7 from the centre, just inside the ring.
    g.inner = g.outer * 0.8f;
    float half = g.inner * 0.66f;
    g.square = {g.center.x - half, g.center.y - half, half * 2, half * 2};
    return g;
}

bool ColorPicker::HitTest(Vec2 p, const Rect& rect) const {
    Geometry g = Measure(rect);
    float d = glm::length(p - g.center);
    return (d <= g.outer && d >= g.inner * 0.92f) || g.square.Contains(p);
}

void ColorPicker::Track(Vec2 p) {
    Geometry g = Measure(rectTransform().worldRect());
    if (part_ == Part::Ring) {
        Vec2 d = p - g.center;
        // Too near the centre the direction means nothing, so the hue stays.
        if (glm::length(d) < 1e-3f) return;
        float a = std::atan2(d.y, d.x) / (2 * kPi);
        // atan2 gives -0.5 to 0.5 of a turn; -0.25 becomes 0.75.
        SetHSV(a < 0 ? a + 1 : a, s_, v_);
    } else if (part_ == Part::Square) {
        // Outside the square these leave 0 to 1; SetHSV clamps them, so the marker slides along
        // the edge.
        SetHSV(h_, (p.x - g.square.x) / g.square.width, (p.y - g.square.y) / g.square.height);
    }
}

void ColorPicker::OnPointerDown(const PointerEvent& e) {
    Geometry g = Measure(rectTransform().worldRect());
    // The choice holds for the whole drag, so a finger may cross from one part into the other
    // without switching.
    part_ = g.square.Contains(e.position) ? Part::Square : Part::Ring;
    Track(e.position);
}

void ColorPicker::OnDrag(const PointerEvent& e) { Track(e.position); }

void ColorPicker::Populate(UiPainter& p, const Rect& r) {
    Geometry g = Measure(r);
    const int segments = 96;
    float alpha = color.a;
    for (int i = 0; i < segments; ++i) {
        float h0 = static_cast<float>(i) / segments, h1 = static_cast<float>(i + 1) / segments;
        Vec2 d0{std::cos(h0 * 2 * kPi), std::sin(h0 * 2 * kPi)}, d1{std::cos(h1 * 2 * kPi), std::sin(h1 * 2 * kPi)};
        Color c0 = HSVToRGB(h0, 1, 1, alpha), c1 = HSVToRGB(h1, 1, 1, alpha);
        Vec2 a = g.center + d0 * g.inner, b = g.center + d0 * g.outer, c = g.center + d1 * g.outer, d = g.center + d1 * g.inner;
        p.Triangle(a, b, c, c0, c0, c1);
        p.Triangle(a, c, d, c0, c1, c1);
    }
    // Saturation to the right, value upwards; a grid keeps the blend exact.
    const int n = 8;
    const Rect& s = g.square;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            float s0 = static_cast<float>(i) / n, s1 = static_cast<float>(i + 1) / n;
            float v0 = static_cast<float>(j) / n, v1 = static_cast<float>(j + 1) / n;
            Rect cell{s.x + s.width * s0, s.y + s.height * v0, s.width / n, s.height / n};
            p.QuadColors(cell, HSVToRGB(h_, s0, v0, alpha), HSVToRGB(h_, s1, v0, alpha), HSVToRGB(h_, s1, v1, alpha),
                         HSVToRGB(h_, s0, v1, alpha));
        }
    auto ring = ui::Ring(128, 0.22f);
    auto disk = ui::Circle(128);
    // Half the ring's width would be 0.5; 0.62 lets the marker overhang the ring a little on both
    // sides.
    float mid = (g.inner + g.outer) * 0.5f, mr = (g.outer - g.inner) * 0.62f;
    Vec2 hm = g.center + Vec2(std::cos(h_ * 2 * kPi), std::sin(h_ * 2 * kPi)) * mid;
    p.Quad({hm.x - mr, hm.y - mr, mr * 2, mr * 2}, HSVToRGB(h_, 1, 1, alpha), disk.get());
    p.Quad({hm.x - mr, hm.y - mr, mr * 2, mr * 2}, {1, 1, 1, alpha}, ring.get());
    Vec2 sm{s.x + s.width * s_, s.y + s.height * v_};
    float sr = mr * 0.8f;
    p.Quad({sm.x - sr, sm.y - sr, sr * 2, sr * 2}, color.a > 0 ? HSVToRGB(h_, s_, v_, alpha) : Color{}, disk.get());
    p.Quad({sm.x - sr, sm.y - sr, sr * 2, sr * 2}, v_ > 0.6f && s_ < 0.4f ? Color{0.1f, 0.1f, 0.1f, alpha} : Color{1, 1, 1, alpha},
           ring.get());
}

}  // namespace tt
