// On every wheel template: the material slots of its rims, which take the car
// model's shared rims material so the paint menu's rim colour shows on any wheel.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace tt {

class MeshRenderer;

struct ColorInfo {
    MeshRenderer* Material = nullptr;
    int Index = 0;  // the rim slot in that renderer's material list
};

class WheelMat : public Component {
public:
    std::vector<ColorInfo> materials;
    void LoadColor(const MaterialRef& mat);
};

}  // namespace tt
