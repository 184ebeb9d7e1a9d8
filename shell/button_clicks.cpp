#include "shell/button_clicks.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "shell/sound_manager.h"

namespace tt {

void AddButtonClick(Button& button) {
    // Looked up at the press: the manager may be built after the buttons.
    button.onClick.AddListener([] {
        if (auto* sounds = Engine::Current().FindObjectOfType<SoundManager>()) sounds->PlaySoundEffect("Click");
    });
}

void AddButtonClicks(GameObject& root) {
    for (Button* b : root.GetComponentsInChildren<Button>(true)) AddButtonClick(*b);
}

}  // namespace tt
