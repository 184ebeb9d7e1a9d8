// Whether a point of the city is ground a car may stand on: inside the plan's
// bounds, not below the ground and not inside a building.
// A saved car place from an older plan can fail this; the car then starts at
// the spawn point instead of inside a wall.
#pragma once

#include "platform/core/math.h"
#include "world/city/plan.h"

namespace tt::player {

// Below this height a stored place is under the streets.
inline constexpr float kBelowGroundM = -1.0f;

bool IsDrivableGround(const city::CityPlan& plan, const Vec3& point);
// Lot uses that are buildings (the others are open ground).
bool IsBuildingUse(const std::string& use);

}  // namespace tt::player
