// How far the workshop lets a player move each wheel setting on one car: the
// largest rims, widest tyres, most camber and lowest ride height that still
// keep every tyre clear of its arch, worked out from the body's shape.
#pragma once

#include "cars/body_shape.h"

namespace tt {

struct FitmentRanges {
    int SizeRange = 3;                          // rim sizes either side of stock
    float WidthMin = 0.8f, WidthMax = 1.8f;     // width scale
    float HeightMin = 0.04f, HeightMax = 0.3f;  // suspension distance, m
    int CamberRange = 8;                        // degrees either way
};

namespace cars {

// One wheel as the player set it up and as it moves on the road.
struct WheelPose {
    float size = 14;      // rim size on the sliders' scale
    float width = 1;      // width scale
    float camberDeg = 0;
    float height = 0.19f; // suspension distance, m
    float steerDeg = 0;   // front wheels only
    // Where the wheel is in its travel: 0 at the ride height the car settles
    // at under its own weight, 1 hanging at full droop.
    float droop = 0;
};

// Height of the wheel's centre above the ground line of the body.
float WheelCentreY(const BodyShape& s, const WheelPose& w);
// The smallest gap, in metres, between the tyre of `axle` (0 front, 1 rear)
// and the body around it: the arch opening and the underside panel. Below 0
// the tyre cuts into the body.
float TyreClearance(const BodyShape& s, int axle, const WheelPose& w);
// The widest ranges (never wider than the workshop's defaults) in which
// every combination clears the body across the full steering lock.
FitmentRanges FitmentRangesFor(const BodyShape& s, float steerLockDeg);

}  // namespace cars
}  // namespace tt
