#pragma once

#include "platform/core/scene.h"

namespace tt {

// The turntable the menu's car stands on: its top is at kStandHeightM.
inline constexpr float kStandRadiusM = 3.1f, kStandHeightM = 1.0f;

// The camera, lights and stand of the main menu; the car stands on its top.
void BuildMenuStand(Scene& scene);

}  // namespace tt
