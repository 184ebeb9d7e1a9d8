/*
 * Decides whether a control responds and which tint it wears, and runs a button's handlers on a
 * click. IsInteractable is worked out afresh on each call, so a CanvasGroup locked between press
 * and release stops the click. Pointer events only set pressed_ or lead to Press.
 */
#include "platform/ui/button.h"

#include "platform/core/object.h"
#include "platform/ui/canvas.h"

namespace tt {

bool Selectable::IsInteractable() const {
    if (!interactable || !self_->isActiveAndEnabled()) return false;
    for (const GameObject* o = &self_->gameObject(); o; o = o->parent())
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (!g->interactable) return false;
    return true;
}

Color Selectable::CurrentTint() const {
    // Disabled is tested first, so a control locked while held looks greyed, not pressed.
    if (!IsInteractable()) return colors.disabled;
    if (pressed_) return colors.pressed;
    return colors.normal;
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Button::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace tt
