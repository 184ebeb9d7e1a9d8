// Vehicle settings for the whole run: control scheme, sensitivity, gearbox,
// units, effects switches and the handling presets.
#pragma once

#include <string>
#include <vector>

namespace tt {

enum class ControlType { TouchScreen = 0, SteeringWheel = 1, Joystick = 2, Gyro = 3 };
enum class DisplayUnits { KMH = 0, MPH = 1 };

// How a car handles: grip, driver aids and assists. Applied on top of each car's own numbers.
struct HandlingPreset {
    std::string name;
    float frontGrip = 1.0f;        // sideways grip multipliers per axle
    float rearGrip = 1.0f;
    float forwardGrip = 1.0f;
    float steeringHelper = 0.5f;   // 0 … 1: pulls the velocity towards the heading
    float tractionHelper = 0.5f;   // 0 … 1: damps yaw that the steering did not ask for
    float counterSteer = 0.0f;     // 0 … 1: steers into a slide by itself
    float angularDamping = 0.05f;
    float handbrakeRearGrip = 0.45f;  // rear grip share while the handbrake is pulled
    float steerPastGripDeg = -1;      // how far the wheel may turn past what the tyres use; < 0: no limit
    bool abs = true;
    bool esp = true;
    bool tcs = true;
    // The drive's slip ceiling, in shares of the tyre's peak slip: 1 is
    // traction control; well above it lets the wheels spin up for a slide
    // but not flare uselessly.
    float driveSlipShare = 1;
};

class VehicleSettings {
public:
    static VehicleSettings& Get();

    ControlType controlType = ControlType::TouchScreen;
    float buttonSensitivity = 4;   // how fast touch buttons reach full steering and pedal
    bool useAutomaticGear = true;
    DisplayUnits units = DisplayUnits::KMH;
    bool dontUseAnyParticleEffects = false;
    bool dontUseSkidmarks = false;

    // 0 "grip", 1 "sport", 2 "drift".
    std::vector<HandlingPreset> handlingPresets;
    int activePreset = 0;
    const HandlingPreset& preset() const;
    // Back to the defaults (tests).
    void Reset();

    VehicleSettings();
};

}  // namespace tt
