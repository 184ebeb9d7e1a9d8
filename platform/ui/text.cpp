#include "platform/ui/text.h"

#include "platform/ui/text_layout.h"

namespace tt {

namespace {
Font* FontOf(bool bold) { return Font::Default(bold); }

// Whether lines of text at `size` fit a box (canvas units).
bool Fits(Font& font, const std::u32string& text, float size, Vec2 box, bool wrap, float spacing) {
    auto lines = BreakLines(font, size, text, box.x, wrap);
    float h = LineHeight(font, size) * (lines.size() * spacing - (spacing - 1));
    if (h > box.y + 0.5f) return false;
    for (auto& l : lines)
        if (l.width > box.x + 0.5f) return false;
    return true;
}

float FitSize(Font& font, const std::u32string& text, float size, float minSize, Vec2 box, bool wrap, float spacing) {
    while (size > minSize && !Fits(font, text, size, box, wrap, spacing)) size = std::max(minSize, size * 0.92f);
    return size;
}
}  // namespace

std::vector<std::string> Text::Lines(float width) const {
    std::vector<std::string> out;
    Font* font = FontOf(bold);
    if (!font) return out;
    for (auto& l : BreakLines(*font, fontSize, Font::Decode(text), width, wrap && width > 0))
        out.push_back(Font::Encode(l.chars));
    return out;
}

Vec2 Text::PreferredSize(float width) const {
    Font* font = FontOf(bold);
    if (!font) return {0, 0};
    auto lines = BreakLines(*font, fontSize, Font::Decode(text), width, wrap && width > 0);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    float h = LineHeight(*font, fontSize) * (lines.size() * lineSpacing - (lineSpacing - 1));
    return {w, h};
}

float Text::FittedFontSize() const {
    Font* font = FontOf(bold);
    if (!font || !bestFit) return fontSize;
    Rect r = rectTransform().rect();
    return FitSize(*font, Font::Decode(text), fontSize, minFontSize, r.size(), wrap, lineSpacing);
}

void Text::Populate(UiPainter& painter, const Rect& rect) {
    Font* font = FontOf(bold);
    if (!font || text.empty()) return;
    std::u32string chars = Font::Decode(text);
    TextDraw how;
    how.size = fontSize;
    how.align = alignment;
    how.lineSpacing = lineSpacing;
    how.wrap = wrap;
    if (bestFit && painter.unitScale > 0)
        how.size = FitSize(*font, chars, fontSize, minFontSize, rect.size() / painter.unitScale, wrap, lineSpacing);
    float us = painter.unitScale;
    if (shadow) {
        how.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a};
        DrawText(painter, *font, chars, rect, how, shadowOffset * us);
    }
    if (outline) {
        how.color = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
        float d = std::max(1.0f, outlineWidth * us);
        const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (Vec2 dir : dirs) DrawText(painter, *font, chars, rect, how, dir * d);
    }
    how.color = color;
    DrawText(painter, *font, chars, rect, how);
}

}  // namespace tt
