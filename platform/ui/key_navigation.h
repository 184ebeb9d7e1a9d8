// Keyboard and gamepad play of a canvas: the arrows (or the d-pad, or the
// left stick) move a focus ring to the nearest usable button in that
// direction, Enter / Space / gamepad A press it, Escape / gamepad B press the
// usable back button listed last (a page's own back before the screen's). Buttons that are hidden or greyed are skipped, so a
// page that opens or closes needs no extra wiring. The ring shows once a key
// is used and hides again when the screen is touched.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/graphic.h"

namespace tt {

class Button;

class FocusRing : public Graphic {
public:
    FocusRing() { raycastTarget = false; }
    Button* target = nullptr;
    float thickness = 6;  // canvas units
    void Populate(UiPainter& painter, const Rect& rect) override;
};

class KeyNavigation : public Component {
public:
    std::vector<Button*> backs;    // Escape / gamepad B presses the last usable one
    FocusRing* ring = nullptr;     // made on Awake when empty
    // When set, only buttons under this object take the focus (a page on top).
    GameObject* scope = nullptr;
    // Enter / gamepad A presses it while no button has the focus (the
    // screen's main action: the menu's play).
    Button* main = nullptr;
    // Panels with their own navigation (a settings page over the menu): while
    // one is open this navigation leaves the keys to it.
    std::vector<GameObject*> overlays;
    // A navigator over the others (a panel slid over the screen): while set,
    // every other navigator leaves the keys to it.
    static inline KeyNavigation* exclusive = nullptr;

    void Awake() override;
    void Update() override;
    void OnDestroy() override {
        if (exclusive == this) exclusive = nullptr;
    }

    // Every button that can take the focus now, in the order they were built.
    std::vector<Button*> Candidates() const;
    Button* focused() const { return focused_; }
    void Focus(Button* b);
    // Moves the focus like an arrow key: (1,0) right, (0,1) up.
    void Move(Vec2 direction);

private:
    bool Usable(Button* b) const;
    Button* focused_ = nullptr;
    bool stickHeld_ = false;
};

}  // namespace tt
