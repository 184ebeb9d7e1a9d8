// One car model ready to be instanced: its shape, meshes and materials.
#pragma once

#include <vector>

#include "cars/body_mesh.h"
#include "cars/body_shape.h"
#include "platform/render/material.h"

namespace tt {
struct Cars;
class GameObject;
}  // namespace tt

namespace tt::cars {

struct CarModel {
    const Cars* car = nullptr;
    BodyShape shape;
    MeshRef body, interior, steering, needle;
    MeshRef mirror[2];
    MeshRef rearViewMirror;  // one mesh for every car of the model, so they batch
    std::vector<Leaf> doors;
    Leaf trunk, sliding;
    std::vector<MaterialRef> materials;
    // The cheaper detail levels (cars/car_lods.h) and their slot list.
    MeshRef mergedBody, simpleWheel, farBody;
    std::vector<MaterialRef> lodMaterials;
};

enum class CarUse { Display, Drivable, Opponent };

void BuildCarMeshes(CarModel& m);
// Builds the whole car under `root` (renamed to the catalogue name).
void BuildCar(GameObject& root, const CarModel& m, CarUse use);

}  // namespace tt::cars
