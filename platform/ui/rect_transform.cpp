/*
 * Works out where widgets lie by walking up the parents to a root canvas or the screen, then
 * applying anchors, offsets and scale on the way back down. FrameOf does the walk, ChildFrame
 * takes one step and LocalRect does the anchor arithmetic. A frame holds its size in canvas units
 * and its rectangle in pixels, with unitScale linking the two. Frames aren't stored, so each query
 * sees the current fields and costs a walk up the tree.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/ui_system.h"

namespace tt {

namespace {
// Falls back to 1280 by 720 while there is no UiSystem, so layout can be queried without one.
Vec2 ScreenSize() {
    if (UiSystem* ui = UiSystem::Current()) return {(float)ui->screenWidth(), (float)ui->screenHeight()};
    return {1280, 720};
}
}  // namespace

// ---- Canvas ----

float Canvas::scaleFactor() const {
    Vec2 screen = ScreenSize();
    float rw = screen.x / std::max(1.0f, referenceResolution.x);
    float rh = screen.y / std::max(1.0f, referenceResolution.y);
    if (scaleMode == ScaleMode::Expand) return std::min(rw, rh);
    // Blends the ratios as powers of two, so doubling and halving weigh the same. With ratios 2
    // and 1 and a match of 0.5 the factor is about 1.41; Expand would take 1.
    return std::exp2(Lerp(std::log2(rw), std::log2(rh), Clamp01(matchWidthOrHeight)));
}

Rect Canvas::canvasRect() const {
    Vec2 screen = ScreenSize();
    float s = scaleFactor();
    return {0, 0, screen.x / s, screen.y / s};
}

void Canvas::Awake() { RectOf(gameObject()); }

namespace {
std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> list;
    return list;
}
}  // namespace

void Canvas::OnEnable() { Enabled().push_back(this); }
// Removes the pointer on disabling, so the list holds enabled canvases in the order they were
// enabled.
void Canvas::OnDisable() { std::erase(Enabled(), this); }
// Returns the live list: enabling or disabling a canvas during a loop over it invalidates the
// iterators.
const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

// ---- frames: a rectangle on the screen plus the pixels per canvas unit there ----

Rect LocalRect(const RectTransform& rt, Vec2 parentSize) {
    Vec2 aMin = rt.anchorMin * parentSize, aMax = rt.anchorMax * parentSize;
    Vec2 size = (aMax - aMin) + rt.sizeDelta;
    // The pivot is placed first and the corner derived from it. In a parent 400 wide, anchors and
    // pivot at 1, position -20 and size 100 put the pivot at 380 and the left edge at 280.
    Vec2 pivotAt = aMin + (aMax - aMin) * rt.pivot + rt.anchoredPosition;
    Vec2 min = pivotAt - size * rt.pivot;
    return {min.x, min.y, size.x, size.y};
}

UiFrame ChildFrame(const UiFrame& parent, const RectTransform* rt) {
    // An object without a RectTransform passes its parent's frame on unchanged.
    if (!rt) return parent;
    Rect local = LocalRect(*rt, parent.size);
    UiFrame f;
    f.size = {local.width, local.height};
    Vec2 min = parent.world.min() + Vec2(local.x, local.y) * parent.unitScale;
    Vec2 size = f.size * parent.unitScale;
    // Scales about the pivot: left edge 100, width 200, pivot 0.5 and scale 1.5 keep 200 fixed and
    // give 50 to 350. f.size stays unscaled, so children keep their layout and grow through
    // unitScale.
    Vec2 pivotAt = min + size * rt->pivot;
    size *= rt->scale;
    min = pivotAt - size * rt->pivot;
    f.world = {min.x, min.y, size.x, size.y};
    f.unitScale = parent.unitScale * rt->scale;
    return f;
}

UiFrame ScreenFrame() {
    Vec2 s = ScreenSize();
    return {{0, 0, s.x, s.y}, s, {1, 1}};
}

UiFrame CanvasFrame(const Canvas& canvas) {
    Vec2 s = ScreenSize();
    float k = canvas.scaleFactor();
    return {{0, 0, s.x, s.y}, s / k, {k, k}};
}

UiFrame FrameOf(const GameObject& o) {
    if (auto* c = o.GetComponent<Canvas>()) {
        // A canvas inside another canvas is part of that tree; a root one covers the screen.
        bool nested = o.parent() && o.parent()->GetComponentInParent<Canvas>();
        if (!nested) return CanvasFrame(*c);
    }
    UiFrame parent = o.parent() ? FrameOf(*o.parent()) : ScreenFrame();
    return ChildFrame(parent, o.GetComponent<RectTransform>());
}

// ---- RectTransform ----

Rect RectTransform::rect() const {
    const GameObject* p = gameObject().parent();
    // A root canvas ignores its own anchors and covers the screen, the same test as in FrameOf.
    if (gameObject().GetComponent<Canvas>() && !(p && p->GetComponentInParent<Canvas>())) {
        Rect r = gameObject().GetComponent<Canvas>()->canvasRect();
        return r;
    }
    Vec2 parentSize = p ? FrameOf(*p).size : ScreenSize();
    return LocalRect(*this, parentSize);
}

Rect RectTransform::worldRect() const { return FrameOf(gameObject()).world; }

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

float RectTransform::scaleFactor() const {
    Canvas* c = canvas();
    // Counts the canvas factor alone; the scale fields of the widget and its parents aren't
    // included.
    return c ? c->scaleFactor() : 1.0f;
}

void RectTransform::SetFill(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::SetAnchored(Vec2 at, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = at;
    sizeDelta = size;
    anchoredPosition = position;
}

void RectTransform::SetSize(Vec2 size) {
    const GameObject* p = gameObject().parent();
    Vec2 parentSize = p ? FrameOf(*p).size : ScreenSize();
    // Takes off what the anchors already span: in a parent 400 wide, anchors 0.25 to 0.75 span
    // 200, so a width of 260 stores 60. Set the anchors first, since changing them later changes
    // the size.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const {
    UiFrame f = FrameOf(gameObject());
    return (screen - f.world.min()) / f.unitScale;
}

RectTransform& RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

}  // namespace tt
