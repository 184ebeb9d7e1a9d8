// Seamless loops for the engine and the horn. Everything in a loop repeats a
// whole number of times over the loop's length, and pulse tails that run past
// the end wrap to the start, so the seam cannot click.
#include <cmath>

#include "platform/audio/synth.h"
#include "platform/audio/synth_dsp.h"

namespace tt::Synth {
namespace {
using namespace tt::dsp;

constexpr int kCyclePeriod = 660;  // samples between firings at the loop's rpm
constexpr int kCycles = 48;        // firings per loop (0.72 s)

// A circular one-pole low pass: run twice so the state at the seam is settled.
void LowPassCircular(Buffer& b, float cutoff) {
    float a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    float y = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : b) {
            y += a * (s - y);
            if (pass == 1) s = y;
        }
}

}  // namespace

// Four cylinders fire twice per revolution: rpm = firing rate × 30.
float EngineLoopRpm() { return kRate / kCyclePeriod * 30.0f; }

AudioClipPtr MakeEngineLoop(bool highLoad) {
    const std::size_t n = static_cast<std::size_t>(kCyclePeriod) * kCycles;
    Buffer b(n, 0.0f);
    Noise noise(highLoad ? 21 : 20);
    // Each firing rings the exhaust: damped resonances plus a puff of noise.
    const float res1 = highLoad ? 260.0f : 150.0f, res2 = highLoad ? 720.0f : 410.0f;
    const float tau = highLoad ? 0.0045f : 0.0065f;
    const float rasp = highLoad ? 0.5f : 0.18f;
    for (int k = 0; k < kCycles; ++k) {
        float amp = 1 + 0.18f * noise.Next();  // no two firings alike
        std::size_t start = static_cast<std::size_t>(k) * kCyclePeriod;
        for (std::size_t j = 0; j < static_cast<std::size_t>(kCyclePeriod) * 3; ++j) {
            float t = static_cast<float>(j) / kRate;
            float e = std::exp(-t / tau);
            float s = std::sin(2 * kPi * res1 * t) + 0.45f * std::sin(2 * kPi * res2 * t) +
                      rasp * noise.Next();
            b[(start + j) % n] += amp * e * s;
        }
    }
    // The firing fundamental itself, which carries the engine's pitch.
    for (std::size_t i = 0; i < n; ++i) {
        float phase = 2 * kPi * static_cast<float>(i) / kCyclePeriod;
        b[i] += 0.5f * std::sin(phase) + 0.2f * std::sin(2 * phase + 0.7f);
    }
    LowPassCircular(b, highLoad ? 3500.0f : 1600.0f);
    Normalize(b, 0.7f);
    return AudioClip::FromSamples(highLoad ? "EngineHigh" : "EngineLow", b, 1, kSampleRate);
}

// Two tones a major third apart, like a car's twin horn, rich in odd
// harmonics; 0.5 s holds a whole number of cycles of each.
AudioClipPtr MakeHornLoop() {
    Buffer b = Make(0.5f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = TimeAt(i);
        float s = 0;
        for (float f : {420.0f, 524.0f})
            for (int h = 1; h <= 7; ++h)
                s += std::sin(2 * kPi * f * static_cast<float>(h) * t) / static_cast<float>(h * h) *
                     (h % 2 ? 1.0f : 0.5f);
        b[i] = s;
    }
    Normalize(b, 0.7f);
    return AudioClip::FromSamples("Horn", b, 1, kSampleRate);
}

// Noise through two narrow resonances (the squeal) with a slow wobble. Made
// longer than the loop, then the extra tail is cross-faded into the start so
// the seam joins noise to noise.
AudioClipPtr MakeSkidLoop() {
    const float loop = 0.8f, overlap = 0.1f;
    Buffer raw = Make(loop + overlap);
    Noise noise(30);
    for (auto [centre, amp] : {std::pair{1750.0f, 1.0f}, std::pair{2650.0f, 0.55f}}) {
        Buffer band = Make(loop + overlap);
        AddNoiseBurst(band, noise, 0, centre, 14, amp, 0.0001f, 1000);
        for (std::size_t i = 0; i < raw.size(); ++i) raw[i] += band[i];
    }
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] *= 0.8f + 0.2f * std::sin(2 * kPi * 10 * TimeAt(i));  // 8 whole wobbles a loop
    const std::size_t n = static_cast<std::size_t>(loop * kRate);
    const std::size_t fade = raw.size() - n;
    Buffer b(raw.begin(), raw.begin() + static_cast<std::ptrdiff_t>(n));
    for (std::size_t i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        b[i] = b[i] * w + raw[n + i] * (1 - w);
    }
    Normalize(b, 0.6f);
    return AudioClip::FromSamples("Skid", b, 1, kSampleRate);
}

}  // namespace tt::Synth
