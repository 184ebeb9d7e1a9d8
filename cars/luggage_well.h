// The luggage well cut into a body with a lid or a tailgate, so the sound
// items stand in a trunk that shows them when it opens (BodyShape::Luggage
// says where).
#pragma once

#include <vector>

#include "cars/body_shape.h"
#include "cars/prism.h"

namespace tt::cars {

// The body's upper edge from the nose to the tail, dipping to the well's
// floor over the well.
void AppendTopLine(std::vector<Vec2>& p, const BodyShape& s);
// The well's flanks, flush with the lower body `lower` outside, and its floor.
void AddLuggageWell(MeshBuilder& b, const BodyShape& s, const Prism& lower);

}  // namespace tt::cars
