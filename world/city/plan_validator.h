// Proves a city plan sound before anything is built on it: the lane graph is
// closed (every lane goes on and is reached), lanes are long enough for two
// cars, no junction bends sharper than 30°, and every marked place stands on
// road or land, clear of buildings. Each fault names its entry.
#pragma once

#include <string>
#include <vector>

#include "world/city/plan.h"

namespace tt::city {

struct PlanRules {
    float carLengthM = 4.5f;
    float sharpestJunctionDeg = 30.0f;
    float laneGapM = 0.5f;  // a successor starts this close to its predecessor's end
};

// Empty when the plan is sound.
std::vector<std::string> ValidatePlan(const CityPlan& plan, const PlanRules& rules = {});

}  // namespace tt::city
