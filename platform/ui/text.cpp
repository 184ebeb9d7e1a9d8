/*
 * Turns a label's string and style into measured lines and paints them. Populate converts its
 * pixel rectangle to canvas units, gets lines from LayoutFor and hands them to DrawLines once per
 * layer. LayoutFor keeps one layout and rebuilds it when an input that shapes it changes, so an
 * unchanged label costs a comparison per frame. Lines and PreferredSize bypass that cache and
 * ignore best fit: they break at fontSize for whatever width the caller asks about.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/text_layout.h"

namespace tt {

namespace {
Font* FontOf(bool bold) { return Font::Default(bold); }

// Whether lines of text at `size` fit a box (canvas units).
bool Fits(Font& font, const std::u32string& text, float size, Vec2 box, bool wrap, float spacing) {
    auto lines = BreakLines(font, size, text, box.x, wrap);
    // The first line takes one line height and each further one adds `spacing`: 3 lines at 1.5
    // give 3 * 1.5 - 0.5 = 4 line heights.
    float h = LineHeight(font, size) * (lines.size() * spacing - (spacing - 1));
    if (h > box.y + 0.5f) return false;
    for (auto& l : lines)
        if (l.width > box.x + 0.5f) return false;
    return true;
}

// Shrinks by 8% a step, re-breaking the text each time because a smaller size can need fewer
// lines: 36, 33.12, 30.47 and so on. The result never drops below minSize through shrinking, so at
// minSize the text may still overflow the box.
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

// The inputs of the last layout, kept as the cache key, followed by its results.
struct Text::Layout {
    std::string text;
    float fontSize = 0, minFontSize = 0, lineSpacing = 0;
    bool bold = false, wrap = false, bestFit = false;
    Vec2 box{0, 0};
    float size = 0;  // after best fit
    std::vector<TextLine> lines;
};

const Text::Layout& Text::LayoutFor(Vec2 box) const {
    Layout& l = layout_ ? *layout_ : *(layout_ = std::make_shared<Layout>());
    // `l.size > 0` keeps a newly created Layout from matching a label whose values equal the
    // defaults. Colour and alignment are not compared because they don't affect line breaks.
    bool same = l.text == text && l.fontSize == fontSize && l.minFontSize == minFontSize &&
                l.lineSpacing == lineSpacing && l.bold == bold && l.wrap == wrap && l.bestFit == bestFit &&
                std::abs(l.box.x - box.x) < 0.01f && std::abs(l.box.y - box.y) < 0.01f && l.size > 0;
    if (same) return l;
    l.text = text, l.fontSize = fontSize, l.minFontSize = minFontSize, l.lineSpacing = lineSpacing;
    l.bold = bold, l.wrap = wrap, l.bestFit = bestFit, l.box = box;
    l.lines.clear();
    Font* font = FontOf(bold);
    l.size = fontSize;
    if (!font) return l;
    std::u32string chars = Font::Decode(text);
    if (bestFit) l.size = FitSize(*font, chars, fontSize, minFontSize, box, wrap, lineSpacing);
    l.lines = BreakLines(*font, l.size, chars, box.x, wrap);
    return l;
}

float Text::FittedFontSize() const {
    if (!bestFit) return fontSize;
    return LayoutFor(rectTransform().rect().size()).size;
}

void Text::Populate(UiPainter& painter, const Rect& rect) {
    Font* font = FontOf(bold);
    if (!font || text.empty() || painter.unitScale <= 0) return;
    float us = painter.unitScale;
    // Layout works in canvas units: a rect 300 pixels wide at unitScale 1.5 gives a box 200 wide.
    const Layout& l = LayoutFor(rect.size() / us);
    TextDraw how;
    how.size = l.size;
    how.align = alignment;
    how.lineSpacing = lineSpacing;
    how.wrap = wrap;
    if (shadow) {
        // Multiplying by the text's own alpha makes the shadow fade along with it.
        how.color = {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a};
        DrawLines(painter, *font, l.lines, rect, how, shadowOffset * us);
    }
    if (outline) {
        how.color = {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a};
        // At least one pixel, so the outline survives small scales: 2 units at 0.25 would be half
        // a pixel.
        float d = std::max(1.0f, outlineWidth * us);
        // 0.7 is close to 1/√2, which puts the diagonal copies at about the same distance as the
        // straight ones.
        const Vec2 dirs[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (Vec2 dir : dirs) DrawLines(painter, *font, l.lines, rect, how, dir * d);
    }
    // The text itself goes last, over its shadow and outline.
    how.color = color;
    DrawLines(painter, *font, l.lines, rect, how);
}

}  // namespace tt
