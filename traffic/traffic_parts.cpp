#include "traffic/traffic_parts.h"

#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "traffic/ai_controller.h"
#include "traffic/ai_vehicle.h"

namespace tt {
namespace {

// A car's collider may sit on a child of the tagged root.
GameObject& Owner(Collider& c) {
    for (GameObject* o = &c.gameObject(); o; o = o->parent())
        if (o->tag == "AI" || o->tag == "Player") return *o;
    return c.gameObject();
}

}  // namespace

void AIWaypoint::OnTriggerEnter(Collider& other) {
    GameObject& o = Owner(other);
    if (o.tag != "AI" || nextWaypoint.empty()) return;
    AIVehicle* vehicle = o.GetComponent<AIVehicle>();
    if (!vehicle) vehicle = o.GetComponentInParent<AIVehicle>();
    // Vehicles heading for another waypoint pass through unaffected; a waypoint without successors
    // leaves the vehicle's target as it was.
    if (!vehicle || vehicle->LookAt != &gameObject()) return;
    vehicle->LookAt = nextWaypoint[Random::Range(0, static_cast<int>(nextWaypoint.size()))];
}

void AIOtimization::OnTriggerEnter(Collider& other) {
    GameObject& o = Owner(other);
    if (o.tag == "Player") ++inside_[&o];
}

void AIOtimization::OnTriggerExit(Collider& other) {
    auto it = inside_.find(&Owner(other));
    if (it != inside_.end() && --it->second <= 0) inside_.erase(it);
}

bool AIOtimization::playerInside() const {
    // Without a traffic controller to say whom it follows, any of the player's bodies counts.
    GameObject* followed = AIController::instance ? AIController::instance->followed() : nullptr;
    return followed ? inside_.contains(followed) : !inside_.empty();
}

void AIOtimization::LateUpdate() {
    bool on = playerInside();
    if (on == on_) return;
    on_ = on;
    for (GameObject* o : objects)
        if (o) o->SetActive(on);
}

// Bodies leaving while the volume is off are not heard; they enter anew when it is back.
void AIOtimization::OnDisable() { inside_.clear(); }

void SpawnExtra::OnEnable() {
    const auto& children = gameObject().children();
    if (children.empty()) return;
    // Hides just the child shown last, so the children must start inactive, which
    // MakeTrafficVehicle sees to. The range check covers a child list that has shrunk.
    if (lastIndex >= 0 && lastIndex < static_cast<int>(children.size())) children[lastIndex]->SetActive(false);
    lastIndex = Random::Range(0, static_cast<int>(children.size()));
    children[lastIndex]->SetActive(true);
}

void RandomMat::OnEnable() {
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) return;
    float r = Random::Range(0.0f, 1.0f), g = Random::Range(0.0f, 1.0f), b = Random::Range(0.0f, 1.0f);
    renderer->SetInstanceColor(IndexPrincipal, Color(r, g, b, 1));
}

}  // namespace tt
