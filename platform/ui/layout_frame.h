// Inside the interface: a widget's rectangle on the screen, its size in
// canvas units and the pixels per canvas unit there.
#pragma once

#include "platform/ui/rect_transform.h"

namespace tt {

class GameObject;

struct UiFrame {
    Rect world;           // screen pixels, bottom-left origin
    Vec2 size{0, 0};      // canvas units
    Vec2 unitScale{1, 1}; // pixels per canvas unit
};

Rect LocalRect(const RectTransform& rt, Vec2 parentSize);
UiFrame ChildFrame(const UiFrame& parent, const RectTransform* rt);
UiFrame CanvasFrame(const Canvas& canvas);
UiFrame ScreenFrame();
UiFrame FrameOf(const GameObject& object);

}  // namespace tt
