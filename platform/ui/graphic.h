// Graphic: a widget that draws into the frame's UiDrawList, and the painter
// that turns rectangles, slices, fans and glyphs into its triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/picture.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace tt {

// Appends triangles to a draw list. Takes screen pixels with the bottom-left
// origin and writes the draw list's top-left pixels; merges consecutive
// shapes that share a picture and a clip into one command.
class UiPainter {
public:
    UiPainter(UiDrawList& list, float screenHeight) : list_(list), screenHeight_(screenHeight) {}

    // Colour multiplied into everything drawn (group alpha, greyed widgets).
    Color tint{1, 1, 1, 1};
    // Pixels per canvas unit of the widget being drawn (text sizes, slices).
    float unitScale = 1;
    // Clip rectangle in screen pixels (bottom-left origin); width 0: none.
    void SetClip(const Rect& clip) { clip_ = clip; }
    const Rect& clip() const { return clip_; }

    void Quad(const Rect& r, Color c, const Picture* pic = nullptr, Vec4 uv = {0, 0, 1, 1});
    // uv is (u0, v0, u1, v1) with v0 the top of the picture.
    void RenderTexture(const Rect& r, std::uint32_t texture, Color c, Vec4 uv = {0, 0, 1, 1});
    // A picture cut in nine: corners keep their size (border in pixels of
    // the picture, drawn at borderScale pixels per picture pixel).
    void NineSlice(const Rect& r, Color c, const Picture& pic, Vec4 borderLBRT, float borderScale);
    // A convex polygon (fan from the first point); uvs optional.
    void Polygon(const std::vector<Vec2>& points, Color c, const Picture* pic = nullptr,
                 const std::vector<Vec2>* uvs = nullptr);
    // Per-vertex colours (gradients).
    void QuadColors(const Rect& r, Color bottomLeft, Color bottomRight, Color topRight, Color topLeft);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color ca, Color cb, Color cc);

    UiDrawList& list() { return list_; }
    float screenHeight() const { return screenHeight_; }

private:
    void Begin(const Picture* pic, std::uint32_t texture);
    std::uint32_t Vertex(Vec2 p, Vec2 uv, Color c);
    UiDrawList& list_;
    float screenHeight_;
    Rect clip_{};
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    // Takes pointer hits (and so blocks what is under it).
    bool raycastTarget = true;

    // Draws this widget into rect (its screen rectangle, pixels).
    virtual void Populate(UiPainter& painter, const Rect& rect) = 0;
    // Whether a screen point counts as a hit; the rectangle by default.
    virtual bool HitTest(Vec2 screen, const Rect& rect) const { return rect.Contains(screen); }
    RectTransform& rectTransform() const;

    void Awake() override;  // gives the object a RectTransform
};

}  // namespace tt
