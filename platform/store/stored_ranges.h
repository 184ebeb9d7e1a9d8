// Stored floats read within the range the game itself writes. Another SQLite
// tool or a damaged save can hold anything in a float (NaN fuel, a rim size
// of 1e30, a camber of NaN), and the scenes would run on it. Outside its
// range a value reads as the caller's stock value with one warning naming
// the key, as the integer levels do.
#pragma once

#include <string_view>

namespace tt {

class SaveStore;

struct FloatRange {
    float lo = 0, hi = 0;
    bool Holds(float v) const { return v >= lo && v <= hi; }  // false for NaN
};

// Absent: `stock`, silently. Another type, not finite, or outside `range`:
// `stock` and a warning.
float GetFloatIn(const SaveStore& store, std::string_view key, FloatRange range, float stock);

}  // namespace tt
