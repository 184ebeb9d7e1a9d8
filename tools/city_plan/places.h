// Every marked place of the city: spawn points and houses, the car change,
// the activity zones with their race generators, fuel stations, parking,
// trailers, tow points, traffic spawns and areas, and the caption signs.
#pragma once

#include "tools/city_plan/districts.h"

namespace tt::cityplan {

void BuildPlaces(city::CityPlan& plan, const Spots& spots, const LaneIndex& lanes);

}  // namespace tt::cityplan
