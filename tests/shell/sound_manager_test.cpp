/*
 * Checks that a SoundManager finds a clip by its name and plays it as a one-shot on its
 * AudioSource. Each test adds the manager to a fresh object, calls PlaySoundEffect, and then reads
 * either the audio system's play log or the source's count of running one-shots. The log shows
 * what was started, the count shows what is still sounding.
 */
#include "shell/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/synth.h"
#include "shell_fixture.h"

using namespace tt;
using tt::testing::ShellTest;

namespace {

using SoundManagerTest = ShellTest;

// One channel at 8000 samples a second, so 0.1 s gives 800 samples and 2 s gives 16000.
AudioClipPtr Tone(const char* name, float seconds) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<std::size_t>(seconds * 8000), 0.1f), 1, 8000);
}

TEST_F(SoundManagerTest, PlaysTheGameEffectsByName) {
    SoundManager& sm = engine().CreateObject("Sounds").AddComponent<SoundManager>();
    // No AudioSource was added by hand, so the manager has to provide one itself.
    ASSERT_NE(sm.source, nullptr);
    for (const char* name : {"Click", "Cash", "UnlockCar", "Remove", "ChangeWheel", "FillFuel", "Pit1", "Pit2", "Pit3", "Pit4"}) {
        // Emptied for each name, so that entry 0 below belongs to this call alone.
        audio().ClearPlayLog();
        sm.PlaySoundEffect(name);
        ASSERT_EQ(audio().playLog().size(), 1u) << name;
        EXPECT_EQ(audio().playLog()[0].clip, name);
        EXPECT_TRUE(audio().playLog()[0].oneShot);
    }
}

TEST_F(SoundManagerTest, UnknownOrMisspelledNamePlaysNothing) {
    SoundManager& sm = engine().CreateObject("Sounds").AddComponent<SoundManager>();
    // Names must match exactly: a change of case or a trailing space is enough to miss "Cash".
    for (const char* name : {"", "Horn", "cash", "Cash ", "Pit9"}) sm.PlaySoundEffect(name);
    EXPECT_TRUE(audio().playLog().empty());
    EXPECT_EQ(sm.source->oneShotsPlaying(), 0);
}

TEST_F(SoundManagerTest, TwoCashInOneFrameOverlap) {
    SoundManager& sm = engine().CreateObject("Sounds").AddComponent<SoundManager>();
    engine().Frame(0.02f);
    sm.PlaySoundEffect("Cash");
    sm.PlaySoundEffect("Cash");
    EXPECT_EQ(sm.source->oneShotsPlaying(), 2);
    engine().Frame(0.02f);
    EXPECT_EQ(sm.source->oneShotsPlaying(), 2);  // the second did not cut the first
    ASSERT_EQ(audio().playLog().size(), 2u);
    EXPECT_EQ(audio().playLog()[0].frame, audio().playLog()[1].frame);
}

TEST_F(SoundManagerTest, FirstClipOfADuplicatedNameWins) {
    GameObject& o = engine().CreateObject("Sounds");
    AudioSource& src = o.AddComponent<AudioSource>();
    SoundManager& sm = o.AddComponent<SoundManager>();
    EXPECT_EQ(sm.source, &src);  // the object's own source is used
    sm.sounds = {Tone("Beep", 0.1f), Tone("Beep", 2.0f)};
    sm.PlaySoundEffect("Beep");
    // 0.5 s lies between the two lengths: the 2 s clip would still be counted here.
    Run(0.5f);
    EXPECT_EQ(src.oneShotsPlaying(), 0);  // the short one played, and ended
}

}  // namespace
