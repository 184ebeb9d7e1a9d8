// The objects every driving scene stands on: the vehicle registry, the chase
// camera's rig with the main camera under it, and the listener on that
// camera, so that what the player hears follows what the player sees.
#pragma once

#include <cstdint>

namespace tt {

class Camera;
class Scene;
class VehicleCamera;
class VehicleRegistry;

struct DrivingRigDesc {
    float fieldOfViewDeg = 55;
    float farClipM = 1500;         // a race's long straights see further than the city
    std::uint32_t cullingMask = ~0u;  // layers the main camera draws
};

struct DrivingRig {
    VehicleRegistry* registry = nullptr;
    VehicleCamera* chase = nullptr;
    Camera* camera = nullptr;
};

DrivingRig BuildDrivingRig(Scene& scene, const DrivingRigDesc& desc = {});

}  // namespace tt
