// The small parts a car is built from. Each keeps its own state and numbers;
// the vehicle controller wires them together every physics step.
#include <algorithm>
#include <cmath>

#include "platform/vehicle/car_boost.h"
#include "platform/vehicle/car_brakes.h"
#include "platform/vehicle/car_clutch.h"
#include "platform/vehicle/car_differential.h"
#include "platform/vehicle/car_engine.h"
#include "platform/vehicle/car_fuel_tank.h"
#include "platform/vehicle/car_gearbox.h"

namespace tt {

// ---- engine ----

float CarEngine::TorqueShareAt(float r) const {
    // A broad curve: rising from its idle share to the peak, easing to its share at the limiter.
    float peak = std::clamp(peakTorqueRpm, idleRpm + 1, maxRpm - 1);
    float share;
    // The clamp above needs idleRpm + 1 to be no more than maxRpm - 1; the peak then lies strictly
    // between them and neither division is by zero.
    if (r <= peak) {
        float t = std::clamp((r - idleRpm) / (peak - idleRpm), 0.0f, 1.0f);
        // With the defaults 2700 rpm gives t = 0.5 and a share of 0.55 + 0.45 * 0.75 = 0.89. Both
        // halves reach 1 with no slope, so the curve has no kink at the peak.
        share = idleTorqueShare + (1 - idleTorqueShare) * (1 - (1 - t) * (1 - t));
    } else {
        float t = std::clamp((r - peak) / (maxRpm - peak), 0.0f, 1.0f);
        // At 5750 rpm t is 0.5 and the share 1 - 0.25 * 0.25 = 0.94.
        share = 1 - (1 - limitTorqueShare) * t * t;
    }
    return share;
}

// Asking again while the starter turns does not restart its timer; an instant start cuts the wait
// short.
void CarEngine::Start(bool instant) {
    if (running_) return;
    if (instant) {
        running_ = true;
        startTimer_ = 0;
        rpm = std::max(rpm, idleRpm);
    } else if (startTimer_ <= 0) {
        startTimer_ = 0.6f;  // the starter turns for a moment before it catches
    }
}

// Also cancels a start in progress. rpm is left alone and runs down in Update.
void CarEngine::Stop() {
    running_ = false;
    startTimer_ = 0;
}

bool CarEngine::Update(float dt, float throttle) {
    bool caught = false;
    if (startTimer_ > 0) {
        startTimer_ -= dt;
        // Cranking raises rpm by 600 a second, up to half of idle.
        rpm = std::min(rpm + dt * 600, idleRpm * 0.5f);
        if (startTimer_ <= 0) {
            running_ = true;
            caught = true;
            rpm = idleRpm * 1.3f;
        }
    }
    // Off and not cranking, the engine runs down from 900 rpm in 0.3 s. Once it is running, this
    // method leaves rpm to others.
    if (!running_ && startTimer_ <= 0) rpm = std::max(0.0f, rpm - dt * 3000);
    // Coolant warms to about 90 °C and a little more under load; only long
    // stretches on the limiter push it past 100.
    float share = maxRpm > 0 ? rpm / maxRpm : 0;
    float target = !running_ ? 20.0f : (share > 0.985f ? 112.0f : 88.0f + 6.0f * throttle * share);
    // Heating past 100 is the slowest rate: from 90 °C it takes about 7.6 s on the limiter to
    // reach 100.
    float rate = target > heatC ? (target > 100 ? 0.08f : 0.5f) : 0.25f;
    // The cap at 1 keeps a long step from overshooting the target.
    heatC += (target - heatC) * std::min(1.0f, rate * dt);
    return caught;
}

// ---- clutch ----

void CarClutch::Update(float dt, bool wantClosed) {
    // Opening takes an eighth of a second from fully closed, whatever inertiaS is.
    if (!wantClosed) {
        engagement_ = std::max(0.0f, engagement_ - dt * 8);
        return;
    }
    engagement_ = inertiaS <= 0.001f ? 1.0f : std::min(1.0f, engagement_ + dt / inertiaS);
}

// ---- gearbox ----

void CarGearbox::Build(int gearCount, float firstRatio, float topRatio, float finalDriveRatio, float topSpeedKmh,
                       float maxRpm, float wheelRadiusM) {
    gearCount = std::clamp(gearCount, 1, 10);
    gears.assign(gearCount, {});
    float first = std::max(firstRatio, topRatio), top = topRatio;
    float wheelRpmAtTop = (topSpeedKmh / 3.6f) / std::max(0.05f, wheelRadiusM) * 60 / (2 * 3.14159265f);
    // For 180 km/h on 0.34 m wheels the wheel turns at 1404 rpm; with maxRpm 7000 and a top ratio
    // of 0.8 this gives 6790 / 1404 / 0.8 = 6.04.
    finalDrive = finalDriveRatio > 0 ? finalDriveRatio : (maxRpm * 0.97f) / std::max(1.0f, wheelRpmAtTop) / top;
    for (int i = 0; i < gearCount; ++i) {
        // Five gears from 3.4 to 0.8 come out as 3.4, 2.37, 1.65, 1.15 and 0.8, each 0.70 times
        // the one before. A single gear takes the top ratio and avoids dividing by zero.
        float t = gearCount == 1 ? 1.0f : (float)i / (gearCount - 1);
        float ratio = gearCount == 1 ? top : first * std::pow(top / first, t);
        gears[i].ratio = ratio;
        float wheelRpm = maxRpm / (ratio * finalDrive);
        gears[i].maxSpeedKmh = wheelRpm * 2 * 3.14159265f / 60 * wheelRadiusM * 3.6f;
    }
    reverseRatio = first * 0.95f;
    gear_ = std::min(gear_, gearCount - 1);
}

float CarGearbox::TotalRatio() const {
    // No torque ratio exists during a change, so the engine is cut off from the wheels until
    // Update finishes it.
    if (neutral_ || shifting() || gears.empty()) return 0;
    if (direction_ < 0) return -reverseRatio * finalDrive;
    return gears[gear_].ratio * finalDrive;
}

bool CarGearbox::BeginShift(int targetGear, int targetDirection) {
    if (shifting() || gears.empty()) return false;
    targetGear = std::clamp(targetGear, 0, (int)gears.size() - 1);
    // In neutral the current gear is accepted too, since finishing a shift is what engages it
    // again.
    if (targetGear == gear_ && targetDirection == direction_ && !neutral_) return false;
    pendingGear_ = targetGear;
    pendingDirection_ = targetDirection;
    // Never zero: Update applies the pending gear only when a positive timer runs out.
    shiftTimer_ = std::max(0.001f, shiftDelayS);
    return true;
}

void CarGearbox::Update(float dt) {
    if (shiftTimer_ <= 0) return;
    shiftTimer_ -= dt;
    if (shiftTimer_ <= 0) {
        shiftTimer_ = 0;
        gear_ = pendingGear_;
        direction_ = pendingDirection_;
        neutral_ = false;
    }
}

// ---- differential ----

void CarDifferential::Split(float torque, float omegaLeft, float omegaRight, float& left, float& right) const {
    // Open: half each. The lock moves torque to the slower wheel in proportion
    // to the difference in spin, up to the lock ratio.
    float sum = std::abs(omegaLeft) + std::abs(omegaRight);
    // Magnitudes are compared, so reverse works alike. Left 30 and right 50 rad/s give 20 / 80 =
    // 0.25, then 0.25 * 0.3 * 2 = 0.15: of 1000 Nm, 575 go left and 425 right. The sum stays the
    // input torque.
    float bias = sum > 1e-3f ? (std::abs(omegaRight) - std::abs(omegaLeft)) / sum : 0;
    bias = std::clamp(bias * lockRatio * 2, -lockRatio, lockRatio);
    left = torque * 0.5f * (1 + bias);
    right = torque * 0.5f * (1 - bias);
}

// ---- brakes ----

float CarBrakes::WheelBrake(float pedal, bool front) const {
    // Doubling keeps the mean of both axles at brakeTorqueNm: a bias of 0.6 gives 2400 Nm per
    // front wheel and 1600 per rear wheel.
    float share = front ? frontBias * 2 : (1 - frontBias) * 2;
    return brakeTorqueNm * share * std::clamp(pedal, 0.0f, 1.0f);
}

// ---- fuel tank ----

void CarFuelTank::SetLitres(float l) { litres_ = std::clamp(l, 0.0f, std::max(0.0f, capacityLitres)); }

// One kilometre at full throttle burns 0.09 * 3 = 0.27 litres. The idle use is added at any speed,
// and SetLitres stops the level at zero.
void CarFuelTank::Burn(float distanceM, float throttle, float dt) {
    float perMetre = litresPer100Km / 100000.0f * (1 + 2 * std::clamp(throttle, 0.0f, 1.0f));
    SetLitres(litres_ - perMetre * std::max(0.0f, distanceM) - idleLitresPerHour / 3600.0f * dt);
}

// ---- turbo and nitrous ----

float CarBoost::Update(float dt, float throttle, float rpmShare, bool nitrousInput) {
    float mult = 1;
    if (useTurbo) {
        // Boost starts above 30 % of the rev range and is full at 70 %; at half range the target
        // is half the throttle.
        float target = std::clamp(throttle, 0.0f, 1.0f) * std::clamp((rpmShare - 0.3f) / 0.4f, 0.0f, 1.0f);
        turbo_ += (target - turbo_) * std::min(1.0f, dt * (target > turbo_ ? 2.5f : 6.0f));
        mult += turboGain * turbo_;
    } else {
        turbo_ = 0;
    }
    flowing_ = useNitrous && nitrousInput && bottle_ > 0 && throttle > 0.1f;
    if (flowing_) {
        bottle_ = std::max(0.0f, bottle_ - dt / std::max(0.1f, nitrousSeconds));
        mult += nitrousGain;
    } else if (!nitrousInput) {
        // Refilling waits for the button to be released. Otherwise a held button on an empty
        // bottle would flicker between refilling and flowing.
        bottle_ = std::min(1.0f, bottle_ + dt / std::max(0.1f, refillSeconds));
    }
    return mult;
}

}  // namespace tt
