// Builds the physics of a car on an object: body, box collider, four wheel
// objects (front left, front right, rear left, rear right, as siblings) with
// WheelCollider and VehicleWheel, and the VehicleController. The object's
// origin is on the ground under the car's middle when the car is at rest.
// Car templates add their models on top; tests and benches use it bare.
#pragma once

#include "platform/core/object.h"

namespace tt {

class VehicleController;

struct CarRigDesc {
    float massKg = 1250;
    Vec3 bodySize{1.8f, 1.0f, 4.3f};  // the collision box
    float groundClearanceM = 0.28f;
    float wheelbaseM = 2.6f;
    float trackM = 1.56f;
    float wheelRadiusM = 0.34f;
    float suspensionM = 0.2f;
    float centerOfMassHeightM = 0.45f;
};

VehicleController& BuildCarRig(GameObject& root, const CarRigDesc& desc = {});

}  // namespace tt
