// Slider: a value between min and max, dragged by its handle (or set by a
// tap on the track). Draws its own track, fill and round handle.
#pragma once

#include "platform/ui/button.h"

namespace tt {

class Slider : public Graphic, public Selectable, public PointerHandler {
public:
    Slider() : Selectable(this) {}
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    Color trackColor{0.2f, 0.22f, 0.27f, 1};
    Color fillColor{1, 0.55f, 0.1f, 1};
    Color handleColor{1, 1, 1, 1};

    float value() const { return value_; }
    // Clamps (and rounds for whole numbers); notifies when it changed.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Populate(UiPainter& painter, const Rect& rect) override;
    unsigned pointerKinds() const override { return kPress | kDrag; }
    bool immediateDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Clean(float v) const;
    void SetFromScreen(Vec2 screen);
    float value_ = 0;
};

}  // namespace tt
