// The workshop's scene: the car on its lift, the hub's menu and
// its pages.
#pragma once

#include "platform/core/scene.h"

namespace tt {

void BuildTuningScene(Scene& scene);
void RegisterTuningScene();

}  // namespace tt
