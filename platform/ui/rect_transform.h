// Interface layout: every widget's object carries a RectTransform that places
// its rectangle inside its parent's, as anchors plus offsets. Units are
// canvas units (the 1920x1080 reference screen); the canvas scales them to
// pixels. Positions are y up, origin at the bottom left, like the touches.
// The object's 3D Transform is left untouched.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Canvas;

struct Rect {
    float x = 0, y = 0;           // bottom-left corner
    float width = 0, height = 0;

    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // Point at normalised coordinates (0,0 bottom left … 1,1 top right).
    Vec2 At(Vec2 normalized) const { return {x + width * normalized.x, y + height * normalized.y}; }
    Rect Inset(float l, float b, float r, float t) const { return {x + l, y + b, width - l - r, height - b - t}; }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};  // 0…1 of the parent rectangle
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};      // 0…1 of this rectangle
    Vec2 anchoredPosition{0, 0}; // pivot offset from the anchor reference point
    Vec2 sizeDelta{100, 100};    // size minus the anchors' span
    Vec2 scale{1, 1};            // about the pivot; for press and pop effects

    // The rectangle in the parent's space, relative to the parent's rect origin
    // (canvas units).
    Rect rect() const;
    // The rectangle on the screen, in pixels (bottom-left origin), scale included.
    Rect worldRect() const;
    // The canvas this widget belongs to (nearest in the parents), or null.
    Canvas* canvas() const;
    // Pixels per canvas unit of that canvas (1 without one).
    float scaleFactor() const;

    // Stretches over the parent with insets (canvas units).
    void SetFill(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Anchors and pivot at one normalised point with a fixed size.
    void SetAnchored(Vec2 anchorAndPivot, Vec2 size, Vec2 position = {0, 0});
    // Size along the stretched or fixed axes (sets sizeDelta so the rect has this size).
    void SetSize(Vec2 size);
    // Screen pixel to a point in this rect's own space (0,0 = bottom-left corner).
    Vec2 ScreenToLocal(Vec2 screen) const;
};

// The RectTransform of an object; adds one when it has none.
RectTransform& RectOf(GameObject& object);

}  // namespace tt
