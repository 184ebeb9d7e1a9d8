// The differential: splits drive torque between the wheels of an axle, with a
// limited-slip lock that sends torque away from a spinning wheel.
#pragma once

namespace tt {

class CarDifferential {
public:
    float lockRatio = 0.3f;  // 0 open … 1 locked

    // Torque for the left and right wheel given their spin (rad/s).
    void Split(float torqueNm, float omegaLeft, float omegaRight, float& left, float& right) const;
};

}  // namespace tt
