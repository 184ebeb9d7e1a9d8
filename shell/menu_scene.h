// The "Menu" scene: the current car on a lit stand, the balance, play and
// shop, the settings panel (general, controls, graphics), the flag, the two
// links and quit.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/scene.h"

namespace tt {

// `carTemplates` gives the stand's display models, index = car ID.
void RegisterMenuScene(std::function<std::vector<TemplateRef>()> carTemplates);

}  // namespace tt
