/*
 * Holds the settings object shared through Get() and builds the three stock handling presets. The
 * constructor goes through Reset(), so a new object and a reset one start from the same values.
 * preset() turns activePreset into a preset even when the number is out of range or the list is
 * empty.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <algorithm>

namespace tt {

namespace {
std::vector<HandlingPreset> DefaultPresets() {
    HandlingPreset grip;
    grip.name = "grip";
    grip.frontGrip = 1.1f;
    grip.rearGrip = 1.2f;
    grip.steeringHelper = 0.6f;
    grip.tractionHelper = 0.6f;
    grip.angularDamping = 0.12f;
    grip.steerPastGripDeg = 2;

    HandlingPreset sport;
    sport.name = "sport";
    sport.frontGrip = 1.05f;
    sport.rearGrip = 1.0f;
    sport.steeringHelper = 0.3f;
    sport.tractionHelper = 0.35f;
    sport.counterSteer = 0.15f;
    sport.angularDamping = 0.08f;
    sport.esp = false;
    sport.steerPastGripDeg = 6;

    // Loose rear, no stability aids, the wheel steers into the slide.
    HandlingPreset drift;
    drift.name = "drift";
    drift.frontGrip = 1.0f;
    drift.rearGrip = 0.62f;
    drift.forwardGrip = 1.0f;
    drift.steeringHelper = 0.12f;
    drift.tractionHelper = 0.25f;
    drift.counterSteer = 0.6f;
    drift.angularDamping = 0.1f;
    drift.handbrakeRearGrip = 0.35f;
    drift.steerPastGripDeg = 10;
    drift.esp = false;
    drift.tcs = false;
    drift.driveSlipShare = 1.6f;
    // activePreset is a position in this list, so a new order changes which preset a given number
    // picks.
    return {grip, sport, drift};
}
}  // namespace

VehicleSettings::VehicleSettings() { Reset(); }

VehicleSettings& VehicleSettings::Get() {
    static VehicleSettings settings;
    return settings;
}

void VehicleSettings::Reset() {
    controlType = ControlType::TouchScreen;
    buttonSensitivity = 4;
    useAutomaticGear = true;
    units = DisplayUnits::KMH;
    dontUseAnyParticleEffects = false;
    dontUseSkidmarks = false;
    // Replaces the list, so a reference taken from preset() before must not be used after this.
    handlingPresets = DefaultPresets();
    activePreset = 0;
}

const HandlingPreset& VehicleSettings::preset() const {
    static const HandlingPreset fallback;
    if (handlingPresets.empty()) return fallback;
    // With three presets 7 gives 2 and -1 gives 0. The empty check has to come first, as the upper
    // bound would be -1.
    return handlingPresets[std::clamp(activePreset, 0, (int)handlingPresets.size() - 1)];
}

}  // namespace tt
