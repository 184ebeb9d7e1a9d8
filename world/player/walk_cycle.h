// A figure modelled in code (legs, hips, torso, arms, head) whose limbs swing
// with the distance walked, so the stride matches the ground speed.
#pragma once

#include "platform/core/component.h"

namespace tt {

class Rigidbody;

class WalkCycle : public Component {
public:
    Rigidbody* body = nullptr;
    float strideM = 1.4f;     // one full cycle of both legs
    float swingDeg = 32;      // leg swing at full stride
    GameObject *leftLeg = nullptr, *rightLeg = nullptr, *leftArm = nullptr, *rightArm = nullptr, *torso = nullptr;

    float phase() const { return phase_; }
    void LateUpdate() override;

private:
    float phase_ = 0;   // radians
    float amount_ = 0;  // 0 standing … 1 walking
};

// Builds the figure's meshes under `root` (feet at its origin, facing +Z).
WalkCycle& BuildFigure(GameObject& root);

}  // namespace tt
