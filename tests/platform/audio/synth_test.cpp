/*
 * Examines the synthesised sounds as raw samples. Effects are made by name and checked for length,
 * level, silent ends and repeatability. Loops are checked at the point where their last sample
 * meets their first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/audio/synth.h"

using namespace tt;

namespace {

int Peak(const AudioClip& c) {
    int p = 0;
    for (auto s : c.pcm()) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(Synth, EveryEffectIsShortLoudEnoughAndStartsAndEndsInSilence) {
    const std::vector<std::string> expected = {"Click", "Cash", "UnlockCar", "Remove", "ChangeWheel",
                                               "FillFuel", "Pit1", "Pit2", "Pit3", "Pit4",
                                               "Checkpoint", "Beep", "Go", "Sensor"};
    // The order counts as well as the names, since whole vectors are compared.
    EXPECT_EQ(Synth::EffectNames(), expected);
    for (const auto& name : expected) {
        auto clip = Synth::MakeEffect(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_LT(clip->length(), 1.5f) << name;
        EXPECT_EQ(clip->pcm().front(), 0) << name;  // no click at either end
        EXPECT_EQ(clip->pcm().back(), 0) << name;
        // In samples the peak must lie between about 11468 and 26214, well below the 16-bit limit
        // of 32767.
        EXPECT_GE(Peak(*clip), 0.35 * 32767) << name;  // clearly audible, never clipping
        EXPECT_LE(Peak(*clip), 0.8 * 32767 + 1) << name;
    }
    EXPECT_EQ(Synth::MakeEffect("Pit5"), nullptr);
    EXPECT_EQ(Synth::MakeEffect("click"), nullptr);  // names are exact
}

TEST(Synth, EffectsAreTheSameOnEveryRun) {
    // Compares two separately made clips sample by sample, so randomness that differs between
    // calls would fail here.
    EXPECT_EQ(Synth::MakeEffect("FillFuel")->pcm(), Synth::MakeEffect("FillFuel")->pcm());
}

// A loop's seam must be no rougher than the wave itself, or it clicks once a
// loop.
TEST(Synth, LoopsJoinWithoutAStep) {
    for (const auto& clip : {Synth::MakeEngineLoop(false), Synth::MakeEngineLoop(true), Synth::MakeHornLoop(),
                            Synth::MakeSkidLoop()}) {
        const auto& p = clip->pcm();
        int largest = 0;
        // The steepest step inside the loop is the yardstick for the seam, where playback jumps
        // from the last sample to the first.
        for (std::size_t i = 1; i < p.size(); ++i) largest = std::max(largest, std::abs(p[i] - p[i - 1]));
        EXPECT_LE(std::abs(p.front() - p.back()), largest) << clip->name();
        EXPECT_GT(largest, 0) << clip->name();
    }
}

}  // namespace
