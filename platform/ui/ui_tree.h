// Inside the interface: one walk over the active canvases in drawing order,
// laying out, optionally painting, and collecting what pointers can hit.
#pragma once

#include <vector>

#include "platform/core/engine.h"
#include "platform/render/draw_list.h"
#include "platform/ui/layout_frame.h"

namespace tt {

class Graphic;
class UiPainter;

struct UiHit {
    Graphic* graphic;
    Rect rect;
    Rect clip;  // width 0: none
};

class UiTree {
public:
    // Paints into list when it is given.
    void Walk(Engine& engine, UiDrawList* list, float screenHeight);
    // The topmost hit at a screen point.
    Graphic* Hit(Vec2 screen) const;
    const std::vector<UiHit>& hits() const { return hits_; }

private:
    struct Context {
        Color tint{1, 1, 1, 1};
        bool blocks = true;
        Rect clip{};
    };
    void Visit(GameObject& o, const UiFrame& frame, Context ctx);
    void VisitChildren(GameObject& o, const UiFrame& frame, const Context& ctx);
    std::vector<UiHit> hits_;
    UiPainter* painter_ = nullptr;
};

}  // namespace tt
