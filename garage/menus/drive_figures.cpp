#include "garage/menus/drive_figures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/vehicle/car_engine.h"
#include "platform/vehicle/car_gearbox.h"

namespace tt {
namespace {
constexpr float kG = 9.81f;
constexpr float kRolling = 0.013f;     // rolling resistance share of the weight
constexpr float kEfficiency = 0.9f;    // driveline losses, as the controller drives
constexpr float kStep = 0.005f;
}  // namespace

DriveDescription DescribeDrive(const VehicleController& car) {
    DriveDescription d;
    if (const Rigidbody* body = car.gameObject().GetComponent<Rigidbody>()) d.massKg = body->massKg;
    if (car.frontLeft) d.wheelRadiusM = car.frontLeft->radiusM;
    d.gearCount = car.gearCount;
    d.drive = car.driveType;
    d.car = car.drive;
    return d;
}

DriveFigures EstimateDrive(const DriveDescription& c, const CarPerformance& t) {
    const CarDriveDesc& k = c.car;
    CarEngine engine;
    engine.idleRpm = k.idleRpm;
    engine.maxRpm = k.maxRpm;
    engine.peakTorqueRpm = k.peakTorqueRpm;
    engine.idleTorqueShare = k.idleTorqueShare;
    engine.limitTorqueShare = k.limitTorqueShare;
    CarGearbox box;
    box.Build(c.gearCount, k.firstGearRatio, k.topGearRatio, k.finalDrive, t.maxSpeedKmh, k.maxRpm, c.wheelRadiusM);
    // The driven axle carries this share of the weight under a launch.
    const float drivenShare = c.drive == DriveType::AWD ? 1.0f : c.drive == DriveType::FWD ? 0.56f : 0.52f;
    const float grip = k.tyreGripMu * k.tyreForwardGripShare;
    const float tractionN = grip * kG * c.massKg * drivenShare;
    const float boost = t.turbo ? 1.15f : 1.0f;  // the turbo's mean gain over a run
    const float maxRpm = k.maxRpm, idleRpm = k.idleRpm;

    DriveFigures f;
    float v = 0, time = 0, shiftLeft = 0, peak = 0;
    int gear = 0;
    // Up to a minute of full throttle: long enough to settle at top speed.
    for (; time < 60; time += kStep) {
        float kmh = v * 3.6f;
        float ratio = box.gears[gear].ratio * box.finalDrive;
        float rpm = std::max(idleRpm, v / c.wheelRadiusM * ratio * 60 / (2 * 3.14159265f));
        if (rpm > maxRpm * 0.95f && gear + 1 < static_cast<int>(box.gears.size()) && shiftLeft <= 0) {
            ++gear;
            shiftLeft = t.shiftDelayS;
            continue;
        }
        float drive = 0;
        if (shiftLeft > 0) {
            shiftLeft -= kStep;
        } else {
            // The clutch closes over its inertia time after the launch.
            float clutch = std::clamp(time / std::max(0.05f, t.clutchInertiaS), 0.2f, 1.0f);
            float torque = t.torqueNm * k.crankNmPerRatedNm * boost * engine.TorqueShareAt(std::min(rpm, maxRpm)) * clutch;
            drive = std::min(torque * ratio * kEfficiency / c.wheelRadiusM, tractionN);
            drive *= std::clamp((t.maxSpeedKmh - kmh) / 3.0f, 0.0f, 1.0f);
        }
        float resist = k.dragNPerMs2 * v * v + kRolling * c.massKg * kG;
        v = std::max(0.0f, v + (drive - resist) / c.massKg * kStep);
        peak = std::max(peak, v * 3.6f);
        if (f.zeroTo100S == 0 && v * 3.6f >= 100) f.zeroTo100S = time;
    }
    f.topSpeedKmh = peak;
    // Four wheels braking, held by the grip of all four.
    float brakeN = std::min(4 * t.brakeTorqueNm * k.brakeNmPerRatedNm / c.wheelRadiusM, grip * kG * c.massKg);
    float v100 = 100 / 3.6f;
    f.stopFrom100M = v100 * v100 / (2 * brakeN / c.massKg);
    return f;
}

}  // namespace tt
