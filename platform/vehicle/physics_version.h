// The version of the car physics: raise it with any change that makes the
// same inputs drive a car differently (engine, tyres, suspension, step).
// Recorded runs (the time race's ghosts) carry it and are not replayed
// against another version.
#pragma once

#include <cstdint>

namespace tt {

inline constexpr std::uint32_t kVehiclePhysicsVersion = 1;

}  // namespace tt
