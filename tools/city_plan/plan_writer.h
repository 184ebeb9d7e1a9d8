// The plan as the JSON text the game reads (content/city/plan.json).
#pragma once

#include <string>

#include "world/city/plan.h"

namespace tt::cityplan {

std::string WritePlanJson(const city::CityPlan& plan);

}  // namespace tt::cityplan
