// The gearbox: forward ratios, reverse and neutral, the final drive, shifting
// with a delay, and the automatic mode's shift points.
#pragma once

#include <vector>

namespace tt {

struct GearRatio {
    float ratio = 1;          // gear ratio, not counting the final drive
    float maxSpeedKmh = 0;    // speed at the rev limit in this gear
};

class CarGearbox {
public:
    std::vector<GearRatio> gears;  // forward gears, index 0 = first gear
    float reverseRatio = 3.2f;
    float finalDrive = 3.7f;
    float shiftDelayS = 0.25f;

    // Spreads n gears geometrically from the first to the top ratio. With a
    // final drive of 0 it is chosen so that top gear reaches topSpeedKmh just
    // under maxRpm.
    void Build(int gearCount, float firstRatio, float topRatio, float finalDriveRatio, float topSpeedKmh, float maxRpm,
               float wheelRadiusM);

    int gear() const { return gear_; }           // forward gear index (0 = first)
    int direction() const { return direction_; } // +1 forward, -1 reverse
    bool neutral() const { return neutral_; }
    bool shifting() const { return shiftTimer_ > 0; }
    int targetGear() const { return shifting() ? pendingGear_ : gear_; }
    int targetDirection() const { return shifting() ? pendingDirection_ : direction_; }
    // Overall ratio engine : wheel for the engaged gear (negative in reverse, 0 in neutral).
    float TotalRatio() const;

    // Start a change; returns false when no change starts (top gear, already shifting…).
    bool BeginShift(int targetGear, int targetDirection);
    void SetNeutral(bool on) { neutral_ = on; }
    void Update(float dt);
    void Reset() { gear_ = 0; direction_ = 1; neutral_ = false; shiftTimer_ = 0; }

private:
    int gear_ = 0;
    int direction_ = 1;
    bool neutral_ = false;
    float shiftTimer_ = 0;
    int pendingGear_ = 0;
    int pendingDirection_ = 1;
};

}  // namespace tt
