/*
 * Puts the rigid body on the root, hangs the shell and the wheels below it, and adds the
 * controller last, when the wheel colliders it needs exist. Lengths come from the description in
 * metres, with x to the right and z forward.
 */
#include "platform/vehicle/car_rig.h"

#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_wheel.h"

namespace tt {

VehicleController& BuildCarRig(GameObject& root, const CarRigDesc& d) {
    auto& body = root.AddComponent<Rigidbody>();
    body.massKg = d.massKg;
    body.SetCenterOfMass({0, d.centerOfMassHeightM, 0});
    GameObject& shell = root.scene().CreateObject("Body", &root);
    auto& box = shell.AddComponent<BoxCollider>();
    box.size = d.bodySize;
    // The box's lower face sits at the ground clearance: by default its centre is at 0.28 + 0.5 =
    // 0.78 m.
    box.center = {0, d.groundClearanceM + d.bodySize.y * 0.5f, 0};
    box.friction = 0.4f;

    GameObject& wheels = root.scene().CreateObject("Wheels", &root);
    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    WheelCollider* made[4];
    for (int i = 0; i < 4; ++i) {
        GameObject& w = root.scene().CreateObject(names[i], &wheels);
        // Even indices are left and the first two are front, matching names and the assignments
        // from made below. The default front left wheel lands at x -0.78, z 1.3.
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * d.trackM;
        float z = (i < 2 ? 0.5f : -0.5f) * d.wheelbaseM;
        auto& wc = w.AddComponent<WheelCollider>();
        wc.radiusM = d.wheelRadiusM;
        wc.suspensionDistanceM = d.suspensionM;
        // The mount sits where the wheel centre is at rest plus the travel left above it.
        w.transform().localPosition = {x, d.wheelRadiusM + d.suspensionM * (1 - wc.targetPosition), z};
        w.AddComponent<VehicleWheel>();
        made[i] = &wc;
    }
    auto& car = root.AddComponent<VehicleController>();
    car.frontLeft = made[0];
    car.frontRight = made[1];
    car.rearLeft = made[2];
    car.rearRight = made[3];
    return car;
}

}  // namespace tt
