// Toggle: an on/off switch (a pill with a sliding knob), with its label as a
// child Text.
#pragma once

#include "platform/ui/button.h"

namespace tt {

class Toggle : public Graphic, public Selectable, public PointerHandler {
public:
    Toggle() : Selectable(this) {}
    UiEvent<bool> onValueChanged;
    Color offColor{0.3f, 0.32f, 0.38f, 1};
    Color onColor{1, 0.55f, 0.1f, 1};
    Color knobColor{1, 1, 1, 1};
    Text* label = nullptr;  // set by the builder

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);  // notifies when it changed
    void SetIsOnWithoutNotify(bool on);

    void Update() override;  // moves the knob smoothly
    void Populate(UiPainter& painter, const Rect& rect) override;
    unsigned pointerKinds() const override { return kPress | kClick; }
    void OnPointerDown(const PointerEvent&) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent&) override;

private:
    bool isOn_ = false;
    float knob_ = 0;  // 0 off … 1 on, drawn
};

}  // namespace tt
