// The dealership hall around the stand: a polished floor, a glass front with
// daylight behind it, ceiling light strips, the maker's orange band on the
// back wall and a turntable under the car. Returns the stand the car goes on.
#pragma once

#include "platform/core/scene.h"

namespace tt {

struct DealershipSet {
    GameObject* stand = nullptr;   // the turntable top: the car is instanced here
    GameObject* camera = nullptr;  // the stand camera
};

DealershipSet BuildDealershipSet(Scene& scene);

}  // namespace tt
