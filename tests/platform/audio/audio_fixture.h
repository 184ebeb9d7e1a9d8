// An engine with the silent audio back end and one source to play on.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace tt::testing {

// A mono sine clip: `seconds` long, peak 0.5.
inline AudioClipPtr Tone(const std::string& name, float seconds, float hz = 441, int rate = 44100) {
    std::vector<float> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(2 * 3.14159265f * hz * static_cast<float>(i) / rate);
    return AudioClip::FromSamples(name, s, 1, rate);
}

struct AudioFixture : ::testing::Test {
    AudioFixture() {
        Log::SetQuiet(true);
        AudioListener::SetVolume(1);
    }
    ~AudioFixture() override { AudioListener::SetVolume(1); }
    void Run(float seconds, float step = 0.02f) {
        for (float t = 0; t < seconds - 1e-4f; t += step) engine.Frame(step);
    }
    Engine engine;
    AudioSystem audio{engine};
    AudioSource& source = engine.CreateObject("speaker").AddComponent<AudioSource>();
};

}  // namespace tt::testing
