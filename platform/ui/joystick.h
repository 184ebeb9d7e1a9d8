// Joystick: an on-screen stick. Horizontal and vertical in -1 … 1 (up is
// positive); back to 0 the moment it is let go, the knob springing back.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace tt {

class Joystick : public Graphic, public PointerHandler {
public:
    float handleRange = 1;   // knob travel as a fraction of the base radius
    float deadZone = 0.08f;  // below this the value is 0
    Color baseColor{0, 0, 0, 0.35f};
    Color ringColor{1, 1, 1, 0.5f};
    Color knobColor{1, 1, 1, 0.9f};

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vec2 Direction() const { return value_; }
    bool isHeld() const { return pointer_ >= 0; }

    void Update() override;  // the knob's spring
    void OnDisable() override;
    void Populate(UiPainter& painter, const Rect& rect) override;
    bool HitTest(Vec2 screen, const Rect& rect) const override;  // the round base
    unsigned pointerKinds() const override { return kPress | kDrag; }
    bool immediateDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    void Track(Vec2 screen);
    Vec2 value_{0, 0};
    Vec2 knob_{0, 0};  // drawn, -1 … 1
    int pointer_ = -1;
};

}  // namespace tt
