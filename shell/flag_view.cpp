/*
 * Paints a flag from a list of simple shapes whose positions are fractions of the flag's size.
 * Populate fits the flag into the widget, draws the edge, sets the tint and calls PaintFlag, which
 * converts the shapes to screen pixels. Since flag space counts y downwards and the screen
 * upwards, the conversions flip y.
 */
#include "shell/flag_view.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tt {
namespace {

// Flag space runs from the top left (y down); the screen from the bottom left.
Vec2 ToScreen(const Rect& r, float x, float y) { return {r.x + x * r.width, r.y + (1 - y) * r.height}; }

// A Rect starts at its lower left corner, so the height is taken off the converted top left. On a
// 300 x 200 flag at the origin, a box at x 0.5, y 0 with w and h 0.5 becomes {150, 100, 150, 100}.
Rect BoxToScreen(const Rect& r, const FlagShape& s) {
    Vec2 topLeft = ToScreen(r, s.x, s.y);
    return {topLeft.x, topLeft.y - s.h * r.height, s.w * r.width, s.h * r.height};
}

// The segment count is 1.5 times the radius, held between 10 and 48: a radius of 4 gives 10, 20
// gives 30, and 32 or more gives 48.
void Disc(UiPainter& p, Vec2 centre, float radiusPx, Color c) {
    // Enough segments that the edge looks round at the size it is drawn.
    const int n = std::clamp(static_cast<int>(radiusPx * 1.5f), 10, 48);
    std::vector<Vec2> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({centre.x + radiusPx * std::cos(a), centre.y + radiusPx * std::sin(a)});
    }
    p.Polygon(pts, c);
}

// Weights are relative and need not add up to 1, but there must be one for each colour and their
// sum can't be zero. Weights 1, 2, 1 on a height of 200 give stripes of 50, 100 and 50, the first
// starting at y = 150.
void Stripes(UiPainter& p, const Rect& r, const FlagShape& s) {
    float total = 0;
    for (float w : s.weights) total += w;
    float at = 0;  // fraction done, from the top (or the left)
    for (std::size_t i = 0; i < s.colors.size(); ++i) {
        float f = s.weights[i] / total;
        if (s.vertical) p.Quad({r.x + at * r.width, r.y, f * r.width, r.height}, s.colors[i]);
        else p.Quad({r.x, r.y + (1 - at - f) * r.height, r.width, f * r.height}, s.colors[i]);
        at += f;
    }
}

}  // namespace

Rect FitFlag(const FlagDescription& flag, const Rect& area) {
    float w = area.width, h = area.height;
    // Returns early so that the ratio below never divides by a zero height; Populate takes the
    // zero width as nothing to draw.
    if (w <= 0 || h <= 0) return {area.x, area.y, 0, 0};
    // An area of 300 x 100 with aspect 1.5 is too wide, so the flag becomes 150 x 100 with 75 free
    // on either side.
    if (w / h > flag.aspect) w = h * flag.aspect;
    else h = w / flag.aspect;
    return {area.x + (area.width - w) * 0.5f, area.y + (area.height - h) * 0.5f, w, h};
}

void PaintFlag(UiPainter& p, const FlagDescription& flag, const Rect& r) {
    // Shapes are painted in list order, so later ones cover earlier ones. Every kind but Stripes
    // uses only the first colour, which must be there.
    for (const FlagShape& s : flag.shapes) {
        switch (s.kind) {
        case FlagShape::Kind::Stripes: Stripes(p, r, s); break;
        case FlagShape::Kind::Rect: p.Quad(BoxToScreen(r, s), s.colors[0]); break;
        case FlagShape::Kind::Diamond: {
            Rect b = BoxToScreen(r, s);
            p.Polygon({{b.x + b.width * 0.5f, b.y}, {b.xMax(), b.y + b.height * 0.5f},
                       {b.x + b.width * 0.5f, b.yMax()}, {b.x, b.y + b.height * 0.5f}},
                      s.colors[0]);
            break;
        }
        // The radius is a fraction of the flag's height alone, which keeps the disc round whatever
        // the proportions.
        case FlagShape::Kind::Disc: Disc(p, ToScreen(r, s.cx, s.cy), s.radius * r.height, s.colors[0]); break;
        case FlagShape::Kind::Dots: {
            Rect b = BoxToScreen(r, s);
            for (int row = 0; row < s.rows; ++row)
                for (int col = 0; col < s.columns; ++col) {
                    // Alternate rows sit half a step over, as stars on a canton do.
                    float shift = (row % 2) ? 0.5f : 0.0f;
                    // The extra half column makes room for the shifted rows. With 5 columns, even
                    // rows run from 0.5 / 5.5 to 4.5 / 5.5 of the box and odd rows from 1 / 5.5 to
                    // 5 / 5.5.
                    float cols = static_cast<float>(s.columns) + 0.5f;
                    Vec2 c{b.x + b.width * (static_cast<float>(col) + 0.5f + shift) / cols,
                           b.yMax() - b.height * (static_cast<float>(row) + 0.5f) / static_cast<float>(s.rows)};
                    Disc(p, c, s.radius * r.height, s.colors[0]);
                }
            break;
        }
        }
    }
}

void FlagView::Populate(UiPainter& painter, const Rect& rect) {
    Rect r = FitFlag(flag, rect);
    if (r.width <= 0 || flag.shapes.empty()) return;
    // Drawn first and larger than the flag, so only a rim of edgeWidth stays visible around it.
    // The rim lies outside the fitted rectangle and can reach past the widget's own.
    if (edgeWidth > 0) {
        float e = edgeWidth;
        painter.Quad({r.x - e, r.y - e, r.width + 2 * e, r.height + 2 * e}, edgeColor);
    }
    // The tint belongs to the painter, so it has to be put back for whatever is drawn next. The
    // edge above is not affected by this widget's colour.
    const Color saved = painter.tint;
    painter.tint = {saved.r * color.r, saved.g * color.g, saved.b * color.b, saved.a * color.a};
    PaintFlag(painter, flag, r);
    painter.tint = saved;
}

}  // namespace tt
