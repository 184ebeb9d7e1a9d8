/*
 * Copies the saved driving choices into the run's shared VehicleSettings, with a default for each
 * missing key.
 */
#include "shell/driving_settings.h"

#include "platform/store/save_store.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/store/stored_ranges.h"
#include "shell/game_keys.h"

namespace tt {

void ApplyStoredDrivingSettings(SaveStore& store) {
    VehicleSettings& v = VehicleSettings::Get();
    int control = store.GetInt(keys::kControl, 0);
    // A stored number outside 0 to 3 leaves the current scheme in place.
    if (control >= 0 && control <= 3) v.controlType = static_cast<ControlType>(control);
    v.buttonSensitivity = GetFloatIn(store, keys::kSensibility, kSensitivityRange, 4);
    v.useAutomaticGear = store.GetInt(keys::kAutomatic, 1) == 1;
}

}  // namespace tt
