// Forced induction and nitrous: the turbo builds boost with rpm and throttle,
// the nitrous bottle empties while used and refills slowly.
#pragma once

namespace tt {

class CarBoost {
public:
    bool useTurbo = false;
    bool useNitrous = false;
    float turboGain = 0.25f;    // extra torque share at full boost
    float nitrousGain = 0.6f;   // extra torque share while the nitrous flows
    float nitrousSeconds = 5;   // a full bottle lasts this long
    float refillSeconds = 25;   // empty to full while not used

    float turboPressure() const { return turbo_; }  // 0 … 1
    float nitrousLeft() const { return bottle_; }   // 0 … 1
    bool nitrousFlowing() const { return flowing_; }
    // Returns the torque multiplier (1 = none) for this step.
    float Update(float dt, float throttle, float rpmShare, bool nitrousInput);

private:
    float turbo_ = 0;
    float bottle_ = 1;
    bool flowing_ = false;
};

}  // namespace tt
