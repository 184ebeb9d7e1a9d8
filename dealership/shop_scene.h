// The scene "Garage": the dealership.
#pragma once

#include "platform/core/scene.h"

namespace tt {

void BuildShopScene(Scene& scene);
void RegisterShopScene();

}  // namespace tt
