// Parking sensors: rays from the car's front and rear corners, straight out
// and turned outwards, a bar for each end on the dashboard, and a beep that
// repeats faster as the nearest thing nears (a steady tone when close).
#pragma once

#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "races/parking_rules.h"

namespace tt {

class Image;
class Rigidbody;
class Text;
class VehicleController;

class ParkingSensors : public Component {
public:
    static constexpr float kNone = std::numeric_limits<float>::infinity();
    SensorRule rule;
    float cornerInsetM = 0.2f;  // the corners' rays start this far in from the car's sides
    float outwardDeg = 30;      // the second ray of each corner, turned away from the car
    Image *frontBar = nullptr, *rearBar = nullptr;  // fill with nearness
    Text *frontLabel = nullptr, *rearLabel = nullptr;

    // Starts watching round `car` and what it tows, which the rays pass through (null: stops, silent).
    void Watch(VehicleController* car, const Rigidbody* towed = nullptr);
    // The nearest thing seen ahead of and behind the car, metres; kNone when nothing.
    float front() const { return front_; }
    float rear() const { return rear_; }
    // The nearest hit along `dirs` from `origin` within `reachM`, not counting
    // the colliders of `self` and of `towed`.
    static float Nearest(const Rigidbody* self, const Rigidbody* towed, const Vec3& origin,
                         const std::vector<Vec3>& dirs, float reachM);

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    struct Eye {
        Vec3 origin;               // in the car's space, inside its body near the end
        std::vector<Vec3> dirs;    // in the car's space
        bool front;
    };
    void Look();
    void Beep(float dt);
    std::vector<Eye> eyes_;
    VehicleController* car_ = nullptr;
    const Rigidbody* towed_ = nullptr;
    float front_ = kNone, rear_ = kNone;
    float sinceBeepS_ = 0;
};

}  // namespace tt
