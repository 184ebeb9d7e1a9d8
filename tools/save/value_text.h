// Numbers and texts of saved values as the save tool shows and reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/save_store.h"

namespace tt::savetool {

// Shortest text that reads back as the same float ("inf", "-inf", "nan" too).
std::string FormatFloat(float f);
// The whole text must be the number; "inf", "-inf" and "nan" are accepted.
std::optional<float> ParseFloat(std::string_view text);
// A number as a float: nullopt when it is not finite, too large for a float,
// or so small that it would be stored as 0. The import reads numbers the same way.
std::optional<float> FloatFromDouble(double d);
std::optional<int> ParseInt(std::string_view text);

// The type a value is shown as: "int", "float", "text", or for a text that
// decodes as a composite value, "vector2", "vector3", "rotation" or "colour"
// (four numbers are a rotation when the key ends in "Rot", as the cars' are).
std::string ShownType(const StoredValue& v);
// The floats of a text that decodes as a composite value with 2 to 4 numbers.
std::optional<std::vector<float>> CompositeFloats(const StoredValue& v);
// The value alone: numbers separated by spaces for composite values.
std::string ShownValue(const StoredValue& v);
// Control characters and backslashes escaped, so a listing stays one line a key.
std::string Escaped(std::string_view text);

}  // namespace tt::savetool
