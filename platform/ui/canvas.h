// The root of an interface tree. A canvas covers the whole screen and scales
// its tree from the 1920x1080 reference screen. By default it expands: the
// scale is the smaller of the width and height ratios, so the canvas is never
// smaller than 1920x1080 units and a layout made for the reference always
// fits — a 2400x1080 phone gets 2400x1080 units (more room at the sides), a
// 4:3 tablet 1920x1440. Higher sort orders draw on top and get pointer
// events first.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace tt {

class Canvas : public Component {
public:
    int sortOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    enum class ScaleMode { Expand, MatchWidthOrHeight };
    ScaleMode scaleMode = ScaleMode::Expand;
    // MatchWidthOrHeight: 0 scales by width, 1 by height, 0.5 the log-average.
    float matchWidthOrHeight = 0.5f;

    // Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    // The canvas rectangle in canvas units (origin 0,0).
    Rect canvasRect() const;

    void Awake() override;  // gives the object a RectTransform
    void OnEnable() override;
    void OnDisable() override;

    // Canvases active and enabled now, in the order they became so; the
    // interface walks these instead of every object of the world.
    static const std::vector<Canvas*>& enabledCanvases();
};

// Fades and locks a whole subtree (a panel that fades in, a screen that must
// not take touches while it moves).
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the drawing and the pointer hits of its children to its rectangle.
class RectMask : public Component {};

}  // namespace tt
