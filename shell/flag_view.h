// Draws a language's flag from its description in the language list: the
// menu's language button shows the current language this way, with no picture
// file behind it. The flag keeps its own proportions inside the widget's
// rectangle (centred) and gets a thin dark edge so light flags stand out.
#pragma once

#include "platform/ui/graphic.h"
#include "shell/language_list.h"

namespace tt {

class FlagView : public Graphic {
public:
    FlagDescription flag;
    Color edgeColor{0, 0, 0, 0.45f};
    float edgeWidth = 2;  // pixels; 0: no edge

    FlagView() { raycastTarget = false; }
    void Populate(UiPainter& painter, const Rect& rect) override;
};

// The flag in a screen rectangle (pixels, bottom-left origin), filling it.
void PaintFlag(UiPainter& painter, const FlagDescription& flag, const Rect& rect);
// The largest rectangle of the flag's proportions centred in `area`.
Rect FitFlag(const FlagDescription& flag, const Rect& area);

}  // namespace tt
