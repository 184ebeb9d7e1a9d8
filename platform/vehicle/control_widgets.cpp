/*
 * Draws two touch controls from polygons and turns fingers into input. The button is down while it
 * remembers a pointer id. The wheel keeps one angle, which dragging changes in small steps, which
 * springs back once let go, and from which both its steering value and its drawing come. Hit tests
 * on round shapes reach a tenth past the drawn edge.
 */
#include "platform/vehicle/control_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/pictures.h"

namespace tt {

namespace {
// The end point is not repeated, so the polygon has to be closed by the painter; 40 points lie 9°
// apart.
std::vector<Vec2> Circle(Vec2 c, float r, int n = 40) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 6.2831853f * i / n;
        p.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return p;
}

// Built from n flat quads; neighbours share an edge, and the last one ends at a full turn, where
// the first began.
void Ring(UiPainter& painter, Vec2 c, float r0, float r1, Color col, int n = 48) {
    for (int i = 0; i < n; ++i) {
        float a0 = 6.2831853f * i / n, a1 = 6.2831853f * (i + 1) / n;
        Vec2 d0(std::cos(a0), std::sin(a0)), d1(std::cos(a1), std::sin(a1));
        painter.Polygon({c + d0 * r0, c + d0 * r1, c + d1 * r1, c + d1 * r0}, col);
    }
}
}  // namespace

// ---- hold button ----

void HoldButton::Populate(UiPainter& painter, const Rect& rect) {
    Color plate = held() ? heldColor : plateColor;
    if (round) {
        float r = std::min(rect.width, rect.height) * 0.5f;
        painter.Polygon(Circle(rect.center(), r), plate);
        // The border grows with the button but stays at least 2 wide: a radius of 105 gives 5.25,
        // a radius of 30 gives 2 rather than 1.5.
        Ring(painter, rect.center(), r - std::max(2.0f, r * 0.05f), r, ringColor);
    } else if (face) {
        // The light face on a dark rounded plate, so the pedal and its
        // grooves read over a light road as over a dark one.
        float corner = std::min(rect.width, rect.height) * 0.2f;
        painter.NineSlice(rect, faceBackingColor, *ui::RoundedRect(24), {24, 24, 24, 24}, corner / 24);
        painter.Quad(rect.Inset(rect.width * 0.06f, rect.height * 0.04f, rect.width * 0.06f, rect.height * 0.04f),
                     held() ? heldColor : faceColor, face.get());
    } else {
        painter.Quad(rect, plate);
        Rect inner = rect.Inset(3, 3, 3, 3);
        painter.Quad({rect.x, rect.y, rect.width, 3}, ringColor);
        painter.Quad({rect.x, rect.yMax() - 3, rect.width, 3}, ringColor);
        (void)inner;
    }
}

bool HoldButton::HitTest(Vec2 screen, const Rect& rect) const {
    if (!round) return rect.Contains(screen);
    // A little larger than drawn: thumbs miss.
    float r = std::min(rect.width, rect.height) * 0.5f * 1.1f;
    return glm::length(screen - rect.center()) <= r;
}

// The latest finger takes the button over, so when two press it, it stays held until the second
// one lifts.
void HoldButton::OnPointerDown(const PointerEvent& e) {
    pointer_ = e.pointerId;
    onPress.Invoke();
}

void HoldButton::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId == pointer_) pointer_ = -1;
}

// ---- steering wheel ----

float SteeringWheelWidget::AngleOf(Vec2 screen) const {
    // The arguments are swapped from the usual y, x so that up gives 0 and right gives 90.
    Vec2 d = screen - rectTransform().worldRect().center();
    // Clockwise from straight up, degrees.
    return std::atan2(d.x, d.y) * kRad2Deg;
}

void SteeringWheelWidget::Grab(Vec2 screen) {
    grabAngle_ = AngleOf(screen);
    grabWheel_ = angle_;
}

// A finger crossing the bottom from 170 to -170 gives -340, which wraps to +20. Travel past the
// stop is dropped: from 195, +20 ends at 200, and turning back 20 gives 180 at once.
void SteeringWheelWidget::Follow(Vec2 screen) {
    float now = AngleOf(screen);
    float delta = now - grabAngle_;
    while (delta > 180) delta -= 360;
    while (delta < -180) delta += 360;
    // Track through full turns: re-grab where the finger is.
    grabWheel_ = std::clamp(grabWheel_ + delta, -maxAngleDeg, maxAngleDeg);
    grabAngle_ = now;
    angle_ = grabWheel_;
}

void SteeringWheelWidget::OnDisable() {
    DragWidget::OnDisable();
    angle_ = 0;
}

void SteeringWheelWidget::Update() {
    if (held()) return;
    // Unscaled time lets it recentre while the game is paused; full lock of 200° takes a third of
    // a second.
    angle_ = MoveTowards(angle_, 0, returnDegPerS * GameTime().unscaledDeltaTime);
}

bool SteeringWheelWidget::HitTest(Vec2 screen, const Rect& rect) const { return WithinRound(screen, rect, 1.1f); }

void SteeringWheelWidget::Populate(UiPainter& painter, const Rect& rect) {
    Vec2 c = rect.center();
    float r = std::min(rect.width, rect.height) * 0.5f;
    Color rim = held() ? Color(1.0f, 0.54f, 0.12f, 0.9f) : Color(0.1f, 0.1f, 0.12f, 0.75f);
    Ring(painter, c, r * 0.78f, r, rim);
    // Spokes and hub turned with the wheel; the top mark shows straight ahead.
    float a = -angle_ * kDeg2Rad;
    auto rot = [&](Vec2 v) { return c + Vec2(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)); };
    Color spoke(0.15f, 0.15f, 0.17f, 0.8f);
    float w = r * 0.09f;
    // The spokes end at 0.8 r, just inside the rim that starts at 0.78 r, so no gap shows.
    for (Vec2 dir : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1)}) {
        Vec2 n(-dir.y, dir.x);
        painter.Polygon({rot(n * w), rot(dir * r * 0.8f + n * w), rot(dir * r * 0.8f - n * w), rot(-n * w)}, spoke);
    }
    painter.Polygon(Circle(c, r * 0.22f, 24), Color(0.2f, 0.2f, 0.23f, 0.9f));
    painter.Polygon({rot({-r * 0.06f, r * 0.8f}), rot({-r * 0.06f, r}), rot({r * 0.06f, r}), rot({r * 0.06f, r * 0.8f})},
                    Color(1.0f, 0.54f, 0.12f, 1));
}

}  // namespace tt
