// Slider: a value between min and max, dragged by its handle (or set by a
// tap on the track). Draws its own track, fill and round handle.
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/drag_widget.h"

namespace tt {

class Slider : public DragWidget, public Selectable {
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

protected:
    bool CanGrab() const override { return IsInteractable(); }
    void Grab(Vec2 screen) override;
    void Follow(Vec2 screen) override;
    void Release() override { pressed_ = false; }

private:
    float Clean(float v) const;
    float value_ = 0;
};

}  // namespace tt
