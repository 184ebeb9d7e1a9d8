// ColorPicker: a hue ring around a saturation/value square. Reports every
// change while the finger moves; settable from the saved colour.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"

namespace tt {

class ColorPicker : public Graphic, public PointerHandler {
public:
    UiEvent<Color> onValueChanged;

    Color GetColor() const;
    // Sets the picker's colour (and so hue, saturation, value); no notify.
    void SetColor(Color c);
    float hue() const { return h_; }         // 0 … 1
    float saturation() const { return s_; }  // 0 … 1
    float brightness() const { return v_; }  // 0 … 1
    void SetHSV(float h, float s, float v, bool notify = true);

    static Color HSVToRGB(float h, float s, float v, float a = 1);
    static void RGBToHSV(Color c, float& h, float& s, float& v);

    void Populate(UiPainter& painter, const Rect& rect) override;
    bool HitTest(Vec2 screen, const Rect& rect) const override;  // the ring and the square
    unsigned pointerKinds() const override { return kPress | kDrag; }
    bool immediateDrag() const override { return true; }
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent&) override { part_ = Part::None; }
    void OnDrag(const PointerEvent& e) override;

    // Where the ring and the square are inside rect (screen pixels).
    struct Geometry {
        Vec2 center;
        float outer, inner;  // ring radii
        Rect square;
    };
    Geometry Measure(const Rect& rect) const;

private:
    enum class Part { None, Ring, Square };
    void Track(Vec2 screen);
    float h_ = 0, s_ = 1, v_ = 1, a_ = 1;
    Part part_ = Part::None;
};

}  // namespace tt
