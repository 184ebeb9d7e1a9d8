// Texts with numbered slots, as the game's labels are built: "{0}: {1}m",
// "{3} {0} = {1} {2}". A slot may appear more than once or not at all;
// "{{" and "}}" write a brace; a slot without a value stays as written, so a
// slip shows on screen instead of crashing. Numbers are written the way the
// labels want them: integers plainly, floats in their shortest exact form
// ("180", "4.5", "0.1"), or with a fixed count of decimals.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tt {

std::string ToText(int value);
std::string ToText(long long value);
std::string ToText(float value);   // shortest text that reads back as the same float
std::string ToText(double value);
std::string Fixed(double value, int decimals);  // "12.30" for (12.3, 2); halves away from zero
inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }

std::string FormatSlots(std::string_view pattern, const std::vector<std::string>& values);

template <class... Args>
std::string FormatText(std::string_view pattern, const Args&... args) {
    return FormatSlots(pattern, std::vector<std::string>{ToText(args)...});
}

}  // namespace tt
