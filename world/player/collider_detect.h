// Small helpers of the city's zones. ColliderDetect marks a collider as part of
// a car, so a zone that a collider enters finds its car; ColliderBlock tells
// whether an 8 m cube around a point is occupied (the car-change point).
#pragma once

#include <cstdint>

#include "platform/core/component.h"

namespace tt {

class CarController;
class Collider;

class ColliderDetect : public Component {
public:
    CarController* carController = nullptr;
    // The car of a collider: its ColliderDetect's, else the CarController
    // of the body it belongs to; null for anything that is no car.
    static CarController* CarOf(const Collider& collider);
};

class ColliderBlock : public Component {
public:
    std::uint32_t layer = ~0u;  // layers that count as occupying
    static constexpr float kHalfSizeM = 4;
    bool Blocked() const;
};

// A trigger box around a placed car that carries its ColliderDetect.
ColliderDetect& AddCarDetector(GameObject& car);

}  // namespace tt
