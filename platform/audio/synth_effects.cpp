// The game's one-shot effects. Each recipe builds a mono buffer, then every
// effect gets the same finish: normalised and faded at both ends.
#include <functional>
#include <utility>

#include "platform/audio/synth.h"
#include "platform/audio/synth_dsp.h"

namespace tt::Synth {
namespace {
using namespace tt::dsp;

// A short, bright interface tick.
Buffer Click() {
    Buffer b = Make(0.045f);
    Noise n(1);
    AddPartial(b, 0, 2300, 0.6f, 0.0008f, 0.006f);
    AddPartial(b, 0, 4100, 0.25f, 0.0005f, 0.004f);
    AddNoiseBurst(b, n, 0, 5000, 2, 0.5f, 0.0003f, 0.003f);
    return b;
}

// A cash register: the drawer's thump, the tick of the keys, then two strikes
// of a bright bell with inharmonic partials ringing out.
Buffer Cash() {
    Buffer b = Make(0.9f);
    Noise n(2);
    AddSweep(b, 0, 0.08f, 160, 70, 0.5f, 0.002f, 0.03f);
    AddNoiseBurst(b, n, 0, 900, 1.5f, 0.5f, 0.001f, 0.02f);
    AddNoiseBurst(b, n, 0.04f, 3500, 3, 0.3f, 0.0005f, 0.006f);
    for (float at : {0.07f, 0.15f}) {
        float amp = at < 0.1f ? 0.45f : 0.6f;
        AddPartial(b, at, 2093, amp, 0.001f, 0.28f);
        AddPartial(b, at, 2637 * 1.01f, amp * 0.6f, 0.001f, 0.22f);
        AddPartial(b, at, 4186 * 1.03f, amp * 0.35f, 0.001f, 0.12f);
        AddPartial(b, at, 5588, amp * 0.2f, 0.001f, 0.07f);
    }
    return b;
}

// A rising major arpeggio with a held, shimmering top note: a reward.
Buffer UnlockCar() {
    Buffer b = Make(1.0f);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        float at = 0.09f * static_cast<float>(i);
        float decay = i == 3 ? 0.35f : 0.12f;
        AddPartial(b, at, notes[i], 0.5f, 0.004f, decay);
        AddPartial(b, at, notes[i] * 2, 0.18f, 0.004f, decay * 0.6f);
        AddPartial(b, at, notes[i] * 3, 0.07f, 0.004f, decay * 0.4f);
    }
    AddPartial(b, 0.27f, 1046.5f * 1.006f, 0.3f, 0.02f, 0.35f);  // slow beating: shimmer
    return b;
}

// A falling swoop with a soft pop at the end: something taken off.
Buffer Remove() {
    Buffer b = Make(0.32f);
    Noise n(4);
    AddSweep(b, 0, 0.26f, 950, 220, 0.6f, 0.01f, 0.12f);
    AddSweep(b, 0, 0.26f, 1900, 440, 0.15f, 0.01f, 0.08f);
    AddNoiseBurst(b, n, 0, 1800, 1, 0.25f, 0.03f, 0.06f);
    AddSweep(b, 0.24f, 0.06f, 300, 120, 0.5f, 0.002f, 0.015f);
    LowPass(b, 5000);
    return b;
}

// A wheel seated on the hub: a low thud, a metal clank, three ratchet ticks.
Buffer ChangeWheel() {
    Buffer b = Make(0.6f);
    Noise n(5);
    AddSweep(b, 0, 0.2f, 110, 55, 0.9f, 0.002f, 0.06f);
    AddNoiseBurst(b, n, 0, 400, 1, 0.5f, 0.001f, 0.03f);
    for (float f : {820.0f, 1370.0f, 2150.0f, 3310.0f}) AddPartial(b, 0.005f, f, 0.22f, 0.001f, 0.09f);
    for (int i = 0; i < 3; ++i) {
        float at = 0.3f + 0.07f * static_cast<float>(i);
        AddNoiseBurst(b, n, at, 3800, 4, 0.9f, 0.0004f, 0.005f);
        AddPartial(b, at, 2900, 0.3f, 0.0005f, 0.012f);
    }
    return b;
}

// A fuel pump: a motor hum with a slow throb under liquid gurgling (short
// bubbles whose pitch rises as they form), fading in and out.
Buffer FillFuel() {
    Buffer b = Make(1.4f);
    Noise n(6);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = TimeAt(i);
        float throb = 0.75f + 0.25f * std::sin(2 * kPi * 7 * t);
        b[i] += throb * (0.22f * std::sin(2 * kPi * 100 * t) + 0.1f * std::sin(2 * kPi * 200 * t));
    }
    Buffer flow = Make(1.4f);
    for (float& s : flow) s = n.Next() * 0.3f;
    LowPass(flow, 500);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += flow[i];
    for (float at = 0.05f; at < 1.3f; at += n.Uniform(0.025f, 0.07f)) {
        float f = n.Uniform(300, 700);
        AddSweep(b, at, 0.04f, f, f * 1.8f, n.Uniform(0.15f, 0.35f), 0.003f, 0.012f);
    }
    FadeEnds(b, 0.15f);
    return b;
}

