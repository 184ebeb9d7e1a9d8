/*
 * Links a car's colliders back to the car and tests whether a spot is taken. AddCarDetector gives
 * the car a child trigger holding a direct pointer to its CarController, and CarOf reads that
 * pointer before trying the collider's body.
 */
#include "world/player/collider_detect.h"

#include "cars/car_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace tt {

CarController* ColliderDetect::CarOf(const Collider& collider) {
    if (auto* detect = collider.gameObject().GetComponent<ColliderDetect>(); detect && detect->carController)
        return detect->carController;
    if (Rigidbody* body = collider.attachedRigidbody()) return body->gameObject().GetComponent<CarController>();
    return nullptr;
}

bool ColliderBlock::Blocked() const {
    // The box stays aligned with the world axes, however the object itself is turned.
    return Physics::CheckBox(transform().position(), Vec3(kHalfSizeM), Quat(1, 0, 0, 0), layer);
}

ColliderDetect& AddCarDetector(GameObject& car) {
    GameObject& o = car.scene().CreateObject("ColliderDetect", &car);
    o.layer = car.layer;
    auto& box = o.AddComponent<BoxCollider>();
    box.isTrigger = true;
    // Around the body, a little larger, so a zone sees the car as it arrives.
    if (auto* body = car.GetComponent<BoxCollider>()) {
        // The 0.4 m is added to the whole size, so the trigger stands out 0.2 m on each side.
        box.size = body->size + Vec3(0.4f);
        box.center = body->center;
    } else {
        box.size = {2.2f, 1.6f, 4.6f};
        box.center = {0, 0.8f, 0};
    }
    auto& detect = o.AddComponent<ColliderDetect>();
    detect.carController = car.GetComponent<CarController>();
    return detect;
}

}  // namespace tt
