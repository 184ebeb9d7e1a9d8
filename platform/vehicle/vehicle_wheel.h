// The per-wheel component of a driven car: keeps the wheel model on its
// WheelCollider every frame and applies the stored wheel fitment (rim size,
// width, camber, ride height) before the wheel's first frame.
//
// The four wheel objects of a car are siblings in the order front left,
// front right, rear left, rear right; each carries a WheelCollider and this.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/store/stored_ranges.h"

namespace tt {

class WheelCollider;
class VehicleController;

// A rim size (the number the workshop shows) as the wheel's diameter and
// width scale: size 14 is 1, each size step adds 5 % diameter and 10 % width.
inline float RimDiameterScale(float size) { return (size - 14) * 0.05f + 1; }
inline float RimWidthScale(float size) { return (size - 14) * 0.1f + 1; }

// The widest fitment any car can carry (the workshop keeps each car to its
// own narrower ranges): a stored value outside reads as the stock one.
namespace fitment_limits {
inline constexpr FloatRange kDiameterScale{0.5f, 2.0f};  // rim sizes 4 … 34
inline constexpr FloatRange kWidthScale{0.5f, 3.0f};
inline constexpr FloatRange kSuspensionM{0.0f, 0.5f};
inline constexpr FloatRange kCamberDeg{-15.0f, 15.0f};
}  // namespace fitment_limits

class VehicleWheel : public Component {
public:
    GameObject* wheelModel = nullptr;  // the visible wheel, placed on the collider's pose

    // Fitment, in this order (the game's saved-state keys use them).
    std::string CodCar;   // the car's catalogue name, prefix of the fitment keys
    int IndexWheel = 0;   // axle: sibling position ÷ 2 (0 front, 1 rear); set before the first frame
    int AuxSide = 1;      // −1 for even sibling positions (left), +1 for odd (right)
    int Size = 14;        // the car's stock rim size
    float camber = 0;     // degrees; replaced from the saved state before the first frame

    WheelCollider* wheelCollider() const { return collider_; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void ApplyStoredFitment();
    WheelCollider* collider_ = nullptr;
    VehicleController* car_ = nullptr;
};

}  // namespace tt
