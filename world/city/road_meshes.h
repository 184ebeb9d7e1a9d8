// The ground of the city: asphalt under everything, the harbour water and its
// quay wall, lane markings, stop lines and zebra crossings.
#pragma once

#include "world/city/city_kit.h"
#include "world/city/city_pieces.h"
#include "world/city/plan.h"

namespace tt::city {

void DrawGround(Kit& kit, const CityPlan& plan, std::vector<SolidBox>& solids);
void DrawStreetMarkings(Kit& kit, const CityPlan& plan, const StreetDesc& street);
void DrawCrossings(Kit& kit, const CityPlan& plan, const IntersectionDesc& crossing);

}  // namespace tt::city
