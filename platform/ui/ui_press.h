// Inside the interface: what the system remembers of a finger that is down.
#pragma once

#include "platform/ui/ui_event.h"
#include "platform/ui/ui_system.h"

namespace tt {

struct UiSystem::Press {
    int pointer = -1;
    GameObject* pressObject = nullptr;
    Component* pressComponent = nullptr;
    PointerHandler* press = nullptr;
    GameObject* dragObject = nullptr;
    Component* dragComponent = nullptr;
    PointerHandler* drag = nullptr;
    bool dragging = false;
    bool released = false;  // OnPointerUp sent (a drag elsewhere took over)
    Vec2 pressPosition{0, 0};
};

}  // namespace tt
