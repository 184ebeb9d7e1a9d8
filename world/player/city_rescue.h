// The city's edge rule: a car that sinks below the streets (into the harbour,
// through a gap) or leaves the plan's bounds is put back on the nearest
// street lane, upright and facing along it, and the player is told so.
#pragma once

#include <optional>

#include "cars/car_rescue.h"
#include "platform/core/scene.h"
#include "world/city/plan.h"

namespace tt {

class VehicleRegistry;

// The city's ground is flat at street level; the harbour floor lies 4 m down,
// so a car half that far below the street is in the water.
inline constexpr float kCityBelowGroundM = -2.0f;

// The nearest point on a street lane (not a turn inside a junction).
std::optional<RoadPose> NearestStreetLane(const city::CityPlan& plan, const Vec3& positionM);
bool OutsidePlan(const city::CityPlan& plan, const Vec3& positionM);

// The rescue and its notice (hidden until a rescue). The plan must outlive the scene.
CarRescue& BuildCityRescue(Scene& scene, const city::CityPlan& plan, VehicleRegistry& registry);

}  // namespace tt
