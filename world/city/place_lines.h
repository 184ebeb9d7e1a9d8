// The plan's marked places as JSON lines, one place a line (torquetown --places).
#pragma once

#include <string>

#include "world/city/plan.h"

namespace tt::city {

std::string PlaceLines(const CityPlan& plan);

}  // namespace tt::city
