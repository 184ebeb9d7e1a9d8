// The "Menu" scene: the current car on a lit stand, the balance, play and
// shop, the settings panel (general, controls, graphics), the flag, the two
// links and quit.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/scene.h"

namespace tt {

// What the menu needs of the cars: the stand's display models (index = car
// ID), and what a scene showing cars adds so they wear their stored paint.
struct MenuCars {
    std::function<std::vector<TemplateRef>()> templates;
    std::function<void(Scene&)> prepareScene;
};
void RegisterMenuScene(MenuCars cars);

}  // namespace tt
