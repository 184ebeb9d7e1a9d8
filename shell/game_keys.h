// The game's saved keys, each built in one place. Keys are plain
// concatenations (a car's ID or catalogue name, a slot, a number) and stored
// files rely on every letter, so code asks here instead of gluing strings.
// Every folder of the game, from the cars up, includes this one header; the
// two keys the engine layer reads itself (the balance, the wheel fitment)
// are defined beside the code that reads them and come in through it.
#pragma once

#include <string>

#include "platform/store/saved_keys.h"
#include "platform/vehicle/fitment_keys.h"
#include "shell/scene_names.h"

namespace tt::keys {

// Settings.
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kControl = "Control";
inline constexpr const char* kSensibility = "Sensibility";
inline constexpr const char* kAutomatic = "automatic";
inline constexpr const char* kTraffic = "traffic";
inline constexpr const char* kDriftMode = "driftMode";
inline constexpr const char* kQuality = "quality";
inline constexpr const char* kResolution = "resolution";
inline constexpr const char* kShadow = "shadow";
inline constexpr const char* kAntialiasing = "antialiasing";
inline constexpr const char* kAnisotropic = "anisotropic";
inline constexpr const char* kMirror = "mirror";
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

// A car's place in the city, by car ID.
inline std::string CarOn(int id) { return "car" + std::to_string(id) + "On"; }
inline std::string CarPos(int id) { return "car" + std::to_string(id) + "Pos"; }
inline std::string CarRot(int id) { return "car" + std::to_string(id) + "Rot"; }
inline std::string CarFuel(int id) { return "car" + std::to_string(id) + "Fuel"; }

// Ownership and tuning, by the car's catalogue name N (the fitment per axle
// comes from the vehicle's header).
inline std::string CarBought(const std::string& N) { return N + "Buy"; }
// A performance list ("power", "velocity", "sprint", "clutch", "brake"):
// its 0-based level.
inline std::string Level(const std::string& N, const std::string& list) { return N + list; }
inline std::string Turbo(const std::string& N) { return N + "turbo"; }
inline std::string Nitrous(const std::string& N) { return N + "nos"; }
// Body-part slot T: the fitted part (1-based) and whether model k is owned.
inline std::string Part(const std::string& N, const std::string& slot) { return N + slot; }
inline std::string PartOwned(const std::string& N, const std::string& slot, int k) {
    return N + slot + std::to_string(k);
}
inline std::string ExtraOwned(const std::string& N, int k) { return N + "extra" + std::to_string(k); }
inline std::string ExtraFitted(const std::string& N, int code) { return N + "extraIns" + std::to_string(code); }
inline std::string Wheel(const std::string& N) { return N + "wheel"; }
inline std::string WheelOwned(const std::string& N, int k) { return N + "wheel" + std::to_string(k); }
inline std::string Sound(const std::string& N) { return N + "sound"; }
inline std::string SoundOwned(const std::string& N, int k) { return N + "sound" + std::to_string(k); }
inline std::string SoundPos(const std::string& N) { return N + "soundPos"; }
inline std::string BigSpeaker(const std::string& N) { return N + "BigSpeaker"; }
inline std::string SoundMat(const std::string& N) { return N + "SoundMat"; }
inline std::string HeadLights(const std::string& N) { return N + "HeadLights"; }

// Paint: one finish is a colour, a metallic and a glossiness key.
struct Finish {
    std::string colour, metallic, glossiness;
};
inline Finish BodyPaint(const std::string& N) { return {N + "Mat", N + "Met", N + "Glo"}; }
inline Finish MirrorPaint(const std::string& N) { return {N + "MirMat", N + "MirMet", N + "MirGlo"}; }
inline Finish RimPaint(const std::string& N) { return {N + "WheelMat", N + "WheelMet", N + "WheelGlo"}; }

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
