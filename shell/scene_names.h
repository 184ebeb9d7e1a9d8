// The game's scene names, each spelt here and nowhere else: the scene
// registry, --scene, the loader and the README use them, the activity table
// leads to them, and a city zone hands its race parameters over under the
// name of the scene it opens (so these are saved keys too: keep every letter).
#pragma once

namespace tt::scenes {

inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kLoading = "Loading";
inline constexpr const char* kGarage = "Garage";  // the dealership
inline constexpr const char* kGame = "Game";      // the city
inline constexpr const char* kTuning = "Tuning";  // the workshop
inline constexpr const char* kDrag = "Drag";
inline constexpr const char* kDrift = "Drift";
inline constexpr const char* kTimeRace = "TimeRace";
inline constexpr const char* kParking = "Parking";

}  // namespace tt::scenes
