// The game's saved keys, each built in one place. Keys are plain
// concatenations (a name, a slot, a number) and stored files rely on every
// letter, so code asks here instead of gluing strings. This header holds the
// settings, the progress and the races' keys; a car's own keys (its place,
// fuel, tuning and paint) are the cars' (cars/car_keys.h), and the few that
// both the shell and the cars read sit below both, in the store's header.
#pragma once

#include <string>

#include "platform/store/saved_keys.h"
#include "shell/scene_names.h"

namespace tt::keys {

// Settings ("mirror" and "driftMode", which the cars read too, come from
// the store's header).
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kControl = "Control";
inline constexpr const char* kSensibility = "Sensibility";
inline constexpr const char* kAutomatic = "automatic";
inline constexpr const char* kTraffic = "traffic";
inline constexpr const char* kQuality = "quality";
inline constexpr const char* kResolution = "resolution";
inline constexpr const char* kShadow = "shadow";
inline constexpr const char* kAntialiasing = "antialiasing";
inline constexpr const char* kAnisotropic = "anisotropic";
inline constexpr const char* kResDefault = "ResDefault";
// 1: the render scale follows the measured frame time; a resolution step the
// player picks stores 0. Absent, it is 1 unless "resolution" holds a step
// other than the default (a save from before, where the player picked one).
inline constexpr const char* kResolutionAuto = "resolutionAuto";

// Progress ("Money" comes from the store's own header).
inline constexpr const char* kCurrentCar = "currentCar";
inline constexpr const char* kSpawn = "Spawn";
inline constexpr const char* kTempCar = "TempCar";
inline constexpr const char* kWarningGoodDrift = "WarningGoodDrift";
inline std::string House(int n) { return "House" + std::to_string(n); }
// The music file that last played (a local path), offered again at the next start.
inline constexpr const char* kMusicFile = "musicFile";

// Race hand-over: a city zone stores its parameters under the name of the
// scene it opens (the drift zone's second one with "2" appended), and that
// scene reads them when it starts.
inline constexpr const char* kDragDistance = scenes::kDrag;  // metres
inline constexpr const char* kDriftTime = scenes::kDrift;    // seconds
inline constexpr const char* kDriftTrack = "Drift2";         // 1-based
inline constexpr const char* kTimeRaceTrack = scenes::kTimeRace;  // 1-based
inline constexpr const char* kParkingLayout = scenes::kParking;    // 1-based

// Race records, by distance, time limit and track.
inline std::string DragRecord(int distanceM) { return "DragRecord" + std::to_string(distanceM); }
inline std::string DriftRecord(int seconds) { return "DriftRecord" + std::to_string(seconds); }
inline std::string TimeRaceRecord(int track) { return "TimeRaceRecord" + std::to_string(track); }
// Best time per parking layout, the touches' seconds included.
inline std::string ParkingRecord(int layout) { return "ParkingRecord" + std::to_string(layout); }
// The best run's ghost and split times, beside its record.
inline std::string TimeRaceGhost(int track) { return "TimeRaceGhost" + std::to_string(track); }
inline constexpr const char* kGhostShown = "TimeRaceGhostOn";

}  // namespace tt::keys
