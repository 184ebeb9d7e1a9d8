/*
 * Moves a focus between buttons by keys and gamepad, and draws a ring round the one that holds it.
 * Each frame Update first checks whether another navigator has the keys, then handles direction or
 * Tab, then the press, then back, and finally replaces a focus that was lost on the way. Usable
 * decides which buttons may hold the focus, and Candidates gathers them for Move and for the
 * fallbacks. Focus is where the focused button and the ring's target change together, so they stay
 * in step.
 */
#include "platform/ui/key_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/pictures.h"
#include "platform/ui/theme.h"

namespace tt {

// Takes its place from the target's rectangle and ignores its own `rect`, so the ring follows a
// button that moves without any layout of its own.
void FocusRing::Populate(UiPainter& painter, const Rect& rect) {
    if (!target || target->destroyed() || !target->gameObject().activeInHierarchy()) return;
    auto* rt = target->gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->worldRect();
    float t = thickness * painter.unitScale, g = 4 * painter.unitScale;
    // Grows the rectangle by gap and thickness on each side: at one pixel per unit, a 100 x 50
    // button with thickness 6 gets a 120 x 70 frame.
    r = {r.x - g - t, r.y - g - t, r.width + 2 * (g + t), r.height + 2 * (g + t)};
    if (target->round) {
        float d = std::max(r.width, r.height);
        Rect square{r.center().x - d * 0.5f, r.center().y - d * 0.5f, d, d};
        // The picture's thickness is a fraction of its diameter: 6 pixels on a side of 120 ask for
        // 0.05. The clamp keeps the band visible on big buttons and stops it swallowing small
        // ones.
        painter.Quad(square, color, ui::Ring(256, std::clamp(t / d, 0.03f, 0.12f)).get());
        return;
    }
    painter.Quad({r.x, r.y, r.width, t}, color);
    painter.Quad({r.x, r.y + r.height - t, r.width, t}, color);
    // The upright bars leave out the corners, which the two level bars already cover, so a
    // translucent colour is not laid on twice there.
    painter.Quad({r.x, r.y + t, t, r.height - 2 * t}, color);
    painter.Quad({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, color);
}

void KeyNavigation::Awake() {
    if (ring) return;
    GameObject& o = engine().CreateObject("FocusRing", &gameObject());
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetFill();
    ring = &o.AddComponent<FocusRing>();
    ring->color = ui::theme().warning;
    o.SetActive(false);
}

bool KeyNavigation::Usable(Button* b) const {
    if (!b || b->destroyed() || !b->gameObject().activeInHierarchy() || !b->IsInteractable()) return false;
    if (!scope) return true;
    // Starts at the button's own object, so a scope set to the button itself also counts.
    for (const GameObject* o = &b->gameObject(); o; o = o->parent())
        if (o == scope) return true;
    return false;
}

std::vector<Button*> KeyNavigation::Candidates() const {
    std::vector<Button*> out;
    for (Button* b : gameObject().GetComponentsInChildren<Button>())
        if (Usable(b)) out.push_back(b);
    return out;
}

void KeyNavigation::Focus(Button* b) {
    focused_ = b;
    if (ring) {
        ring->target = b;
        ring->gameObject().SetActive(b != nullptr);
    }
}

namespace {
Vec2 Centre(Button* b) {
    auto* rt = b->gameObject().GetComponent<RectTransform>();
    if (!rt) return {0, 0};
    Rect r = rt->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}
}  // namespace

// With no usable button the focus is cleared, and with no usable focus the first candidate takes
// it, whatever the direction.
void KeyNavigation::Move(Vec2 dir) {
    std::vector<Button*> all = Candidates();
    if (all.empty()) return Focus(nullptr);
    if (!Usable(focused_)) return Focus(all.front());
    Vec2 from = Centre(focused_);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : all) {
        if (b == focused_) continue;
        Vec2 d = Centre(b) - from;
        float along = glm::dot(d, dir);
        // Drops buttons behind, level with or within one pixel ahead of the focused one.
        if (along <= 1) continue;
        // Straight ahead wins over far to the side.
        float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Sideways distance costs 2.5 times as much: going right, a button 200 straight ahead
        // scores 200 and beats one 100 ahead and 60 aside, which scores 250.
        float score = along + across * 2.5f;
        if (score < bestScore) bestScore = score, best = b;
    }
    if (best) Focus(best);
}

void KeyNavigation::Update() {
    for (GameObject* o : overlays)
        if (o && o->activeInHierarchy()) return;
    if (exclusive && exclusive != this) return;
    // Hides the ring but keeps focused_, so the next arrow key can bring it back on the same
    // button.
    if (Input::touchCount() > 0 && ring && !Input::GetKey(Key::Enter)) ring->gameObject().SetActive(false);
    auto down = [](Key k, GamepadButton g) { return Input::GetKeyDown(k) || Input::GetButtonDown(g); };
    Vec2 dir{0, 0};
    if (down(Key::Left, GamepadButton::DpadLeft)) dir = {-1, 0};
    if (down(Key::Right, GamepadButton::DpadRight)) dir = {1, 0};
    if (down(Key::Up, GamepadButton::DpadUp)) dir = {0, 1};
    if (down(Key::Down, GamepadButton::DpadDown)) dir = {0, -1};
    Vec2 stick{Input::GetAxis(GamepadAxis::LeftX), Input::GetAxis(GamepadAxis::LeftY)};
    bool held = glm::length(stick) > 0.6f;
    // The stick gives one step per push past 0.6 and must fall back before it gives another. The
    // longer axis wins, and a tie goes to vertical.
    if (held && !stickHeld_) dir = std::abs(stick.x) > std::abs(stick.y) ? Vec2(stick.x > 0 ? 1 : -1, 0) : Vec2(0, stick.y > 0 ? 1 : -1);
    stickHeld_ = held;
    if (Input::GetKeyDown(Key::Tab)) {
        std::vector<Button*> all = Candidates();
        if (!all.empty()) {
            size_t i = 0;
            while (i < all.size() && all[i] != focused_) ++i;
            // Wraps from the last button to the first. An unknown focus leaves i at size(), which
            // also leads to the first; the empty check above keeps size() - 1 from wrapping round.
            Focus(all[i >= all.size() - 1 ? 0 : i + 1]);
        }
    } else if (dir != Vec2(0, 0)) {
        // When a touch has hidden the ring, the first arrow press shows it where it was instead of
        // moving it.
        if (ring && !ring->gameObject().activeSelf() && Usable(focused_)) Focus(focused_);
        else Move(dir);
    }
    if (down(Key::Enter, GamepadButton::A) || Input::GetKeyDown(Key::Space)) {
        if (Usable(focused_))
            focused_->Press();
        else if (Usable(main))
            main->Press();
        // The press may have hidden the button (a page closed): find the next.
        if (!Usable(focused_)) {
            std::vector<Button*> all = Candidates();
            Focus(all.empty() ? nullptr : all.front());
        }
    }
    if (down(Key::Escape, GamepadButton::B))
        for (auto it = backs.rbegin(); it != backs.rend(); ++it)
            if (*it && !(*it)->destroyed() && (*it)->gameObject().activeInHierarchy() && (*it)->IsInteractable()) {
                (*it)->Press();
                break;
            }
    // Covers a focused button that went away without a press here. While the ring is hidden
    // nothing is moved, so it does not pop up for someone playing by touch.
    if (focused_ && !Usable(focused_) && ring && ring->gameObject().activeSelf()) {
        std::vector<Button*> all = Candidates();
        Focus(all.empty() ? nullptr : all.front());
    }
}

}  // namespace tt
