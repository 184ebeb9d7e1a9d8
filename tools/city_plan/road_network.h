// Streets, lanes and intersections of the grid: straight lanes between the
// nodes, turning lanes through every intersection, one light per approach.
#pragma once

#include "tools/city_plan/city_grid.h"

namespace tt::cityplan {

// Fills streets, lanes and intersections; returns the straight lane pieces.
LaneIndex BuildRoadNetwork(city::CityPlan& plan);

}  // namespace tt::cityplan
