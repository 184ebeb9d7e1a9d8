// The pause menu of a driving scene: the pause button (or Escape, or the
// gamepad's Start) shows the panel, which stops the game and lowers the sound;
// the panel offers to continue, to go back to the main menu and, in the city,
// the tow truck (only while a current car is stored and being driven).
// Up/down or the d-pad move between its buttons, Enter or A presses the
// chosen one. Every driving scene builds one; the city hands in its full map
// and its tow, so a race needs nothing of the city for its pause.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tt {

class Button;
class Text;

// A full-screen map laid over the driving: Escape closes it before it pauses.
struct PauseMap {
    std::function<bool()> open;             // the map is showing
    std::function<void()> close;
    std::function<std::uint64_t()> toggledFrame;  // the frame it last opened or closed
};

class Pause : public Component {
public:
    // Authored.
    GameObject* CanvasPause = nullptr;
    Text* Continue = nullptr;
    Text* Menu = nullptr;
    Button* towTruckBtn = nullptr;
    // The panel's buttons in keyboard order (the first is chosen on opening).
    std::vector<Button*> buttons;
    PauseMap map;  // empty: the scene has no full map
    // The tow offer (with PauseDesc::towTruck): whether a tow can happen now, and the tow.
    std::function<bool()> towAvailable;
    std::function<void()> tow;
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
    bool mapOpen() const { return map.open && map.open(); }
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
