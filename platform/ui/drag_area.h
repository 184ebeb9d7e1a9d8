// DragArea: an invisible (or tinted) rectangle that reports drags, and
// pinches of two fingers (the mouse wheel on the desktop): a look area, a map
// to pan and zoom.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace tt {

class DragArea : public Graphic, public PointerHandler {
public:
    DragArea() { color = {0, 0, 0, 0}; }

    UiEvent<const PointerEvent&> onBeginDrag;
    UiEvent<const PointerEvent&> onDrag;  // delta in pixels
    UiEvent<const PointerEvent&> onEndDrag;
    UiEvent<const PinchEvent&> onPinch;

    bool isDragging() const { return dragPointer_ >= 0; }
    int pointersDown() const;

    void Update() override;  // pinch from the touches that started on this area
    void OnDisable() override;
    void Populate(UiPainter& painter, const Rect& rect) override;
    unsigned pointerKinds() const override { return kPress | kDrag | kScroll; }
    bool immediateDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnScroll(float notches, Vec2 position) override;

private:
    int dragPointer_ = -1;  // the finger whose drags are reported
    int fingers_[2] = {-1, -1};
    float lastPinch_ = -1;
};

}  // namespace tt
