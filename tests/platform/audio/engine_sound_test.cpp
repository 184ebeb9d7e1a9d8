/*
 * Drives a car's engine, horn and tyre sounds through their inputs, lets the fixture's clock run,
 * and then checks pitch, gains and which clips are sounding. Inputs act over time, so a Run has to
 * come between setting one and checking its effect. The clips are found by name among the audio
 * sources on the car's own object.
 */
#include "platform/audio/engine_sound.h"

#include "platform/audio/synth.h"
#include "tests/platform/audio/audio_fixture.h"

using namespace tt;
using tt::testing::AudioFixture;

namespace {

struct EngineSoundTest : AudioFixture {
    EngineSound& car = engine.CreateObject("car").AddComponent<EngineSound>();
    int Playing(const std::string& clip) {
        int n = 0;
        // The order of the tests matters: a source without a clip is passed over before its name
        // is read.
        for (auto* s : car.gameObject().GetComponents<AudioSource>())
            n += s->isPlaying() && s->clip && s->clip->name() == clip;
        return n;
    }
};

TEST_F(EngineSoundTest, PitchAndLoudnessFollowRpmAndThrottle) {
    car.SetInputs(car.idleRpm, 0);
    Run(1);
    EXPECT_NEAR(car.pitch(), car.idleRpm / Synth::EngineLoopRpm(), 0.01f);
    EXPECT_EQ(Playing("EngineLow"), 1);
    EXPECT_EQ(Playing("EngineHigh"), 1);
    float idleLow = car.lowGain(), idleHigh = car.highGain();
    EXPECT_GT(idleLow, idleHigh);

    car.SetInputs(6500, 1);
    Run(1);
    EXPECT_NEAR(car.pitch(), 6500 / Synth::EngineLoopRpm(), 0.05f);
    EXPECT_GT(car.highGain(), car.lowGain());
    // Throttle must raise the sum of both layers, not merely shift loudness from the low loop to
    // the high one.
    EXPECT_GT(car.highGain() + car.lowGain(), idleLow + idleHigh);
}

TEST_F(EngineSoundTest, RpmChangesAreSmoothedNotJumped) {
    car.SetInputs(car.idleRpm, 0);
    Run(1);
    float before = car.pitch();
    car.SetInputs(6000, 1);
    Run(0.02f);
    EXPECT_GT(car.pitch(), before);
    // Half the target is the pitch of 3000 rpm; after 0.02 s the sound must have started to rise
    // but still be below that.
    EXPECT_LT(car.pitch(), 6000 / Synth::EngineLoopRpm() * 0.5f);
}

TEST_F(EngineSoundTest, AStoppedEngineFadesToSilence) {
    car.SetInputs(3000, 1);
    Run(0.5f);
    car.SetRunning(false);
    Run(1.5f);
    // Fading out must end with both sources stopped, not playing on at zero gain.
    EXPECT_EQ(Playing("EngineLow") + Playing("EngineHigh"), 0);
}

TEST_F(EngineSoundTest, HornSoundsWhileHeld) {
    Run(0.1f);
    car.SetHorn(true);
    Run(0.1f);
    EXPECT_EQ(Playing("Horn"), 1);
    Run(2);  // a loop: it lasts as long as the button is held
    EXPECT_EQ(Playing("Horn"), 1);
    car.SetHorn(false);
    Run(0.3f);
    EXPECT_EQ(Playing("Horn"), 0);
}

TEST_F(EngineSoundTest, TyresSquealWhileTheySlide) {
    Run(0.1f);
    EXPECT_EQ(Playing("Skid"), 0);
    car.SetSkid(1);
    Run(0.3f);
    EXPECT_EQ(Playing("Skid"), 1);
    // The bound is scaled by car.volume because the skid gain includes it.
    EXPECT_GT(car.skidGain(), 0.4f * car.volume);
    car.SetSkid(0);
    Run(1);
    EXPECT_EQ(Playing("Skid"), 0);
}

}  // namespace