// An impact wrench: a motor whine with hammer blows at `rate` per second,
// each a bright metallic crack. `spinDown` makes the motor slow at the end.
Buffer Wrench(std::uint32_t seed, float length, float rate, float whine, bool spinDown) {
    Buffer b = Make(length);
    Noise n(seed);
    float end = spinDown ? whine * 0.45f : whine * 1.1f;
    AddSweep(b, 0, length, whine, end, 0.18f, 0.02f, length);
    AddSweep(b, 0, length, whine * 2, end * 2, 0.06f, 0.02f, length);
    for (float at = 0.01f; at < length - 0.03f; at += 1 / rate) {
        AddNoiseBurst(b, n, at, n.Uniform(2200, 2800), 3, 0.5f, 0.0003f, 0.004f);
        AddPartial(b, at, 1650, 0.12f, 0.0003f, 0.006f);
    }
    return b;
}

// A hand ratchet: evenly spaced sharp ticks with a small metal ping.
Buffer Ratchet() {
    Buffer b = Make(0.4f);
    Noise n(8);
    for (int i = 0; i < 7; ++i) {
        float at = 0.01f + 0.052f * static_cast<float>(i);
        AddNoiseBurst(b, n, at, 4500, 5, 0.6f, 0.0002f, 0.003f);
        AddPartial(b, at, 3600, 0.2f, 0.0003f, 0.012f);
    }
    HighPass(b, 800);
    return b;
}

// An air tool: a hiss of compressed air and two heavy clanks.
Buffer AirTool() {
    Buffer b = Make(0.5f);
    Noise n(9);
    Buffer hiss = Make(0.5f);
    for (std::size_t i = 0; i < hiss.size(); ++i)
        hiss[i] = n.Next() * 0.35f * Strike(TimeAt(i), 0.02f, 0.15f);
    HighPass(hiss, 3000);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] += hiss[i];
    for (float at : {0.12f, 0.3f}) {
        AddNoiseBurst(b, n, at, 1200, 2, 0.6f, 0.0005f, 0.012f);
        for (float f : {640.0f, 1510.0f, 2380.0f}) AddPartial(b, at, f, 0.15f, 0.0005f, 0.05f);
    }
    return b;
}

// Two bell notes a fifth apart: a checkpoint passed.
Buffer Checkpoint() {
    Buffer b = Make(0.7f);
    for (auto [at, f] : {std::pair{0.0f, 1318.5f}, std::pair{0.1f, 1975.5f}}) {
        AddPartial(b, at, f, 0.5f, 0.002f, 0.22f);
        AddPartial(b, at, f * 2.01f, 0.15f, 0.002f, 0.1f);
        AddPartial(b, at, f * 3.02f, 0.06f, 0.002f, 0.05f);
    }
    return b;
}

// Countdown tones: a steady, slightly hollow tone with soft edges.
Buffer Tone(float freq, float length, float fifth) {
    Buffer b = Make(length);
    for (std::size_t i = 0; i < b.size(); ++i) {
        float t = TimeAt(i);
        float p = 2 * kPi * freq * t;
        b[i] = 0.6f * std::sin(p) + 0.15f * std::sin(3 * p) + 0.06f * std::sin(5 * p) +
               fifth * std::sin(1.5f * p);
    }
    FadeEnds(b, 0.008f);
    return b;
}

struct Recipe {
    std::string name;
    std::function<Buffer()> make;
    float peak;  // steady tones sit lower so they are not louder than the bursts
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"Click", Click, 0.8f},
        {"Cash", Cash, 0.8f},
        {"UnlockCar", UnlockCar, 0.8f},
        {"Remove", Remove, 0.7f},
        {"ChangeWheel", ChangeWheel, 0.8f},
        {"FillFuel", FillFuel, 0.7f},
        {"Pit1", [] { return Wrench(7, 0.45f, 24, 1200, false); }, 0.8f},
        {"Pit2", Ratchet, 0.8f},
        {"Pit3", [] { return Wrench(10, 0.65f, 30, 1500, true); }, 0.75f},
        {"Pit4", AirTool, 0.8f},
        {"Checkpoint", Checkpoint, 0.8f},
        {"Beep", [] { return Tone(880, 0.18f, 0); }, 0.4f},
        {"Go", [] { return Tone(1760, 0.55f, 0.2f); }, 0.4f},
        // The parking sensors' pip, short enough to repeat back to back as a steady tone.
        {"Sensor", [] { return Tone(1975.5f, 0.09f, 0); }, 0.4f},
    };
    return recipes;
}

}  // namespace

AudioClipPtr MakeEffect(std::string_view name) {
    for (const auto& r : Recipes()) {
        if (r.name != name) continue;
        Buffer b = r.make();
        FadeEnds(b, 0.002f, 0.02f);  // quick in, so strikes stay sharp; a soft tail out
        Normalize(b, r.peak);
        return AudioClip::FromSamples(r.name, b, 1, kSampleRate);
    }
    return nullptr;
}

const std::vector<std::string>& EffectNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& r : Recipes()) out.push_back(r.name);
        return out;
    }();
    return names;
}

std::vector<AudioClipPtr> MakeAllEffects() {
    std::vector<AudioClipPtr> out;
    for (const auto& n : EffectNames()) out.push_back(MakeEffect(n));
    return out;
}

}  // namespace tt::Synth
