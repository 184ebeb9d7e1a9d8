// Names of keys, gamepad axes and buttons as scripts and settings write them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.h"

namespace tt {

// "W", "Space", "Escape", "Left", "LeftShift", "F1", "0" … "9" (also "Num0").
std::optional<Key> KeyFromName(std::string_view name);
// "LeftX", "LeftY", "RightX", "RightY", "TriggerLeft", "TriggerRight".
std::optional<GamepadAxis> AxisFromName(std::string_view name);
// "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick",
// "LeftShoulder", "RightShoulder", "DpadUp", "DpadDown", "DpadLeft", "DpadRight".
std::optional<GamepadButton> ButtonFromName(std::string_view name);

std::string KeyName(Key key);
std::vector<std::string> KeyNames();

}  // namespace tt
