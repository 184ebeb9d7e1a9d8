/*
 * Collects the root canvases, sorts them by sortOrder and visits each tree depth first, parents
 * before children. Every visit works out tint, pointer blocking and scale for one object, paints
 * its graphics if there is a painter, and appends their rectangles to hits_. That list is
 * therefore in painting order, and Hit reads it backwards to find the topmost graphic. The painter
 * lives only during Walk, while hits_ stays valid for pointer tests until the next Walk, provided
 * the graphics it points to still exist.
 */
#include "platform/ui/ui_tree.h"

#include <algorithm>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace tt {

namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // A fully clipped area keeps a tiny size so that "no clip" (width 0) is not confused with it.
    return {x0, y0, std::max(x1 - x0, 1e-3f), std::max(y1 - y0, 1e-3f)};
}

// A canvas below another one is reached through its parents in Visit; starting a walk from it as
// well would paint and record it twice.
bool IsRootCanvas(const Canvas& c) {
    const GameObject* p = c.gameObject().parent();
    return !(p && p->GetComponentInParent<Canvas>());
}

// Scales about the centre: a width of 100 at x 0 with k 0.9 becomes 90 at x 5. unitScale shrinks
// along with it.
UiFrame Scaled(const UiFrame& f, float k) {
    UiFrame out = f;
    Vec2 c = f.world.center();
    out.world = {c.x - f.world.width * k * 0.5f, c.y - f.world.height * k * 0.5f, f.world.width * k,
                 f.world.height * k};
    out.unitScale = f.unitScale * k;
    return out;
}

}  // namespace

void UiTree::Walk(Engine& engine, UiDrawList* list, float screenHeight) {
    hits_.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : Canvas::enabledCanvases())
        if (!c->destroyed() && IsRootCanvas(*c)) canvases.push_back(c);
    // Stable, so canvases with equal sortOrder keep their order in the enabled list.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    // Without a list painter_ stays null, and the walk only lays out and collects hits.
    UiDrawList scratch;
    UiPainter painter(list ? *list : scratch, screenHeight);
    painter_ = list ? &painter : nullptr;
    for (Canvas* c : canvases) Visit(c->gameObject(), CanvasFrame(*c), Context{});
    // The painter is a local of this call, so the pointer must not outlive it.
    painter_ = nullptr;
}

void UiTree::Visit(GameObject& o, const UiFrame& frameIn, Context ctx) {
    UiFrame frame = frameIn;
    // Groups come first because everything below uses their result. Alphas multiply (0.5 inside
    // 0.5 gives 0.25), and a group cannot turn blocking back on once a parent has turned it off.
    for (auto& comp : o.components()) {
        Component* c = comp.get();
        if (!c->enabled()) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            ctx.tint.a *= Clamp01(g->alpha);
            ctx.blocks = ctx.blocks && g->blocksRaycasts;
        }
    }
    if (ctx.tint.a <= 0.001f && !ctx.blocks) return;  // invisible and untouchable

    // Controls: greyed when not interactable (the whole subtree), darker and
    // a little smaller while pressed (their own graphics).
    Color own = ctx.tint;
    // The first enabled Selectable decides. The disabled colour goes into ctx and so reaches the
    // children; the pressed colour stays in own, but the scaled frame is passed down.
    for (auto& comp : o.components()) {
        auto* sel = dynamic_cast<Selectable*>(comp.get());
        if (!sel || !comp->enabled()) continue;
        if (!sel->IsInteractable()) {
            ctx.tint = Mul(ctx.tint, sel->colors.disabled);
            own = ctx.tint;
        } else if (sel->isPressed()) {
            own = Mul(ctx.tint, sel->colors.pressed);
            frame = Scaled(frame, sel->pressedScale);
        } else if (sel->isHovered()) {
            frame = Scaled(frame, sel->hoverScale);
        }
        break;
    }

    for (auto& comp : o.components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (!g || !g->enabled()) continue;
        if (painter_) {
            painter_->tint = own;
            painter_->unitScale = frame.unitScale.x;
            painter_->SetClip(ctx.clip);
            g->Populate(*painter_, frame.world);
        }
        if (g->raycastTarget && ctx.blocks) hits_.push_back({g, frame.world, ctx.clip});
    }
    // Masks are applied after the object's own graphics, so they clip only its children.
    for (auto& comp : o.components())
        if (auto* m = dynamic_cast<RectMask*>(comp.get()); m && m->enabled())
            ctx.clip = ctx.clip.width > 0 ? Intersect(ctx.clip, frame.world) : frame.world;
    VisitChildren(o, frame, ctx);
}

void UiTree::VisitChildren(GameObject& o, const UiFrame& frame, const Context& ctx) {
    // Arranging must come before ChildFrame reads the children's rects.
    for (auto& comp : o.components())
        if (auto* lg = dynamic_cast<LayoutGroup*>(comp.get()); lg && lg->enabled()) lg->Arrange();
    // A copy, so the loop stays valid if the list of children changes during the visits.
    std::vector<GameObject*> kids = o.children();
    for (GameObject* ch : kids) {
        if (!ch->activeSelf() || ch->destroyed()) continue;
        Visit(*ch, ChildFrame(frame, ch->GetComponent<RectTransform>()), ctx);
    }
}

// A graphic whose own HitTest refuses the point lets the search go on to what lies beneath it.
Graphic* UiTree::Hit(Vec2 p) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (it->clip.width > 0 && !it->clip.Contains(p)) continue;
        if (it->graphic->HitTest(p, it->rect)) return it->graphic;
    }
    return nullptr;
}

}  // namespace tt
