/*
 * Draws pictures into a widget's rectangle, whole, nine-sliced or partly filled. Populate paints
 * the optional shadow first so that it lies underneath, then picks one path by type: slices use
 * the full rectangle, the other types the one DrawRect returns. Bars crop the rectangle and its
 * texture coordinates together, while radial fills go through RadialFill, which builds a polygon
 * round the centre.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/pictures.h"

namespace tt {

namespace {

// Where a ray from the centre of r at `angle` (radians, 0 = right, counter-
// clockwise) leaves the rectangle.
Vec2 RectEdge(const Rect& r, float angle) {
    Vec2 c = r.center();
    Vec2 d{std::cos(angle), std::sin(angle)};
    float hx = r.width * 0.5f, hy = r.height * 0.5f;
    // Distance along the ray to the vertical sides; a ray parallel to them gets a huge value so
    // that min picks the other pair. In a 200 by 100 rectangle, 45 degrees gives about 141 and 71,
    // so the ray leaves through the top at (50, 50) from the centre.
    float tx = std::abs(d.x) > 1e-6f ? hx / std::abs(d.x) : 1e30f;
    float ty = std::abs(d.y) > 1e-6f ? hy / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

// Flips v, because screen y grows upwards while v is 0 at the top of the picture.
Vec2 UvOf(const Rect& r, Vec2 p) { return {(p.x - r.x) / r.width, 1 - (p.y - r.y) / r.height}; }

void RadialFill(UiPainter& painter, const Rect& r, Color c, const Picture* pic, float amount, FillOrigin origin,
                bool clockwise) {
    if (amount <= 0) return;
    if (amount >= 1) {
        painter.Quad(r, c, pic);
        return;
    }
    constexpr float kPi = 3.14159265358979f;
    float start = kPi * 0.5f;  // top
    switch (origin) {
    case FillOrigin::RadialRight: start = 0; break;
    case FillOrigin::RadialBottom: start = -kPi * 0.5f; break;
    case FillOrigin::RadialLeft: start = kPi; break;
    default: break;
    }
    float dir = clockwise ? -1.0f : 1.0f;
    float sweep = amount * 2 * kPi;
    // The centre comes first because Polygon fans from the first point; that keeps the shape right
    // for sweeps beyond half a turn too.
    std::vector<Vec2> pts{r.center()};
    // The start, every corner the sweep passes, and the end.
    const float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                                   std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
    std::vector<float> stops{0};
    for (float ca : cornerAngles) {
        // Angle from the start in the fill direction, brought into 0 to 2 pi. For a square filled
        // 0.25 clockwise from the top, the top right corner gives 45 degrees, inside the sweep of
        // 90, and the other corners give 135 or more. The polygon is then centre, top middle, top
        // right corner, right middle.
        float rel = (ca - start) * dir;
        rel = std::fmod(rel, 2 * kPi);
        if (rel < 0) rel += 2 * kPi;
        if (rel > 0 && rel < sweep) stops.push_back(rel);
    }
    stops.push_back(sweep);
    std::sort(stops.begin(), stops.end());
    for (float s : stops) pts.push_back(RectEdge(r, start + dir * s));
    std::vector<Vec2> uvs;
    for (Vec2 p : pts) uvs.push_back(UvOf(r, p));
    painter.Polygon(pts, c, pic, &uvs);
}

}  // namespace

Rect Image::DrawRect(const Rect& rect) const {
    if (!preserveAspect || !picture || picture->width <= 0 || picture->height <= 0 || type == ImageType::Sliced)
        return rect;
    float ratio = static_cast<float>(picture->width) / picture->height;
    float w = rect.width, h = rect.height;
    // A square picture in a 200 by 100 rectangle becomes 100 by 100, with 50 left free on each
    // side.
    if (w / std::max(h, 1e-6f) > ratio) w = h * ratio;
    else h = w / ratio;
    return {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
}

void Image::Populate(UiPainter& painter, const Rect& rect) {
    const Picture* pic = picture.get();
    if (dropShadow) {
        auto shadowPic = ui::SoftShadow(16);
        float s = shadowSize * painter.unitScale;
        Vec2 off = shadowOffset * painter.unitScale;
        Rect sr{rect.x - s + off.x, rect.y - s + off.y, rect.width + 2 * s, rect.height + 2 * s};
        // The border of 32 at scale s / 16 makes corners 2 * s wide: s outside the image and s
        // under it, before the offset. The shadow fades with the image's own alpha.
        painter.NineSlice(sr, {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * color.a}, *shadowPic,
                          {32, 32, 32, 32}, s / 16.0f);
    }
    const bool sliced = pic && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0);
    if (type == ImageType::Sliced && pic) {
        painter.NineSlice(rect, color, *pic, border, sliceScale * painter.unitScale);
        return;
    }
    // A Sliced image without a picture also arrives here and is drawn as a plain quad.
    Rect r = DrawRect(rect);
    if (type != ImageType::Filled) {
        painter.Quad(r, color, pic);
        return;
    }
    float a = Clamp01(fillAmount);
    if (a <= 0) return;
    bool fromEnd = fillOrigin == FillOrigin::Right;  // Right and Top share the value 1
    switch (fillMethod) {
    case FillMethod::Horizontal: {
        float w = r.width * a;
        Rect part{fromEnd ? r.xMax() - w : r.x, r.y, w, r.height};
        if (sliced) {
            painter.NineSlice(part, color, *pic, border, sliceScale * painter.unitScale);
            break;
        }
        // Crops the picture instead of squeezing it: at 0.3 from the right, u runs from 0.7 to 1.
        float u0 = fromEnd ? 1 - a : 0, u1 = fromEnd ? 1 : a;
        painter.Quad(part, color, pic, {u0, 0, u1, 1});
        break;
    }
    case FillMethod::Vertical: {
        float h = r.height * a;
        Rect part{r.x, fromEnd ? r.yMax() - h : r.y, r.width, h};
        if (sliced) {
            painter.NineSlice(part, color, *pic, border, sliceScale * painter.unitScale);
            break;
        }
        float v0 = fromEnd ? 0 : 1 - a, v1 = fromEnd ? a : 1;  // v runs from the top of the picture
        painter.Quad(part, color, pic, {0, v0, 1, v1});
        break;
    }
    case FillMethod::Radial360:
        RadialFill(painter, r, color, pic, a, fillOrigin, fillClockwise);
        break;
    }
}

void RawImage::Populate(UiPainter& painter, const Rect& rect) {
    if (texture) painter.RenderTexture(rect, texture, color, uvRect);
    else painter.Quad(rect, color, picture.get(), uvRect);
}

}  // namespace tt
