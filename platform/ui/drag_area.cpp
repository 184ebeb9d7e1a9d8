/*
 * Reports one finger's drag and two fingers' pinch from the same rectangle. Pointer events fill
 * and free two finger slots, and Update looks up the touches in those slots to build a pinch.
 * While both slots are taken, drags are held back; wheel notches leave through the same pinch
 * event.
 */
#include "platform/ui/drag_area.h"

#include "platform/input/input.h"

namespace tt {

int DragArea::pointersDown() const { return (fingers_[0] >= 0) + (fingers_[1] >= 0); }

void DragArea::OnPointerDown(const PointerEvent& e) {
    // -1 marks a free slot. A third finger finds none and plays no part in the pinch.
    for (int& f : fingers_)
        if (f < 0) {
            f = e.pointerId;
            break;
        }
    lastPinch_ = -1;
}

void DragArea::OnPointerUp(const PointerEvent& e) {
    for (int& f : fingers_)
        if (f == e.pointerId) f = -1;
    lastPinch_ = -1;
}

void DragArea::OnBeginDrag(const PointerEvent& e) {
    if (dragPointer_ >= 0) return;  // the first finger pans, a second one only pinches
    dragPointer_ = e.pointerId;
    onBeginDrag.Invoke(e);
}

void DragArea::OnDrag(const PointerEvent& e) {
    // dragPointer_ is kept during a pinch, so the pan resumes once the other finger lifts.
    if (e.pointerId != dragPointer_ || pointersDown() > 1) return;
    onDrag.Invoke(e);
}

void DragArea::OnEndDrag(const PointerEvent& e) {
    if (e.pointerId != dragPointer_) return;
    dragPointer_ = -1;
    onEndDrag.Invoke(e);
}

void DragArea::OnScroll(float notches, Vec2 position) {
    PinchEvent p;
    p.center = position;
    p.scrollDelta = notches;
    onPinch.Invoke(p);
}

void DragArea::OnDisable() {
    // Forgets fingers still down, so their ids cannot block the next gesture; onEndDrag is not
    // sent.
    fingers_[0] = fingers_[1] = dragPointer_ = -1;
    lastPinch_ = -1;
}

void DragArea::Update() {
    if (pointersDown() < 2) return;
    const Touch* a = Input::FindTouch(fingers_[0]);
    const Touch* b = Input::FindTouch(fingers_[1]);
    if (!a || !b) return;
    if (a->phase != TouchPhase::Moved && b->phase != TouchPhase::Moved) return;
    PinchEvent p;
    // Where the fingers were a frame ago: their positions minus this frame's deltas.
    p.previousDistance = glm::length((a->position - a->deltaPosition) - (b->position - b->deltaPosition));
    p.currentDistance = glm::length(a->position - b->position);
    p.center = (a->position + b->position) * 0.5f;
    onPinch.Invoke(p);
}

void DragArea::Populate(UiPainter& painter, const Rect& rect) {
    if (color.a > 0) painter.Quad(rect, color);
}

}  // namespace tt
