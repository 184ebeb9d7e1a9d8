// On the car templates used as race opponents: an opponent gets a random body
// colour, mirrors in the same colour or black, and hands the colour to its
// tuning loader for the random parts. Paints through the renderers' instance
// colours, so the model's shared paint stays as the player left it and the
// opponent still draws in its model's instanced batches.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class MeshRenderer;
class VehicleController;

class RandomColor : public Component {
public:
    VehicleController* Engine = nullptr;
    std::vector<MeshRenderer*> CarMesh;     // carry "CorCarro"
    std::vector<MeshRenderer*> MirrorMesh;  // carry "CorRetrovisor"
    Color tempColor{1, 1, 1, 1};

    void Start() override;
};

}  // namespace tt
