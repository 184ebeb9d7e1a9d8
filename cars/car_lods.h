// A car model's cheaper detail levels, built from its own meshes and outline:
// level 1 is the body with its closed doors, lids and mirrors merged into one
// simplified mesh with painted-on windows (no glass, no cabin), on simple
// wheels; level 2 is a box-like far body with the wheels in it.
#pragma once

#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tt {
class GameObject;
class MeshRenderer;
}  // namespace tt

namespace tt::cars {

struct CarModel;

enum class CarLevel : int { Full = 0, Merged = 1, Far = 2 };

// Fills the model's level meshes and their material list.
void BuildCarLods(CarModel& m);
// The same, once: the first car built from a model pays for its levels.
void EnsureCarLods(CarModel& m);

struct CarLodRenderers {
    MeshRenderer* merged = nullptr;
    MeshRenderer* far = nullptr;
};

// Puts a LodGroup on `root` and the cheaper levels under it: every renderer
// in `full` draws at full detail only; the wheel holders get a simple wheel
// each and their fitted rims stay full-detail only.
CarLodRenderers AddCarLods(GameObject& root, const CarModel& m, const std::vector<MeshRenderer*>& full,
                           const std::vector<GameObject*>& wheelHolders);

}  // namespace tt::cars
