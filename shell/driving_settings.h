// The player's driving settings (control scheme, button sensitivity,
// automatic gearbox) live in the saved game and in the vehicle settings of the
// run. The menu changes them; the program applies the stored ones at start,
// so a run that begins straight in a driving scene drives as the player set.
#pragma once

#include "platform/store/stored_ranges.h"

namespace tt {

class SaveStore;

// The menu's button-sensitivity slider runs over this range.
inline constexpr FloatRange kSensitivityRange{1, 10};

void ApplyStoredDrivingSettings(SaveStore& store);

}  // namespace tt
