/*
 * Keeps one music canvas alive across scenes through a shared static pointer, and follows its
 * animator's end events to know whether the panel is open.
 */
#include "shell/anim_panel.h"

#include "platform/core/object.h"
#include "platform/ui/animated_panel.h"

namespace tt {

GameObject* AnimPanel::CanvasMusic = nullptr;

GameObject* AnimPanel::canvas() const {
    GameObject* parent = gameObject().parent();
    return parent ? parent : &gameObject();
}

void AnimPanel::Start() {
    Controll = gameObject().GetComponent<BoolAnimator>();
    GameObject* mine = canvas();
    if (CanvasMusic && CanvasMusic != mine && !CanvasMusic->destroyed()) {
        // A second canvas leaves before it registers any listeners or touches the shared pointer.
        Destroy(mine);
        return;
    }
    CanvasMusic = mine;
    DontDestroyOnLoad(mine);
    if (Controll) {
        openedId_ = Controll->onOpened.AddListener([this] { Opened(); });
        closedId_ = Controll->onClosed.AddListener([this] { Closed(); });
    }
}

void AnimPanel::OnDestroy() {
    // Only the surviving canvas clears the pointer; a removed duplicate must leave it alone.
    if (CanvasMusic == canvas()) CanvasMusic = nullptr;
    if (Controll && !Controll->destroyed()) {
        Controll->onOpened.RemoveListener(openedId_);
        Controll->onClosed.RemoveListener(closedId_);
    }
}

void AnimPanel::Funcao() {
    // The flag changes only when a run ends, so a press during opening asks for open again.
    if (Controll) Controll->SetBool("Open", !open);
}

}  // namespace tt
