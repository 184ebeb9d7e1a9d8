/*
 * Turns a pointer position into a stick value and draws the stick. Follow sets two states
 * together: knob_, the drawn offset held to length 1, and value_, the same push with the dead zone
 * taken out. Release clears value_ at once, while Update eases knob_ back once the stick is no
 * longer held.
 */
#include "platform/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/pictures.h"

namespace tt {

namespace {
struct Base {
    Vec2 center;
    float radius;
};
Base BaseOf(const Rect& r) { return {r.center(), std::min(r.width, r.height) * 0.5f}; }
}  // namespace

bool Joystick::HitTest(Vec2 screen, const Rect& rect) const { return WithinRound(screen, rect); }

// With radius 100 and the default settings, a pointer 54 pixels right of the centre has length
// 0.54 and gives (0.54 - 0.08) / 0.92 = 0.5.
void Joystick::Follow(Vec2 screen) {
    Base b = BaseOf(rectTransform().worldRect());
    float travel = std::max(1.0f, b.radius * std::max(0.05f, handleRange));
    Vec2 v = (screen - b.center) / travel;
    float len = glm::length(v);
    if (len > 1) v /= len, len = 1;
    knob_ = v;
    // Outside the dead zone the value starts from 0 again, so small pushes are fine-grained.
    if (len < deadZone) value_ = {0, 0};
    else value_ = v / len * ((len - deadZone) / (1 - deadZone));
}

void Joystick::OnDisable() {
    DragWidget::OnDisable();
    knob_ = {0, 0};
}

void Joystick::Update() {
    if (isHeld()) return;
    // The knob springs back quickly; the value is already 0.
    float k = 1 - std::exp(-engine().time().unscaledDeltaTime * 18.0f);
    // The exponential factor makes the return equally fast at any frame rate; at 60 frames per
    // second k is about 0.26.
    knob_ += (Vec2(0, 0) - knob_) * k;
    if (glm::length(knob_) < 1e-3f) knob_ = {0, 0};
}

void Joystick::Populate(UiPainter& p, const Rect& r) {
    Base b = BaseOf(r);
    auto disk = ui::Circle(256);
    auto ring = ui::Ring(256, 0.05f);
    auto tinted = [&](Color c) { return Color{c.r, c.g, c.b, c.a * color.a}; };
    p.Quad({b.center.x - b.radius, b.center.y - b.radius, b.radius * 2, b.radius * 2}, tinted(baseColor), disk.get());
    p.Quad({b.center.x - b.radius, b.center.y - b.radius, b.radius * 2, b.radius * 2}, tinted(ringColor), ring.get());
    float travel = b.radius * handleRange;
    float kr = b.radius * 0.42f;
    // At full push with handleRange 1 the knob's centre sits 0.62 of the radius out.
    Vec2 k = b.center + knob_ * travel * 0.62f;
    p.Quad({k.x - kr, k.y - kr * 1.12f, kr * 2, kr * 2}, {0, 0, 0, 0.3f * color.a}, disk.get());
    p.Quad({k.x - kr, k.y - kr, kr * 2, kr * 2}, tinted(knobColor), disk.get());
}

}  // namespace tt
