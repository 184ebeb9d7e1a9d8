/*
 * Translates between the input enumerations and their text by position: a key's text comes from
 * its enumerator's offset, while an axis or button is the index at which its text is found in a
 * table. Key parsing has no table of its own; it runs KeyName over the enumeration and compares.
 * Reordering an enumeration therefore means reordering its table too. Matching is exact and
 * case-sensitive.
 */
#include "platform/input/input_names.h"

#include <array>

namespace tt {

namespace {

// In the order of the Key enumeration, after Unknown and the letters and digits.
constexpr std::array<std::string_view, 36> kNamedKeys = {
    "Space", "Enter", "Escape", "Backspace", "Tab", "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "PageUp", "PageDown", "Home", "End", "Delete"};
// Stops the build when a key is added between Space and Insert without an entry. It checks only
// the count, so the order must be kept by hand; Insert itself is answered in KeyName.
static_assert(static_cast<int>(Key::Space) + kNamedKeys.size() == static_cast<int>(Key::Insert));

constexpr std::array<std::string_view, 6> kAxes = {"LeftX", "LeftY", "RightX", "RightY", "TriggerLeft",
                                                   "TriggerRight"};
constexpr std::array<std::string_view, 15> kButtons = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight"};

}  // namespace

std::string KeyName(Key key) {
    int k = static_cast<int>(key);
    if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + k - (int)Key::A));
    if (key >= Key::Num0 && key <= Key::Num9) return std::string(1, static_cast<char>('0' + k - (int)Key::Num0));
    if (key == Key::Insert) return "Insert";
    int named = k - static_cast<int>(Key::Space);
    // Key::Unknown is 0 and Space is 37, so Unknown gives -37 here and falls through.
    if (named >= 0 && named < static_cast<int>(kNamedKeys.size())) return std::string(kNamedKeys[named]);
    return "Unknown";
}

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (int k = static_cast<int>(Key::A); k < static_cast<int>(Key::Count); ++k)
        names.push_back(KeyName(static_cast<Key>(k)));
    return names;
}

std::optional<Key> KeyFromName(std::string_view name) {
    // "Num7" becomes "7", the form KeyName gives for digits.
    if (name.size() == 4 && name.substr(0, 3) == "Num" && name[3] >= '0' && name[3] <= '9') name = name.substr(3);
    for (int k = static_cast<int>(Key::A); k < static_cast<int>(Key::Count); ++k)
        if (KeyName(static_cast<Key>(k)) == name) return static_cast<Key>(k);
    return std::nullopt;
}

std::optional<GamepadAxis> AxisFromName(std::string_view name) {
    for (std::size_t i = 0; i < kAxes.size(); ++i)
        if (kAxes[i] == name) return static_cast<GamepadAxis>(i);
    return std::nullopt;
}

std::optional<GamepadButton> ButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < kButtons.size(); ++i)
        if (kButtons[i] == name) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

}  // namespace tt
