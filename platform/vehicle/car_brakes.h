// Brakes and the driver aids that act on them: ABS (in the wheels, which
// hold their slip under this ratio) keeps them turning under hard braking, ESP brakes single wheels against a spin, traction control
// cuts the drive of a wheel that spins up.
#pragma once

namespace tt {

class CarBrakes {
public:
    float brakeTorqueNm = 2000;      // per wheel at full pedal
    float handbrakeTorqueNm = 3500;  // rear wheels
    float frontBias = 0.6f;          // share of the front axle
    float absSlipRatio = 0.1f;       // just under the tyre's peak

    bool absActing = false;
    bool espActing = false;
    bool tcsActing = false;

    // Brake torque on one wheel for a pedal.
    float WheelBrake(float pedal, bool front) const;
};

}  // namespace tt
