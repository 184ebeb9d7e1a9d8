// Joystick: an on-screen stick. Horizontal and vertical in -1 … 1 (up is
// positive); back to 0 the moment it is let go, the knob springing back.
#pragma once

#include "platform/ui/drag_widget.h"

namespace tt {

class Joystick : public DragWidget {
public:
    float handleRange = 1;   // knob travel as a fraction of the base radius
    float deadZone = 0.08f;  // below this the value is 0
    Color baseColor{0, 0, 0, 0.35f};
    Color ringColor{1, 1, 1, 0.5f};
    Color knobColor{1, 1, 1, 0.9f};

    float Horizontal() const { return value_.x; }
    float Vertical() const { return value_.y; }
    Vec2 Direction() const { return value_; }

    void Update() override;  // the knob's spring
    void OnDisable() override;
    void Populate(UiPainter& painter, const Rect& rect) override;
    bool HitTest(Vec2 screen, const Rect& rect) const override;  // the round base

protected:
    void Follow(Vec2 screen) override;
    void Release() override { value_ = {0, 0}; }

private:
    Vec2 value_{0, 0};
    Vec2 knob_{0, 0};  // drawn, -1 … 1
};

}  // namespace tt
