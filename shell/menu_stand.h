#pragma once

#include "platform/core/scene.h"

namespace tt {

// The camera, lights and stand of the main menu; the car stands at (0, 1, 0).
void BuildMenuStand(Scene& scene);

}  // namespace tt
