// Physics layers of the traffic. Red-light volumes stand on a layer that
// collides with nothing, so only the traffic's sensor rays see them: the
// player's car drives through a red light (and may be fined for it).
#pragma once

#include <cstdint>

#include "platform/physics/physics.h"

namespace tt::traffic {

inline constexpr int kTrafficLayer = 9;      // traffic vehicles
inline constexpr int kStopVolumeLayer = 10;  // red-light blocking volumes

// What the sensor rays of a traffic vehicle see: everything solid, the red
// volumes included.
inline constexpr std::uint32_t kSensorMask = kAllLayers;

// Makes the stop volumes pass through every layer; call once per physics world.
void SetUpTrafficLayers();

}  // namespace tt::traffic
