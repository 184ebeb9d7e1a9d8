// One block of the city: its land slab with pavements and kerbs, the ground
// of its open lots, its buildings, and the trees, lamps and solid boxes that
// go with them.
#pragma once

#include "world/city/city_ground.h"
#include "world/city/city_kit.h"
#include "world/city/city_pieces.h"
#include "world/city/plan.h"

namespace tt::city {

struct BlockContext {
    const CityPlan& plan;
    const CityGround& ground;
    std::vector<PropInstance>& props;
    std::vector<SolidBox>& solids;
};

void DrawBlock(Kit& kit, const BlockDesc& block, BlockContext& ctx);

}  // namespace tt::city
