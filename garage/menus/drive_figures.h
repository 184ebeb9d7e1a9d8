// What a performance level means on the road: the 0–100 km/h time, the top
// speed and the stop from 100 km/h, worked out from the car's own drivetrain
// — the vehicle controller's engine curve and gear spread, the car's mass,
// drag and tyre size as its template builds them — by stepping a straight
// full-throttle run. Shown beside each level in the workshop.
#pragma once

#include "cars/performance_lists.h"
#include "platform/vehicle/vehicle_controller.h"

namespace tt {

struct DriveDescription {
    float massKg = 1250;
    float wheelRadiusM = 0.34f;
    int gearCount = 5;
    DriveType drive = DriveType::RWD;
    CarDriveDesc car;  // engine curve, gearing, tyres, brakes and aero
};

struct DriveFigures {
    float zeroTo100S = 0;  // 0 when 100 km/h is out of reach
    float topSpeedKmh = 0;
    float stopFrom100M = 0;
};

// Reads the description from a car's vehicle controller and its body and wheels.
DriveDescription DescribeDrive(const VehicleController& car);
DriveFigures EstimateDrive(const DriveDescription& car, const CarPerformance& tuning);

}  // namespace tt
