// Small building blocks for the synthesised sounds: a mono float buffer at the
// synth's rate, oscillators, envelopes, filters and a seeded noise source.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"

namespace tt::dsp {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(Synth::kSampleRate);

using Buffer = std::vector<float>;

inline Buffer Make(float seconds) { return Buffer(static_cast<std::size_t>(seconds * kRate), 0.0f); }
inline float TimeAt(std::size_t i) { return static_cast<float>(i) / kRate; }

// Deterministic noise, so an effect sounds the same on every run.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next() {  // -1 … 1
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }
    float Uniform(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    std::uint32_t state_;
};

// Rises over `attack`, then falls exponentially with time constant `decay`.
inline float Strike(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// A decaying sine partial added at `start` seconds.
void AddPartial(Buffer& b, float start, float freq, float amp, float attack, float decay);
// A sine sweep from f0 to f1 (exponential) shaped by a strike envelope.
void AddSweep(Buffer& b, float start, float length, float f0, float f1, float amp, float attack,
              float decay);
// A burst of noise, band-limited around `centre` Hz, with a strike envelope.
void AddNoiseBurst(Buffer& b, Noise& n, float start, float centre, float q, float amp,
                   float attack, float decay);

void LowPass(Buffer& b, float cutoff);
void HighPass(Buffer& b, float cutoff);
// Raised-cosine fades at both ends: the first and last samples are zero.
void FadeEnds(Buffer& b, float inSeconds, float outSeconds);
inline void FadeEnds(Buffer& b, float seconds) { FadeEnds(b, seconds, seconds); }
void Normalize(Buffer& b, float peak);

}  // namespace tt::dsp
