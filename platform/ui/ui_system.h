// The interface frame: pointer events for widgets, layout and the frame's
// draw list. One per Engine; created by the program (and by tests).
//
// Each frame, at frame start: the input view is fixed, and touches are
// dispatched to the widgets of every canvas, the highest sort order first,
// the last drawn (topmost) widget first within a canvas. Handlers run then,
// before the components' Update. In OnRender (after LateUpdate) layout groups
// arrange and every active canvas fills drawList(), which the renderer draws
// over the 3D frame (headless runs build it too).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/ui/rect_transform.h"

namespace tt {

class Graphic;
class Canvas;
class PointerHandler;
class UiTree;

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    // The system of the running engine, or null.
    static UiSystem* Current();

    // Pixels of the screen (the Display's drawable size); default 1280x720.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    const UiDrawList& drawList() const { return drawList_; }
    // Builds the draw list now (tests after changing widgets mid-frame).
    void Rebuild();

    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* Raycast(Vec2 screen) const;
    bool IsOverUI(Vec2 screen) const { return Raycast(screen) != nullptr; }

    void OnFrameStart() override;
    void OnRender() override;
    void OnObjectDestroyed(GameObject& object) override;
    void OnSceneUnloaded() override;

private:
    struct Press;
    void Dispatch();
    void DispatchTouch(const Touch& t, const UiTree& tree);
    void ForgetPressesOn(GameObject& object);
    void UpdateHover(const UiTree& tree);
    const UiTree& TreeOfThisFrame() const;
    Engine& engine_;
    int width_ = 1280, height_ = 720;
    // The walk of this frame's dispatch, reused by pointer queries of the same frame.
    mutable std::unique_ptr<UiTree> tree_;
    mutable std::uint64_t treeFrame_ = ~std::uint64_t(0);
    UiDrawList drawList_;
    std::vector<Press> presses_;
    GameObject* hoverObject_ = nullptr;  // the control under a desktop mouse
    Component* hoverComponent_ = nullptr;
};

}  // namespace tt
