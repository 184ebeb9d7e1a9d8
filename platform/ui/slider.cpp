/*
 * Keeps a number within a range, maps drags onto it and paints the track, fill and handle. Follow
 * and Populate both take their geometry from ShapeOf, so the handle is drawn where the finger is
 * read. Drags pass through SetNormalizedValue to SetValue, which cleans the number and notifies
 * listeners.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/pictures.h"

namespace tt {

float Slider::Clean(float v) const {
    // Sorted because minValue may be the larger one, while std::clamp needs its limits in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // The second clamp undoes rounding past the range: with limits 0.5 and 3.5, 3.5 rounds to 4
    // and comes back to 3.
    if (wholeNumbers) v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::SetValue(float v) {
    float c = Clean(v);
    // Compared after cleaning, so dragging within one whole-number step doesn't notify again.
    if (c == value_) return;
    value_ = c;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clean(v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for reversed limits too: from 10 to 0, value 8 gives 0.2.
    return Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

namespace {
struct SliderShape {
    float handleR, trackH, x0, x1, cy;
};
SliderShape ShapeOf(const Rect& r) {
    SliderShape s;
    // The width limit keeps both handle radii within 40% of the width, so a positive width leaves
    // room to travel.
    s.handleR = std::min(r.height * 0.42f, r.width * 0.2f);
    s.trackH = std::max(4.0f, r.height * 0.22f);
    s.x0 = r.x + s.handleR;
    s.x1 = r.xMax() - s.handleR;
    s.cy = r.y + r.height * 0.5f;
    return s;
}
}  // namespace

void Slider::Follow(Vec2 screen) {
    SliderShape s = ShapeOf(rectTransform().worldRect());
    // A rectangle without width keeps the old value and avoids dividing by zero.
    if (s.x1 <= s.x0) return;
    SetNormalizedValue((screen.x - s.x0) / (s.x1 - s.x0));
}

void Slider::Grab(Vec2 screen) {
    pressed_ = true;
    // Moves the value at once, so a tap works without a drag.
    Follow(screen);
}

void Slider::Populate(UiPainter& p, const Rect& r) {
    SliderShape s = ShapeOf(r);
    auto round = ui::RoundedRect(32);
    float k = s.trackH * 0.5f / 32.0f;  // corner picture pixels to screen pixels
    // Reaches half a track height past x0 and x1, which centres the round ends on the handle's end
    // positions.
    Rect track{s.x0 - s.trackH * 0.5f, s.cy - s.trackH * 0.5f, (s.x1 - s.x0) + s.trackH, s.trackH};
    p.NineSlice(track, {trackColor.r, trackColor.g, trackColor.b, trackColor.a * color.a}, *round, {32, 32, 32, 32}, k);
    float hx = Lerp(s.x0, s.x1, normalizedValue());
    Rect fill{track.x, track.y, hx - track.x + s.trackH * 0.5f, s.trackH};
    p.NineSlice(fill, {fillColor.r, fillColor.g, fillColor.b, fillColor.a * color.a}, *round, {32, 32, 32, 32}, k);
    auto disk = ui::Circle(128);
    float r0 = s.handleR * (pressed_ ? 1.08f : 1.0f);
    // A shadow 1.1 times the handle's size, shifted down by 0.15 of its radius and painted first
    // so the handle covers it.
    p.Quad({hx - r0 * 1.1f, s.cy - r0 * 1.25f, r0 * 2.2f, r0 * 2.2f}, {0, 0, 0, 0.3f * color.a}, disk.get());
    p.Quad({hx - r0, s.cy - r0, r0 * 2, r0 * 2}, {handleColor.r, handleColor.g, handleColor.b, handleColor.a * color.a}, disk.get());
    float ri = r0 * 0.38f;
    p.Quad({hx - ri, s.cy - ri, ri * 2, ri * 2}, {fillColor.r, fillColor.g, fillColor.b, fillColor.a * color.a}, disk.get());
}

}  // namespace tt
