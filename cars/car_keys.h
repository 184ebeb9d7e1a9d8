// A car's own saved keys: its place and fuel by car ID, its tuning and paint
// by catalogue name N. Stored files rely on every letter, so code asks here
// instead of gluing strings. Ownership ("Buy", which the shell's first start
// grants too) comes from the store's header, the wheel fitment from the
// vehicle's, which reads it.
#pragma once

#include <string>

#include "platform/store/saved_keys.h"
#include "platform/vehicle/fitment_keys.h"

namespace tt::keys {

// A car's place in the city, by car ID.
inline std::string CarOn(int id) { return "car" + std::to_string(id) + "On"; }
inline std::string CarPos(int id) { return "car" + std::to_string(id) + "Pos"; }
inline std::string CarRot(int id) { return "car" + std::to_string(id) + "Rot"; }
inline std::string CarFuel(int id) { return "car" + std::to_string(id) + "Fuel"; }

// Tuning, by the car's catalogue name N.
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

}  // namespace tt::keys
