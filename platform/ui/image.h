// Image: a picture (or a plain colour) in a rectangle, stretched, nine-sliced
// for rounded panels, or filled partly (bars, gauges, radial timers). A
// filled image with a border keeps its rounded ends: the visible part is
// nine-sliced.
// RawImage: a camera's render texture (the minimap, a workshop view).
#pragma once

#include <cstdint>

#include "platform/ui/graphic.h"

namespace tt {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: Left/Right; Vertical: Bottom/Top; Radial360: where the arc starts.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialTop = 0, RadialRight = 1, RadialBottom = 2, RadialLeft = 3 };

class Image : public Graphic {
public:
    PictureRef picture;  // null: a plain rectangle of `color`
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;  // Simple and Filled: keep the picture's proportions, centred
    // Sliced: corner sizes in picture pixels (left, bottom, right, top), drawn
    // at sliceScale canvas units per picture pixel.
    Vec4 border{0, 0, 0, 0};
    float sliceScale = 1;
    // Filled: how much shows, 0 … 1.
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    float fillAmount = 1;
    bool fillClockwise = true;
    // A soft shadow under the image (panels, buttons), in canvas units.
    bool dropShadow = false;
    float shadowSize = 18;
    Vec2 shadowOffset{0, -6};
    Color shadowColor{0, 0, 0, 0.45f};

    void Populate(UiPainter& painter, const Rect& rect) override;
    // The rectangle the picture covers inside rect (preserveAspect applied).
    Rect DrawRect(const Rect& rect) const;
};

class RawImage : public Graphic {
public:
    std::uint32_t texture = 0;  // a render target's texture id
    PictureRef picture;         // used when texture is 0
    Vec4 uvRect{0, 0, 1, 1};    // u0, v0, u1, v1

    void Populate(UiPainter& painter, const Rect& rect) override;
};

}  // namespace tt
