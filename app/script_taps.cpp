/*
 * Finds the point a script's tap should use by scanning active objects for a name and testing each
 * candidate's centre with the interface raycast.
 */
#include "app/script_taps.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace tt {

namespace {

// Walks up the parents from hit, so a label inside a button counts as the button.
bool IsWithin(const GameObject* hit, const GameObject& object) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

}  // namespace

std::optional<Vec2> FindShownObject(const std::string& name) {
    if (!Engine::HasCurrent()) return std::nullopt;
    UiSystem* ui = UiSystem::Current();
    // Once onTop is set, later objects are skipped; shown keeps the first match that failed the
    // raycast test, as the fallback.
    std::optional<Vec2> onTop, shown;
    Engine::Current().ForEachObject([&](GameObject& o) {
        if (onTop || o.name != name || !o.activeInHierarchy()) return;
        auto* rect = o.GetComponent<RectTransform>();
        if (!rect || !rect->canvas() || !rect->canvas()->enabled()) return;
        Rect r = rect->worldRect();
        if (r.width <= 0 || r.height <= 0) return;
        // Of several objects with one name, the one a player could press: on top at its middle.
        Graphic* top = ui ? ui->Raycast(r.center()) : nullptr;
        if (top && IsWithin(&top->gameObject(), o)) onTop = r.center();
        else if (!shown) shown = r.center();
    });
    return onTop ? onTop : shown;
}

}  // namespace tt
