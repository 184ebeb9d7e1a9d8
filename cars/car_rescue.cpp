/*
 * Each Update takes the registry's active player vehicle, tests its position and, when that fails
 * the test, moves it to the pose the nearestRoad callback gives. The registry is the one set on
 * the component, else the global instance, looked up again on each call. NearestOnPath touches no
 * component state; a scene can answer nearestRoad with it.
 */
#include "cars/car_rescue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tt {

namespace {
// Let down from a hand's breadth, as a car placed at the start of a visit.
constexpr float kDropM = 0.3f;
}  // namespace

bool CarRescue::NeedsRescue(const Vec3& p) const {
    // NaN compares false with everything, so a NaN height would pass the test below as fine.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return true;
    return p.y < belowGroundM || (outside && outside(p));
}

bool CarRescue::Rescue(VehicleController& car) {
    Transform& t = car.transform();
    std::optional<RoadPose> road = nearestRoad ? nearestRoad(t.position()) : std::nullopt;
    // Nothing has changed yet, so the next Update simply tries again.
    if (!road) return false;
    const Vec3 from = t.position();
    Log::Info("car left the world at (" + std::to_string(from.x) + ", " + std::to_string(from.y) + ", " +
              std::to_string(from.z) + "); put back on the road at (" + std::to_string(road->positionM.x) + ", " +
              std::to_string(road->positionM.z) + ")");
    t.SetPosition(road->positionM + Vec3(0, kDropM, 0));
    t.SetRotation(Euler({0, road->yawDeg, 0}));
    if (Rigidbody* body = car.rigidbody()) {
        // Without this the car would keep its falling speed after the move.
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    if (reg && reg->activeCamera && reg->activeCamera->target() == &car) reg->activeCamera->ResetTarget();
    ++rescues_;
    if (onRescued) onRescued(car);
    return true;
}

void CarRescue::Update() {
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    VehicleController* car = reg ? reg->activePlayerVehicle() : nullptr;
    if (car && NeedsRescue(car->transform().position())) Rescue(*car);
}

std::optional<RoadPose> NearestOnPath(const std::vector<Vec3>& pts, const Vec3& p) {
    std::optional<RoadPose> best;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 a{pts[i].x, pts[i].z}, b{pts[i + 1].x, pts[i + 1].z}, q{p.x, p.z};
        Vec2 d = b - a;
        float len2 = glm::dot(d, d);
        // Repeated points give no direction and would divide by zero.
        if (len2 < 1e-6f) continue;
        float s = std::clamp(glm::dot(q - a, d) / len2, 0.0f, 1.0f);
        // Distance ignores height, so a sunk car still finds the road above it.
        float dist = glm::length(a + d * s - q);
        if (dist >= bestD) continue;
        bestD = dist;
        Vec3 at = glm::mix(pts[i], pts[i + 1], s);
        // d.y holds the z difference: a segment along +z gives yaw 0, one along +x gives 90.
        best = RoadPose{at, std::atan2(d.x, d.y) * kRad2Deg};
    }
    return best;
}

}  // namespace tt
