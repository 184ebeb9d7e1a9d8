// Sound effects made in code, so no recorded file ships with the game. Each
// effect is short and shaped by envelopes (no clicks at its ends).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace tt::Synth {

constexpr int kSampleRate = 44100;

// "Click", "Cash", "UnlockCar", "Remove", "ChangeWheel", "FillFuel",
// "Pit1" … "Pit4", "Checkpoint", "Beep", "Go", "Sensor". Null for any other name.
AudioClipPtr MakeEffect(std::string_view name);
const std::vector<std::string>& EffectNames();
// Every effect, named, in the order of EffectNames (a SoundManager's list).
std::vector<AudioClipPtr> MakeAllEffects();

// Seamless loops for the engine sound: a low-load layer and a high-load layer,
// both recorded at EngineLoopRpm(). And a two-tone car horn loop.
AudioClipPtr MakeEngineLoop(bool highLoad);
float EngineLoopRpm();
AudioClipPtr MakeHornLoop();
// Tyres sliding on tarmac: a squeal loop for drifts and hard braking.
AudioClipPtr MakeSkidLoop();

}  // namespace tt::Synth
