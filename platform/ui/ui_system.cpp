/*
 * Runs the interface's part of each engine frame and owns its draw list and press records.
 * OnFrameStart fixes the input and dispatches pointer events; OnRender walks the widgets again to
 * fill the draw list. Pointer queries share one cached tree per frame, separate from the trees
 * built for drawing. The destruction and scene callbacks drop stored object pointers before later
 * events could follow them.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cassert>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_frame.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/ui_press.h"
#include "platform/ui/ui_tree.h"

namespace tt {

namespace {
UiSystem* gCurrent = nullptr;
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    assert(!gCurrent && "one UiSystem at a time");
    gCurrent = this;
    engine_.AddSystem(this);
    Input::SetScreenSize(width_, height_);
    Input::SetPointerOverUIQuery([this](Vec2 p) { return IsOverUI(p); });
}

UiSystem::~UiSystem() {
    engine_.RemoveSystem(this);
    // The query captured `this`, so it must not outlive the system.
    Input::SetPointerOverUIQuery(nullptr);
    if (gCurrent == this) gCurrent = nullptr;
}

UiSystem* UiSystem::Current() { return gCurrent; }

void UiSystem::SetScreenSize(int width, int height) {
    // At least 1, so the screen size is never zero or negative.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    Input::SetScreenSize(width_, height_);
}

const UiTree& UiSystem::TreeOfThisFrame() const {
    if (!tree_ || treeFrame_ != engine_.time().frameCount) {
        if (!tree_) tree_ = std::make_unique<UiTree>();
        // A null draw list means this walk serves hit tests and paints nothing.
        tree_->Walk(engine_, nullptr, static_cast<float>(height_));
        treeFrame_ = engine_.time().frameCount;
    }
    return *tree_;
}

Graphic* UiSystem::Raycast(Vec2 screen) const { return TreeOfThisFrame().Hit(screen); }

void UiSystem::Rebuild() {
    // A glyph picture that grows while the list is built moves earlier glyphs;
    // a second pass then finds every glyph in place.
    for (int pass = 0; pass < 3; ++pass) {
        // An unchanged count means no picture grew during the pass, so its coordinates hold. Three
        // passes at most.
        std::uint64_t grows = Font::growCount();
        drawList_.Clear();
        UiTree tree;
        tree.Walk(engine_, &drawList_, static_cast<float>(height_));
        if (Font::growCount() == grows) break;
    }
}

void UiSystem::OnRender() { Rebuild(); }

void UiSystem::OnFrameStart() {
    Input::BeginFrame(engine_.time().frameCount);
    Dispatch();
}

void UiSystem::OnObjectDestroyed(GameObject& object) { ForgetPressesOn(object); }

void UiSystem::OnSceneUnloaded() {
    // Scene objects are gone; presses on kept objects stay.
    hoverObject_ = nullptr, hoverComponent_ = nullptr;
    // One object that isn't kept is enough to drop the whole press, even if its other object
    // stays.
    std::erase_if(presses_, [](const Press& p) {
        return (p.pressObject && !p.pressObject->dontDestroyOnLoad()) ||
               (p.dragObject && !p.dragObject->dontDestroyOnLoad());
    });
}

void UiSystem::ForgetPressesOn(GameObject& object) {
    if (hoverObject_ == &object) hoverObject_ = nullptr, hoverComponent_ = nullptr;
    // Entries are cleared, not erased: DispatchTouch holds an index into presses_ while handlers
    // run, and erasing would shift it. The finger stays tracked, but its cleared target gets no
    // more events.
    for (auto& p : presses_) {
        if (p.pressObject == &object) p.pressObject = nullptr, p.pressComponent = nullptr, p.press = nullptr;
        if (p.dragObject == &object) p.dragObject = nullptr, p.dragComponent = nullptr, p.drag = nullptr;
    }
}

}  // namespace tt
