// Selectable: what every control shares — the interactable switch, a pressed
// and a greyed look. Button: a Selectable with click handlers.
#pragma once

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace tt {

struct ColorBlock {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.55f, 0.55f, 0.55f, 0.6f};
};

// A mixin for controls (they are components through their other base).
class Selectable {
public:
    explicit Selectable(Component* self) : self_(self) {}
    virtual ~Selectable() = default;

    // Off: greyed (the whole subtree is tinted) and deaf to the pointer, but
    // it still blocks touches to what lies beneath.
    bool interactable = true;
    ColorBlock colors;
    float pressedScale = 0.96f;  // shrinks a little while held
    float hoverScale = 1.03f;    // grows a little under a desktop mouse
    bool IsInteractable() const;  // own flag, enabled, and every CanvasGroup above allows it
    bool isPressed() const { return pressed_; }
    bool isHovered() const { return hovered_; }
    // The tint the interface applies to this control's subtree now.
    Color CurrentTint() const;

protected:
    friend class UiSystem;
    Component* self_;
    bool pressed_ = false;
    bool hovered_ = false;
};

// Put on an object with an Image (its plate) or any other graphic to hit.
class Button : public Component, public Selectable, public PointerHandler {
public:
    Button() : Selectable(this) {}
    UiEvent<> onClick;
    // The label and icon made by the builder (may be null).
    Text* label = nullptr;
    Image* icon = nullptr;
    bool round = false;  // drawn as a disc: the focus ring follows it

    // What a click does: runs onClick when interactable. Tests press with this
    // or by injecting a touch.
    void Press();

    void OnDisable() override { pressed_ = false; }

    unsigned pointerKinds() const override { return kPress | kClick; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
};

}  // namespace tt
