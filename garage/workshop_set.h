// The workshop around the lift: a concrete floor with a painted bay, tool
// walls with pegboards and cabinets, a two-post lift with four arms under
// the car, and strip lights overhead.
#pragma once

#include "platform/core/scene.h"

namespace tt {

struct WorkshopSet {
    GameObject* arms[4] = {};  // lift arms: front left, front right, rear left, rear right
};

WorkshopSet BuildWorkshopSet(Scene& scene);

}  // namespace tt
