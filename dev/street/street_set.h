// Internal to the street scenes: the street itself and its cars.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class Scene;
class Rigidbody;

// Asphalt, kerbs, lane marks and house fronts along Z, from z = -40 to 360.
void BuildStreet(Scene& scene);

// A car driving down its lane at a steady speed, back to the start at the end.
class StreetDriver : public Component {
public:
    float speedMs = 10;
    float zStart = -30, zEnd = 330;
    void Start() override;
    void FixedUpdate() override;

private:
    Rigidbody* body_ = nullptr;
};

}  // namespace tt
