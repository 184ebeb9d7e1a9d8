// The pause menu of a driving scene: the pause button (or Escape, or the
// gamepad's Start) shows the panel, which stops the game and lowers the sound;
// the panel offers to continue, to go back to the main menu and, in the city,
// the tow truck (only while a current car is stored and being driven).
// Up/down or the d-pad move between its buttons, Enter or A presses the
// chosen one.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tt {

class Button;
class MiniMap;
class Text;

class Pause : public Component {
public:
    // Authored.
    GameObject* CanvasPause = nullptr;
    Text* Continue = nullptr;
    Text* Menu = nullptr;
    Button* towTruckBtn = nullptr;
    // The panel's buttons in keyboard order (the first is chosen on opening).
    std::vector<Button*> buttons;
    MiniMap* miniMap = nullptr;  // Escape closes an open full map first
    GameObject* pauseButton = nullptr;  // hidden while the full map is open
    // Screens that handle Escape themselves (a race's menu or prize): while
    // one shows, the pause stays shut and its button hidden.
    std::vector<GameObject*> blockers;

    void Pausar();
    void ToMenu();
    bool paused() const;
    int chosen() const { return chosen_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Choose(int index);
    bool blocked() const;
    int chosen_ = 0;
};

// The pause panel and its button on a canvas of their own; towTruck adds the
// tow-truck offer (a callback, as the tow belongs to the city controller).
struct PauseDesc {
    bool towTruck = false;
    int sortOrder = 40;
};
Pause& BuildPause(Scene& scene, const PauseDesc& desc = {});

}  // namespace tt
