// The device back end, on SDL's file-writing driver: what the mixer renders
// really reaches the output. And without any device the run goes on silent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/synth.h"
#include "platform/core/log.h"

using namespace tt;

namespace {

// Holds an environment variable for the length of a test. setenv copies the value, but name stays
// a bare pointer that the destructor still needs, so the text it points to must outlive the
// object.
struct Env {
    const char* name;
    Env(const char* n, const std::string& v) : name(n) { setenv(n, v.c_str(), 1); }
    ~Env() { unsetenv(name); }
};

TEST(AudioDevice, WithoutADeviceTheRunGoesOnSilentAndSaysWhy) {
    Log::SetQuiet(true);
    // Declared before the audio system, so that SDL finds the driver name when audio is opened and
    // the variable is unset last.
    Env driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine engine;
    AudioSystem audio(engine, AudioSystem::Mode::Device);
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(audio.status().rfind("no sound: ", 0), 0u) << audio.status();
    auto& s = engine.CreateObject("s").AddComponent<AudioSource>();
    s.PlayOneShot(Synth::MakeEffect("Click"));
    EXPECT_EQ(s.oneShotsPlaying(), 1);
    // Silent mode still moves voices along: one 0.1 s frame is enough to end the click.
    engine.Frame(0.1f);
    EXPECT_EQ(s.oneShotsPlaying(), 0);
}

TEST(AudioDevice, PlayedSoundReachesTheDevice) {
    Log::SetQuiet(true);
    std::string file = ::testing::TempDir() + "tt_audio_out_" + std::to_string(::getpid()) + ".raw";
    Env driver("SDL_AUDIODRIVER", "disk");
    Env out("SDL_DISKAUDIOFILE", file);
    Env delay("SDL_DISKAUDIODELAY", "5");
    bool heard = false;
    {
        Engine engine;
        AudioSystem audio(engine, AudioSystem::Mode::Device);
        ASSERT_FALSE(audio.silent()) << audio.status();
        auto& s = engine.CreateObject("s").AddComponent<AudioSource>();
        s.clip = Synth::MakeHornLoop();
        s.loop = true;
        s.Play();
        // No frame is run here, so the sound has to reach the file without the game's help. Up to
        // 200 waits of 10 ms give the driver about two seconds.
        for (int i = 0; i < 200 && !heard; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(file, std::ios::binary);
            std::string data((std::istreambuf_iterator<char>(in)), {});
            // Samples are two bytes wide. The k + 1 bound copes with an empty file and a
            // half-written last sample: of 3 bytes, only the pair at 0 is read.
            for (std::size_t k = 0; k + 1 < data.size() && !heard; k += 2)
                heard = data[k] != 0 || data[k + 1] != 0;
        }
    }
    std::remove(file.c_str());
    EXPECT_TRUE(heard);
}

}  // namespace
