/*
 * Manages a pool of traffic vehicles and answers where the traffic's centre of interest is and
 * whether a point may be on screen. Waiting vehicles are children of parentVehicles and are
 * switched off when put back. GetVehicle only picks one at random and leaves it in the pool, so
 * moving it out is up to the caller.
 */
#include "traffic/ai_controller.h"

#include "traffic/ai_instantiate.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_registry.h"
#include "world/player/canvas_player.h"

namespace tt {

AIController* AIController::instance = nullptr;

void AIController::Awake() { instance = this; }

void AIController::OnDestroy() {
    // A newer controller may have taken over in its Awake, and its entry must survive this one's
    // end.
    if (instance == this) instance = nullptr;
}

void AIController::Start() {
    if (!target)
        if (auto* registry = engine().FindObjectOfType<VehicleRegistry>())
            if (GameObject* car = registry->activeVehicleObject()) target = car;
    if (fillOnStart) FillStreets();
}

void AIController::FillStreets() {
    std::vector<AIInstantiate*> spawns = engine().FindObjectsOfType<AIInstantiate>();
    // In a random order, so the pool's kinds spread over the whole city.
    for (std::size_t i = spawns.size(); i > 1; --i) std::swap(spawns[i - 1], spawns[Random::Range(0, static_cast<int>(i))]);
    for (AIInstantiate* spawn : spawns)
        if (spawn->controller == this) spawn->TryPlace(false);
}

bool AIController::canInstantiate() const {
    return parentCurrentVehicles &&
           static_cast<int>(parentCurrentVehicles->children().size()) <= maxVehicles;
}

GameObject* AIController::GetVehicle() const {
    if (!parentVehicles || parentVehicles->children().empty()) return nullptr;
    const auto& pool = parentVehicles->children();
    return pool[Random::Range(0, static_cast<int>(pool.size()))];
}

void AIController::PutVehicle(GameObject& vehicle) {
    vehicle.SetParent(parentVehicles, true);
    vehicle.SetActive(false);
}

GameObject* AIController::followed() const {
    // The focus of the on-foot controls goes before target; with neither, targetPosition falls
    // back to the controller's own position.
    if (VehicleRegistry* registry = VehicleRegistry::instance)
        if (auto* onFoot = registry->OnFootControls<CanvasPlayer>())
            if (GameObject* focus = onFoot->focus()) return focus;
    return target;
}

Vec3 AIController::targetPosition() const {
    GameObject* o = followed();
    return o ? o->transform().position() : transform().position();
}

bool AIController::InPlayerView(const Vec3& point, float radiusM, float withinM) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    Vec3 local = camera->transform().InverseTransformPoint(point);
    if (local.z < -radiusM || local.z > withinM + radiusM) return false;
    // A generous cone: the sphere counts as seen when it touches the view.
    Vec3 vp = camera->WorldToViewportPoint(point);
    // The floor of 0.5 keeps the division valid for points beside or behind the camera.
    float depth = local.z > 0.5f ? local.z : 0.5f;
    // A 2 m sphere 10 m away gets a slack of 0.25, so x and y may run from -0.25 to 1.25.
    float slack = radiusM / depth + 0.05f;
    return vp.x > -slack && vp.x < 1 + slack && vp.y > -slack && vp.y < 1 + slack;
}

}  // namespace tt
