// The panels of the city's services: the fuel panel every station shares and
// the house sale panel, each on a canvas that keyboard and gamepad can play.
#pragma once

#include "platform/core/scene.h"

namespace tt {

class Button;
class FuelStation;
class HousesManager;

// Builds the notice and the fuel panel into the widget fields of `fields`
// (copy them into every station); returns the video offer's button. Each
// button acts on the station that holds a car.
Button& BuildFuelPanel(Scene& scene, FuelStation& fields);
void BuildSalePanel(Scene& scene, HousesManager& manager);

}  // namespace tt
