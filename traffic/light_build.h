// The light group of one intersection: a pole with lamps at every approach,
// the blocking volume across its lane and the fine trigger at its stop line.
#pragma once

namespace tt {

class GameObject;
class Scene;
namespace city {
struct IntersectionDesc;
}

// False (and nothing built) for an intersection without approaches.
bool BuildLightGroup(Scene& scene, const city::IntersectionDesc& crossing, GameObject& parent, int fine);

}  // namespace tt
