// Buildings of the lots: towers with ribbon glazing and setbacks, offices with
// punched windows and shop fronts, shops with awnings, houses with gable
// roofs, apartment blocks, warehouses with roller doors, and the fuel
// station's canopy. Each is drawn into the block's kit in the lot's frame.
#pragma once

#include "world/city/city_kit.h"
#include "world/city/plan.h"

namespace tt::city {

inline constexpr float kFloorHeightM = 3.4f;

// Height of the building a lot carries (0 for open ground).
float BuildingHeight(const LotDesc& lot);
void DrawBuilding(Kit& kit, const LotDesc& lot);

}  // namespace tt::city
