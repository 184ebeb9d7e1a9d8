/*
 * Gives the widget to the first finger that presses it and ignores the others until pointer_ is -1
 * again.
 */
#include "platform/ui/drag_widget.h"

#include <algorithm>

namespace tt {

void DragWidget::OnPointerDown(const PointerEvent& e) {
    if (pointer_ >= 0 || !CanGrab()) return;
    pointer_ = e.pointerId;
    Grab(e.position);
}

void DragWidget::OnDrag(const PointerEvent& e) {
    if (e.pointerId == pointer_ && CanGrab()) Follow(e.position);
}

void DragWidget::OnPointerUp(const PointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = -1;
    Release();
}

void DragWidget::OnDisable() {
    pointer_ = -1;
    // Runs even when no finger held the widget, so an override must accept a Release without a
    // Grab.
    Release();
}

bool DragWidget::WithinRound(Vec2 screen, const Rect& rect, float scale) {
    return glm::length(screen - rect.center()) <= std::min(rect.width, rect.height) * 0.5f * scale;
}

}  // namespace tt
