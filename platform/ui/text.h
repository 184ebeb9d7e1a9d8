// Text: a label in a rectangle. Size in canvas units, alignment in nine
// positions, line breaks ('\n') and word wrapping, optional shrink-to-fit for
// translations that run long, and an optional shadow or outline so that text
// reads over the 3D world.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"

namespace tt {

enum class TextAlign {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;  // UTF-8
    float fontSize = 36;  // canvas units
    bool bold = false;
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;          // break lines at spaces to fit the width
    bool bestFit = false;      // shrink (down to minFontSize) until it fits
    float minFontSize = 14;
    float lineSpacing = 1;
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, -2};  // canvas units
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 2;    // canvas units

    void Populate(UiPainter& painter, const Rect& rect) override;

    // The lines as laid out in a box of that width (canvas units; width <= 0:
    // no wrapping), and the size they need.
    std::vector<std::string> Lines(float width) const;
    Vec2 PreferredSize(float width = 0) const;
    // The font size used after best fit in the current rectangle.
    float FittedFontSize() const;

private:
    // The last layout, reused while nothing that shapes it changes.
    struct Layout;
    const Layout& LayoutFor(Vec2 box) const;
    mutable std::shared_ptr<Layout> layout_;
};

}  // namespace tt
