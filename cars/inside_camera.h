// The look-around camera inside a car with a modelled interior, used on the
// dealership stand and on the workshop lift: a finger (the mouse on the
// desktop, the right stick of a gamepad) turns the view within limits, and
// the view eases towards the target through the smaller angle.
#pragma once

#include "platform/core/component.h"

namespace tt {

class CamInternaOficina : public Component {
public:
    GameObject* cam = nullptr;  // the inside camera's object; this object when empty
    float NovaYRot = 0, NovaXRot = 0;  // target yaw and pitch, degrees
    float minX = -45, maxX = 65;       // yaw limits
    float minY = -25, maxY = 35;       // pitch limits

    void Awake() override;
    void Update() override;
    // Turns the target by a pointer movement of (dx, dy) pixels over dt seconds.
    void Look(float dx, float dy, float dt);
};

// Moves an angle towards a target through the smaller way round, by share t.
float EaseAngle(float current, float target, float t);

}  // namespace tt
