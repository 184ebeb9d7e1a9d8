// On display cars (dealership, garage, showroom): applies the stored wheel
// fitment when the car is built, the stored camber every frame, and keeps the
// wheel models on the colliders while the car stands braked on its stand.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace tt {

class WheelCollider;

class WheelAux : public Component {
public:
    std::string nameCar;
    GameObject* parentParts = nullptr;      // the part root, named with the catalogue name
    std::vector<GameObject*> WheelsMesh;    // front left, front right, rear left, rear right
    std::vector<WheelCollider*> WheelsCol;  // same order
    int Size = 14;

    void Start() override;
    void Update() override { LoadCamber(); }
    void FixedUpdate() override;
    void LateUpdate() override;
    void LoadCamber();

private:
    bool stepped_ = false;  // the wheels have had a physics step to find the ground
};

}  // namespace tt
