// The wheel models: a tyre and a rim design, built for a right-hand wheel
// (its face towards +X) at the stock size 14; holders mirror and scale them.
#pragma once

#include <string>

#include "platform/render/mesh.h"

namespace tt::cars {

inline constexpr float kBaseTyreRadius = 0.29f;
inline constexpr float kBaseTyreWidth = 0.2f;

// Null when the design name is unknown.
MeshRef BuildWheelMesh(const std::string& rim);

}  // namespace tt::cars
