// Pointer events: which handler gets a touch, and when a press becomes a
// drag or a click.
#include <algorithm>

#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_press.h"
#include "platform/ui/ui_tree.h"

namespace tt {

namespace {

struct Found {
    GameObject* object = nullptr;
    PointerHandler* handler = nullptr;
    Component* component = nullptr;
};

// The first handler of a kind on the object or its parents (the event bubbles up).
Found FindHandler(GameObject* start, unsigned kinds) {
    for (GameObject* o = start; o; o = o->parent())
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && (h->pointerKinds() & kinds))
                return {o, h, c.get()};
        }
    return {};
}

// The component is still on its object (which may be switched off).
bool Exists(GameObject* object, Component* component) {
    if (!object || !component || object->destroyed()) return false;
    for (auto& c : object->components())
        if (c.get() == component) return !c->destroyed();
    return false;
}

// The handler is still there and awake.
bool Alive(GameObject* object, Component* component) {
    return Exists(object, component) && component->isActiveAndEnabled();
}

PointerEvent EventOf(const Touch& t, Vec2 pressPosition, bool dragging) {
    PointerEvent e;
    e.pointerId = t.fingerId;
    e.position = t.position;
    e.delta = t.deltaPosition;
    e.pressPosition = pressPosition;
    e.dragging = dragging;
    return e;
}

}  // namespace

void UiSystem::Dispatch() {
    const auto& touches = Input::touches();
    float scroll = Input::mouseScrollDelta();
    if (touches.empty() && presses_.empty() && scroll == 0 && !Input::hasMouse()) return;
    treeFrame_ = ~std::uint64_t(0);  // widgets may have moved since the last frame
    const UiTree& tree = TreeOfThisFrame();
    UpdateHover(tree);

    // Presses whose finger vanished without an end (input reset) are cancelled.
    for (auto& p : presses_) {
        if (Input::FindTouch(p.pointer)) continue;
        Touch gone;
        gone.fingerId = p.pointer;
        gone.phase = TouchPhase::Canceled;
        gone.position = p.pressPosition;
        DispatchTouch(gone, tree);
    }
    std::vector<Touch> frameTouches = touches;  // handlers may reset input
    for (const Touch& t : frameTouches) DispatchTouch(t, tree);

    if (scroll != 0) {
        Vec2 at = Input::mousePosition();
        if (Graphic* g = tree.Hit(at)) {
            Found f = FindHandler(&g->gameObject(), PointerHandler::kScroll);
            if (f.handler) f.handler->OnScroll(scroll, at);
        }
    }
}

void UiSystem::UpdateHover(const UiTree& tree) {
    Selectable* now = nullptr;
    Found f;
    if (Input::hasMouse() && Input::touches().empty())
        if (Graphic* g = tree.Hit(Input::mousePosition())) {
            f = FindHandler(&g->gameObject(), PointerHandler::kPress | PointerHandler::kClick);
            now = dynamic_cast<Selectable*>(f.component);
        }
    if (Exists(hoverObject_, hoverComponent_) && hoverComponent_ != f.component)
        if (auto* old = dynamic_cast<Selectable*>(hoverComponent_)) old->hovered_ = false;
    hoverObject_ = now ? f.object : nullptr;
    hoverComponent_ = now ? f.component : nullptr;
    if (now) now->hovered_ = now->IsInteractable();
}

void UiSystem::DispatchTouch(const Touch& t, const UiTree& tree) {
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointer == t.fingerId; });
    if (t.phase == TouchPhase::Began) {
        if (it != presses_.end()) presses_.erase(it);  // a lost end; start afresh
        Press p;
        p.pointer = t.fingerId;
        p.pressPosition = t.position;
        if (Graphic* g = tree.Hit(t.position)) {
            Found press = FindHandler(&g->gameObject(), PointerHandler::kPress | PointerHandler::kClick);
            Found drag = FindHandler(&g->gameObject(), PointerHandler::kDrag);
            p.pressObject = press.object, p.pressComponent = press.component, p.press = press.handler;
            p.dragObject = drag.object, p.dragComponent = drag.component, p.drag = drag.handler;
        }
        presses_.push_back(p);
        Press& added = presses_.back();
        if (added.press && (added.press->pointerKinds() & PointerHandler::kPress))
            added.press->OnPointerDown(EventOf(t, t.position, false));
        return;
    }
    if (it == presses_.end()) return;
    const std::size_t index = static_cast<std::size_t>(it - presses_.begin());
    auto current = [&]() -> Press& { return presses_[index]; };  // handlers never add presses

    if (t.phase == TouchPhase::Moved) {
        Press& p = current();
        if (p.drag && !p.dragging && Alive(p.dragObject, p.dragComponent)) {
            float threshold = std::max(6.0f, height_ / 108.0f);
            // Sliders and sticks follow at once; a drag that would take the
            // touch from a button waits for a real movement.
            bool immediate = p.drag->immediateDrag() && (!p.press || p.pressComponent == p.dragComponent);
            if (immediate || glm::length(t.position - p.pressPosition) >= threshold) {
                p.dragging = true;
                // A drag taken by another handler ends the press: no click.
                if (p.press && p.pressComponent != p.dragComponent && !p.released) {
                    p.released = true;
                    if (Alive(p.pressObject, p.pressComponent) && (p.press->pointerKinds() & PointerHandler::kPress))
                        p.press->OnPointerUp(EventOf(t, p.pressPosition, true));
                }
                p.drag->OnBeginDrag(EventOf(t, p.pressPosition, true));
            }
        }
        Press& q = current();
        if (q.dragging && Alive(q.dragObject, q.dragComponent)) q.drag->OnDrag(EventOf(t, q.pressPosition, true));
        return;
    }
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return;

    Press p = current();
    presses_.erase(presses_.begin() + static_cast<std::ptrdiff_t>(index));
    if (p.dragging && Alive(p.dragObject, p.dragComponent)) p.drag->OnEndDrag(EventOf(t, p.pressPosition, true));
    if (!p.press || p.released || !Alive(p.pressObject, p.pressComponent)) return;
    if (p.press->pointerKinds() & PointerHandler::kPress) p.press->OnPointerUp(EventOf(t, p.pressPosition, p.dragging));
    if (t.phase != TouchPhase::Ended || !(p.press->pointerKinds() & PointerHandler::kClick)) return;
    if (!Alive(p.pressObject, p.pressComponent)) return;
    // A click needs the finger to come up over the control it went down on.
    Graphic* g = tree.Hit(t.position);
    Found up = g ? FindHandler(&g->gameObject(), PointerHandler::kPress | PointerHandler::kClick) : Found{};
    if (up.component == p.pressComponent) p.press->OnPointerClick(EventOf(t, p.pressPosition, p.dragging));
}

}  // namespace tt
