// How one car is built to drive: engine, gearbox, body, tyres, brakes and
// aero, each number with its unit in the name. Authored per car next to its
// catalogue entry; the defaults are a plain mid-size car (the bare rig).
//
// The tuning levels stay on the catalogue's scale (torque and brake ratings,
// top speed); the description says what a rating means for this car.
#pragma once

namespace tt {

struct CarDriveDesc {
    // Engine: the torque curve rises from idle to its peak and eases to the limiter.
    float idleRpm = 900;
    float maxRpm = 7000;
    float peakTorqueRpm = 4500;
    float idleTorqueShare = 0.55f;   // of the peak, at idle
    float limitTorqueShare = 0.75f;  // of the peak, at the limiter
    float crankNmPerRatedNm = 1;     // crank torque for each point of torque rating
    // Gearbox: ratios fall geometrically from first to top gear.
    float finalDrive = 0;            // 0: chosen so that top gear meets the top speed
    float firstGearRatio = 3.4f;
    float topGearRatio = 0.8f;
    // Body.
    float massKg = 1250;
    float centerOfMassHeightM = 0.45f;  // above the ground, at rest
    float centerOfMassForwardM = 0;     // ahead of the middle of the wheelbase
    // Tyres: peak grip, the slip where it peaks, and what is left in a full slide.
    float tyreGripMu = 1.0f;
    float tyrePeakSlipAngleDeg = 8;
    float tyrePeakSlipRatio = 0.12f;
    float tyreSlideGripShare = 0.8f;
    float tyreForwardGripShare = 1;  // along the tyre, as a share of its sideways grip
    // Brakes: torque per wheel for each point of brake rating, and the front's share.
    float brakeNmPerRatedNm = 1;
    float brakeFrontShare = 0.6f;
    // Aero and chassis.
    float dragNPerMs2 = 0.28f;       // N per (m/s)²
    float downforceNPerMs2 = 0.3f;   // N per (m/s)²
    float antiRollN = 6000;          // per axle, at a full difference in compression
    float steeringHelperShare = 1;   // of the handling preset's helper
};

}  // namespace tt
