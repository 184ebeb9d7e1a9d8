/*
 * Mixes strikes, sweeps and filtered noise into a mono buffer the caller has already sized, then
 * filters, fades or scales it in place. The generators add to what is there, so layers can
 * overlap, and sound past the buffer's end is cut off. Each burst advances the caller's Noise, so
 * the order of bursts changes how they sound.
 */
#include "platform/audio/synth.h"

#include <algorithm>

#include "platform/audio/synth_dsp.h"

namespace tt::dsp {

void AddPartial(Buffer& b, float start, float freq, float amp, float attack, float decay) {
    auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    for (std::size_t i = first; i < b.size(); ++i) {
        float t = TimeAt(i) - start;
        float e = Strike(t, attack, decay);
        // The envelope also starts near zero, so this waits for the attack to end. It falls below
        // 1e-4 about 9.2 decays later: 55 ms for a decay of 0.006 s.
        if (t > attack && e < 1e-4f) break;
        b[i] += amp * e * std::sin(2 * kPi * freq * t);
    }
}

void AddSweep(Buffer& b, float start, float length, float f0, float f1, float amp, float attack,
              float decay) {
    auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    auto last = std::min(b.size(), static_cast<std::size_t>((start + length) * kRate));
    float phase = 0;
    for (std::size_t i = first; i < last; ++i) {
        float t = TimeAt(i) - start;
        float f = f0 * std::pow(f1 / f0, t / length);
        // Phase is summed per sample because f moves; sin(2πft) with a changing f would give the
        // wrong pitch.
        phase += 2 * kPi * f / kRate;
        b[i] += amp * Strike(t, attack, decay) * std::sin(phase);
    }
}

void AddNoiseBurst(Buffer& b, Noise& n, float start, float centre, float q, float amp,
                   float attack, float decay) {
    // A two-pole resonator (state-variable band pass) over white noise.
    float f = 2 * std::sin(kPi * std::min(centre, kRate / 6) / kRate);
    float damp = 1 / std::max(q, 0.5f);
    float low = 0, band = 0;
    auto first = static_cast<std::size_t>(std::max(0.0f, start) * kRate);
    for (std::size_t i = first; i < b.size(); ++i) {
        float t = TimeAt(i) - start;
        float e = Strike(t, attack, decay);
        if (t > attack && e < 1e-4f) break;
        float high = n.Next() - low - damp * band;
        band += f * high;
        low += f * band;
        // The resonance gains about 1 / damp at its centre, so scaling by damp keeps a high q from
        // being louder.
        b[i] += amp * e * band * damp;
    }
}

void LowPass(Buffer& b, float cutoff) {
    float a = 1 - std::exp(-2 * kPi * cutoff / kRate);
    float y = 0;
    for (float& s : b) s = y += a * (s - y);
}

void HighPass(Buffer& b, float cutoff) {
    float a = std::exp(-2 * kPi * cutoff / kRate);
    float prevIn = 0, prevOut = 0;
    for (float& s : b) {
        float out = a * (prevOut + s - prevIn);
        prevIn = s;
        s = prevOut = out;
    }
}

void FadeEnds(Buffer& b, float inSeconds, float outSeconds) {
    auto ramp = [&](float seconds, bool atEnd) {
        // At most half the buffer, so the two ramps never overlap.
        auto n = std::min(b.size() / 2, static_cast<std::size_t>(seconds * kRate));
        for (std::size_t i = 0; i < n; ++i) {
            float w = 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(n));
            b[atEnd ? b.size() - 1 - i : i] *= w;
        }
    };
    ramp(inSeconds, false);
    ramp(outSeconds, true);
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::abs(s));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& s : b) s *= peak / m;
}

}  // namespace tt::dsp
