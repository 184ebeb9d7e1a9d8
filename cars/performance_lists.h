// The five performance lists of a model (power, top speed, sprint, clutch,
// brake) and what their stored levels set on a car. The car, the workshop's
// level pages and the dealership's stand read a level only through here, so a
// stored level means the same on the road, in the workshop and on the stand.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cars/catalogue.h"

namespace tt {

// What the stored levels, the turbo and the nitrous set on a car.
struct CarPerformance {
    float torqueNm = 150, maxSpeedKmh = 200, clutchInertiaS = 0.3f, shiftDelayS = 0.25f, brakeTorqueNm = 2000;
    bool turbo = false, nitrous = false;
};

struct PerformanceList {
    const char* name;                             // the field name, saved-key suffix and translation key
    std::vector<Performance> PackParts::*levels;  // the model's levels; entry 0 is stock
    float CarPerformance::*sets;                  // the car's value a level's value becomes
    const char* unit;                             // shown beside a level's value

    const std::vector<Performance>& Levels(const PackParts& p) const { return p.*levels; }
};

// In the order the workshop and the stand list them.
inline constexpr PerformanceList kPerformanceTable[] = {
    {"power", &PackParts::power, &CarPerformance::torqueNm, "cv"},
    {"velocity", &PackParts::velocity, &CarPerformance::maxSpeedKmh, "km/h"},
    {"sprint", &PackParts::sprint, &CarPerformance::clutchInertiaS, "s"},
    {"clutch", &PackParts::clutch, &CarPerformance::shiftDelayS, "s"},
    {"brake", &PackParts::brake, &CarPerformance::brakeTorqueNm, "kgf"},
};

// The row named `name`; null for any other name ("turbo", "spoiler").
const PerformanceList* FindPerformanceList(std::string_view name);

// Model N's stored 0-based level of `list`. Absent reads as stock (0); a
// level that is not a whole number or not in the model's list (a save from
// an older catalogue, another tool) reads as stock too, logged with its key.
int StoredLevel(const std::string& N, const PackParts& p, const PerformanceList& list);

// The value of model N's stored level of `list`; the list has levels.
float StoredLevelValue(const std::string& N, const PackParts& p, const PerformanceList& list);

// Model N's car at its stored levels, turbo and nitrous. A list without
// levels leaves its value at the default.
CarPerformance StoredPerformance(const std::string& N, const PackParts& p);

// The turbo and the nitrous of model N are on the car when their keys hold 1
// (a key at 0, or any other number, is not installed).
bool TurboInstalled(const std::string& N);
bool NitrousInstalled(const std::string& N);

}  // namespace tt
