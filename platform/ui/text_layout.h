// Inside the interface: breaking text into lines and drawing them, shared by
// Text and the widgets that draw their own captions.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"

namespace tt {

struct TextLine {
    std::u32string chars;
    float width = 0;  // in the units of the size it was measured at
};

// Width of a run at `size` (any unit: the result is in the same unit).
float MeasureRun(Font& font, float size, std::u32string_view run);
// Lines of `text` at `size`; maxWidth <= 0 or wrap off: only '\n' breaks.
std::vector<TextLine> BreakLines(Font& font, float size, const std::u32string& text, float maxWidth, bool wrap);
float LineHeight(Font& font, float size);

struct TextDraw {
    float size = 36;  // canvas units
    TextAlign align = TextAlign::MiddleCenter;
    Color color{1, 1, 1, 1};
    float lineSpacing = 1;
    bool wrap = true;
};
// Draws text in rect (screen pixels) at painter.unitScale pixels per unit.
void DrawText(UiPainter& painter, Font& font, const std::u32string& text, const Rect& rect, const TextDraw& how,
              Vec2 offsetPx = {0, 0});
// The same with lines already broken at how.size for this rect.
void DrawLines(UiPainter& painter, Font& font, const std::vector<TextLine>& lines, const Rect& rect,
               const TextDraw& how, Vec2 offsetPx = {0, 0});

}  // namespace tt
