/*
 * Runs one spawn point as a timer loop: Start launches Spawning, which after a random delay calls
 * TryPlace on every tick. The trigger callbacks count what stands in the volume, and TryPlace goes
 * through the cheap refusals before it takes a vehicle from the controller's pool.
 */
#include "traffic/ai_instantiate.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "traffic/ai_controller.h"
#include "traffic/ai_vehicle.h"

namespace tt {

void AIInstantiate::Start() {
    if (!controller) controller = AIController::instance;
    StartRoutine(Spawning());
}

void AIInstantiate::OnTriggerEnter(Collider&) { ++currentColliders; }

void AIInstantiate::OnTriggerExit(Collider&) {
    // Stops at zero: an exit without a counted entry would leave a negative count, and the test
    // for exactly 0 would then refuse placements.
    if (currentColliders > 0) --currentColliders;
}

Routine AIInstantiate::Spawning() {
    // Spawn points start at spread offsets so their attempts never line up.
    co_await Wait(static_cast<float>(Random::Range(0, 7)));
    while (true) {
        co_await Wait(static_cast<float>(controller ? controller->timeToIntantiate : 3));
        TryPlace();
    }
}

bool AIInstantiate::TryPlace(bool outOfSightOnly) {
    if (!controller || currentColliders != 0 || !controller->canInstantiate()) return false;
    Vec3 here = transform().position();
    float d = glm::length(controller->targetPosition() - here);
    if (!(d > controller->minDistanceToInstantiate && d < controller->distanceToDestroy + 20)) return false;
    if (outOfSightOnly && AIController::InPlayerView(here, viewRadiusM)) return false;
    GameObject* vehicle = controller->GetVehicle();
    if (!vehicle) return false;
    vehicle->transform().SetPosition(here);
    vehicle->transform().SetRotation(transform().rotation());
    vehicle->SetParent(controller->parentCurrentVehicles, true);
    if (auto* ai = vehicle->GetComponent<AIVehicle>()) {
        ai->distanceToDestroy = controller->distanceToDestroy;
        ai->LookAt = nextWaypoint;
        ai->Repair();
    }
    // Activated last, so that OnEnable finds the vehicle placed, parented and repaired.
    vehicle->SetActive(true);
    ++controller->placedTotal;
    return true;
}

}  // namespace tt
