// Where each body style carries its head and tail lamps. The body mesh draws
// the lenses and the car puts its lights and flares on the same spots.
#pragma once

#include <vector>

#include "cars/body_shape.h"
#include "platform/render/mesh.h"

namespace tt::cars {

struct LampLens {
    Vec3 centre{0, 0, 0};
    Vec3 size{0.3f, 0.1f, 0.06f};  // a round lens uses size.x as its diameter
    float pitch = 0;               // tilt with the panel it sits on, degrees
    bool round = false;
};

// The lenses of one side (±1), outermost first: that is where the light shines from.
std::vector<LampLens> HeadLamps(const BodyShape& s, int side);
std::vector<LampLens> TailLamps(const BodyShape& s, int side);
// Adds a lens (and a bezel for a round one) facing forward or back.
void AddLampLens(MeshBuilder& b, const LampLens& l, int lensSlot, bool facingForward);

}  // namespace tt::cars
