// What the city shows while driving, besides the driving controls: the speed,
// gear and rpm cluster with its lamps, and the empty-tank offer of a tow (paid
// or by video) and of a video that fills the tank.
#pragma once

#include "platform/core/scene.h"

namespace tt {

class GameController;
class VehicleRegistry;

void BuildDrivingScreens(Scene& scene, GameController& controller, VehicleRegistry& registry);

}  // namespace tt
