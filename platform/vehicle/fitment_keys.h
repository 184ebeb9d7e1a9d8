// The saved wheel fitment the vehicle's wheels read, per axle (0 front,
// 1 rear) of the car's catalogue name N. The workshop writes the same keys
// through these helpers (the game's keys header includes this one).
#pragma once

#include <string>

namespace tt::keys {

inline std::string Size(const std::string& N, int axle) { return N + "size" + std::to_string(axle); }
inline std::string Width(const std::string& N, int axle) { return N + "width" + std::to_string(axle); }
inline std::string Camber(const std::string& N, int axle) { return N + "camber" + std::to_string(axle); }
inline std::string Height(const std::string& N, int axle) { return N + "height" + std::to_string(axle); }

}  // namespace tt::keys
