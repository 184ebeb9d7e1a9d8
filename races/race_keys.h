// The saved keys the races read and write, each built in one place.
#pragma once

#include <string>

namespace tt::keys {

inline std::string CarFuel(int id) { return "car" + std::to_string(id) + "Fuel"; }
inline constexpr const char* kCurrentCar = "currentCar";
inline constexpr const char* kDragDistance = "Drag";
inline constexpr const char* kDriftTime = "Drift";
inline constexpr const char* kDriftTrack = "Drift2";
inline constexpr const char* kTimeRaceTrack = "TimeRace";
inline std::string DragRecord(int distance) { return "DragRecord" + std::to_string(distance); }
inline std::string DriftRecord(int timeLimit) { return "DriftRecord" + std::to_string(timeLimit); }
inline std::string TimeRaceRecord(int track) { return "TimeRaceRecord" + std::to_string(track); }
// The best run's ghost and split times, beside its record.
inline std::string TimeRaceGhost(int track) { return "TimeRaceGhost" + std::to_string(track); }
inline constexpr const char* kGhostShown = "TimeRaceGhostOn";

}  // namespace tt::keys
