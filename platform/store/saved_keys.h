// The saved game's key names, built in one place. Keys are plain
// concatenations (a car's ID or catalogue name, a slot, a number) and stored
// files rely on every letter, so code asks here instead of gluing strings.
// They sit beside the store so that every folder that reads or writes the
// save, from the vehicle package up, names its keys the same way.
#pragma once

#include <string>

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

// Progress.
inline constexpr const char* kMoney = "Money";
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

// Ownership and tuning, by the car's catalogue name N.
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

// Fitment per axle (0 front, 1 rear).
inline std::string Size(const std::string& N, int axle) { return N + "size" + std::to_string(axle); }
inline std::string Width(const std::string& N, int axle) { return N + "width" + std::to_string(axle); }
inline std::string Camber(const std::string& N, int axle) { return N + "camber" + std::to_string(axle); }
inline std::string Height(const std::string& N, int axle) { return N + "height" + std::to_string(axle); }

// Paint: one finish is a colour, a metallic and a glossiness key.
struct Finish {
    std::string colour, metallic, glossiness;
};
inline Finish BodyPaint(const std::string& N) { return {N + "Mat", N + "Met", N + "Glo"}; }
inline Finish MirrorPaint(const std::string& N) { return {N + "MirMat", N + "MirMet", N + "MirGlo"}; }
inline Finish RimPaint(const std::string& N) { return {N + "WheelMat", N + "WheelMet", N + "WheelGlo"}; }

// Race hand-over and records.
inline constexpr const char* kDrag = "Drag";
inline constexpr const char* kDrift = "Drift";
inline constexpr const char* kDrift2 = "Drift2";
inline constexpr const char* kTimeRace = "TimeRace";
inline std::string DragRecord(int distanceM) { return "DragRecord" + std::to_string(distanceM); }
inline std::string DriftRecord(int seconds) { return "DriftRecord" + std::to_string(seconds); }
inline std::string TimeRaceRecord(int track) { return "TimeRaceRecord" + std::to_string(track); }

}  // namespace tt::keys
