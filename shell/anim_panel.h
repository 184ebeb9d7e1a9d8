// The slide-in panel of the music player. Its parent object, the music canvas,
// is kept across scene changes so the music keeps playing; a canvas brought by
// a later scene removes itself and the first one stays.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/ui_event.h"

namespace tt {

class GameObject;
class BoolAnimator;

class AnimPanel : public Component {
public:
    static GameObject* CanvasMusic;  // the music canvas that survives scene changes

    BoolAnimator* Controll = nullptr;  // the panel's animation ("Open")
    bool open = false;                 // as the animation last reported

    void Start() override;
    void OnDestroy() override;

    // The handle button: opens a closed panel, closes an open one.
    void Funcao();
    // End events of the opening and closing runs.
    void Opened() { open = true; }
    void Closed() { open = false; }

private:
    GameObject* canvas() const;
    UiEvent<>::Id openedId_ = 0, closedId_ = 0;
};

}  // namespace tt
