// The on-screen pieces of the driving controls: a round button that is held
// (pedals, steering arrows, nitrous) and a steering wheel turned by a finger.
#pragma once

#include "platform/ui/drag_widget.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace tt {

class HoldButton : public Graphic, public PointerHandler {
public:
    Color plateColor{0.08f, 0.09f, 0.11f, 0.55f};
    Color heldColor{1.0f, 0.54f, 0.12f, 0.85f};
    Color ringColor{1, 1, 1, 0.6f};
    bool round = true;
    // A square button drawn as this picture (the gas pedal), tinted like the plate.
    PictureRef face;
    Color faceColor{0.78f, 0.8f, 0.84f, 0.85f};
    Color faceBackingColor{0.04f, 0.05f, 0.07f, 0.72f};  // darker than the plates: under a light face

    bool held() const { return pointer_ >= 0; }
    UiEvent<> onPress;  // the moment it goes down (gear buttons)

    void OnDisable() override { pointer_ = -1; }
    void Populate(UiPainter& painter, const Rect& rect) override;
    bool HitTest(Vec2 screen, const Rect& rect) const override;
    unsigned pointerKinds() const override { return kPress; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    int pointer_ = -1;
};

class SteeringWheelWidget : public DragWidget {
public:
    float maxAngleDeg = 200;   // the wheel's turn at full lock
    float returnDegPerS = 600; // springs back when let go

    float value() const { return angle_ / maxAngleDeg; }  // −1 left … 1 right
    bool held() const { return isHeld(); }

    void Update() override;
    void OnDisable() override;
    void Populate(UiPainter& painter, const Rect& rect) override;
    bool HitTest(Vec2 screen, const Rect& rect) const override;

protected:
    void Grab(Vec2 screen) override;
    void Follow(Vec2 screen) override;

private:
    float AngleOf(Vec2 screen) const;
    float angle_ = 0;       // degrees, positive clockwise (right)
    float grabAngle_ = 0;   // finger angle when it went down
    float grabWheel_ = 0;
};

}  // namespace tt
