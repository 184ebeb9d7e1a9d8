// DragWidget: a widget held and moved by one finger (a slider, a stick, a
// steering wheel). It follows the finger that pressed it and leaves the other
// fingers alone until that one lets go; disabling it lets go too.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace tt {

class DragWidget : public Graphic, public PointerHandler {
public:
    bool isHeld() const { return pointer_ >= 0; }

    unsigned pointerKinds() const override { return kPress | kDrag; }
    bool immediateDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) final;
    void OnDrag(const PointerEvent& e) final;
    void OnPointerUp(const PointerEvent& e) final;
    void OnDisable() override;

protected:
    // Whether a finger may take it now (a greyed slider may not).
    virtual bool CanGrab() const { return true; }
    // The finger went down at `screen`; by default it is followed at once.
    virtual void Grab(Vec2 screen) { Follow(screen); }
    virtual void Follow(Vec2 screen) = 0;
    // The finger let go, or the widget was disabled.
    virtual void Release() {}
    // Whether `screen` lies within the round widget drawn in `rect`, its
    // radius scaled by `scale` (a little larger than drawn: thumbs miss).
    static bool WithinRound(Vec2 screen, const Rect& rect, float scale = 1);

private:
    int pointer_ = -1;
};

}  // namespace tt
