#pragma once

#include "platform/core/scene.h"

namespace tt {

class Menu;
class QualityMenu;

// The settings panel (general, controls and graphics pages) wired to the
// menu's and the graphics page's handlers. Returns its root, to show and hide.
GameObject& BuildMenuSettings(Scene& scene, Menu& menu, QualityMenu& quality);

}  // namespace tt
