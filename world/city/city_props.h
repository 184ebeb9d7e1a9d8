// The props repeated over the city (trees, pines, street lamps, signs): one
// mesh each, drawn instanced, with its materials in sub-mesh order.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "world/city/city_pieces.h"

namespace tt::city {

struct PropModel {
    MeshRef mesh;
    std::vector<MaterialRef> materials;
    int tintSlot = -1;  // the slot an instance's tint colours
};

// Made once for the run.
const PropModel& PropModelOf(PropKind kind);

// The board colour of a caption sign.
Color SignColour(const std::string& textKey);

}  // namespace tt::city
