// The test track's car: the physics rig with a body, cabin, lights and
// wheels made from primitive meshes.
#pragma once

#include "platform/core/scene.h"

namespace tt {

class VehicleController;

VehicleController& BuildTestCar(Scene& scene, const Vec3& position, float yawDeg);

}  // namespace tt
