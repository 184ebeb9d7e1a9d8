/*
 * Plays generated tones through AudioSource components and through a bare Mixer, then checks
 * positions, voice counts, the play log and the rendered samples. The fixture tests advance the
 * engine with Run and read the state back from the source. For loudness, a frame first hands the
 * current gains to the mixer, and blocks are then rendered by hand and measured. The Mixer tests
 * do without an engine: they start voices under a group number, render blocks and examine the
 * interleaved stereo output.
 */
#include <algorithm>

#include "platform/audio/mixer.h"
#include "tests/platform/audio/audio_fixture.h"

using namespace tt;
using tt::testing::AudioFixture;
using tt::testing::Tone;

namespace {

TEST_F(AudioFixture, PlaysForTheClipLengthInRealTimeEvenWhenGameTimeStops) {
    source.clip = Tone("song", 1.0f);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    engine.SetTimeScale(0);  // the pause menu: sound goes on
    Run(0.9f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.9f, 0.021f);
    // Brings the total to 1.02 s, just past the clip's length. The source stops by itself and its
    // position returns to 0.
    Run(0.12f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0);
    ASSERT_EQ(audio.playLog().size(), 1u);
    EXPECT_EQ(audio.playLog()[0].clip, "song");
    EXPECT_FALSE(audio.playLog()[0].oneShot);
}

TEST_F(AudioFixture, PauseKeepsThePositionAndPlayOrUnPauseResume) {
    source.clip = Tone("song", 1.0f);
    source.Play();
    Run(0.3f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Longer than the 0.3 s already played, so a position that kept moving during the pause would
    // clearly miss the tolerance.
    Run(0.5f);
    EXPECT_NEAR(source.time(), 0.3f, 0.021f);
    source.Play();  // resumes, does not restart
    EXPECT_TRUE(source.isPlaying());
    Run(0.2f);
    EXPECT_NEAR(source.time(), 0.5f, 0.021f);
    source.Pause();
    source.UnPause();
    // Only the time spent playing counts: 0.3 + 0.2 + 0.52 = 1.02 s, just over the clip's length.
    Run(0.52f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playLog().size(), 1u);  // one start, two resumes

    source.Play();
    Run(0.4f);
    source.Stop();  // the next play starts from the beginning
    EXPECT_FALSE(source.isPaused());
    source.Play();
    // Checked without a frame in between, so the position must be reset by the calls themselves
    // and not by the next update.
    EXPECT_NEAR(source.time(), 0.0f, 1e-6f);
}

TEST_F(AudioFixture, OneShotsOverlapAndEndOnTheirOwn) {
    auto cash = Tone("Cash", 0.5f);
    source.PlayOneShot(cash);
    source.PlayOneShot(cash);  // same frame: two copies, not a restart
    EXPECT_EQ(source.oneShotsPlaying(), 2);
    Run(0.2f);
    source.PlayOneShot(Tone("Click", 0.1f));
    EXPECT_EQ(source.oneShotsPlaying(), 3);
    EXPECT_FALSE(source.isPlaying());  // one-shots are not the main clip
    // The two Cash copies are now 0.52 s old against a length of 0.5 s, and Click, started at 0.2
    // s, ended at 0.3 s.
    Run(0.32f);
    EXPECT_EQ(source.oneShotsPlaying(), 0);
    ASSERT_EQ(audio.playLog().size(), 3u);
    EXPECT_TRUE(std::all_of(audio.playLog().begin(), audio.playLog().end(),
                            [](const PlayRecord& r) { return r.oneShot; }));
    EXPECT_EQ(audio.playLog()[0].frame, audio.playLog()[1].frame);
}

TEST_F(AudioFixture, StopAndPauseTakeTheOneShotsAlong) {
    source.PlayOneShot(Tone("a", 1));
    source.Pause();
    // Twice the length of the one-shot, so it can only survive if the pause really holds its
    // position.
    Run(2);
    EXPECT_EQ(source.oneShotsPlaying(), 1);  // paused, still there
    source.Stop();
    EXPECT_EQ(source.oneShotsPlaying(), 0);
}

TEST_F(AudioFixture, LoopWrapsAndPitchChangesTheSpeed) {
    source.clip = Tone("loop", 0.5f);
    source.loop = true;
    source.Play();
    // Two full rounds of 0.5 s take 1.0 s, which leaves the position at 0.2 s in the third.
    Run(1.2f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 0.021f);

    auto& fast = engine.CreateObject("fast").AddComponent<AudioSource>();
    fast.clip = Tone("clip", 1.0f);
    // At double speed the 1 s clip lasts 0.5 s: still playing after 0.48 s, over after 0.52 s.
    fast.SetPitch(2);
    fast.Play();
    Run(0.48f);
    EXPECT_TRUE(fast.isPlaying());
    Run(0.04f);
    EXPECT_FALSE(fast.isPlaying());
}

TEST_F(AudioFixture, DisablingASourceStopsItAndADisabledSourceDoesNotPlay) {
    source.clip = Tone("song", 2);
    source.Play();
    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.voicesPlaying(), 0);
    // Both kinds of play are tried while the object is inactive, and neither may start a voice.
    // The same call works again once the object is active.
    source.Play();
    source.PlayOneShot(source.clip);
    EXPECT_EQ(audio.voicesPlaying(), 0);
    source.gameObject().SetActive(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

// The click of a button that ends the scene is heard to its end; the clip
// the source played, and anything it held paused, end with it.
TEST_F(AudioFixture, OneShotsRingOutAfterTheirSourceIsDestroyed) {
    // Destroying the whole object and destroying only the component must both let the click ring
    // out.
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject ? "object destroyed" : "source destroyed");
        auto& speaker = engine.CreateObject("menu button").AddComponent<AudioSource>();
        speaker.clip = Tone("song", 2);
        // A looping song never ends by itself, so if it falls silent later, the destruction did
        // it.
        speaker.loop = true;
        speaker.Play();
        speaker.PlayOneShot(Tone("Click", 0.3f));
        auto& held = engine.CreateObject("held").AddComponent<AudioSource>();
        held.PlayOneShot(Tone("Paused", 0.3f));
        // A paused one-shot has nobody left to resume it once its source is gone. Kept alive, it
        // would occupy a voice for good.
        held.Pause();
        if (wholeObject) {
            Destroy(&speaker.gameObject());
            Destroy(&held.gameObject());
        } else {
            Destroy(&speaker);
            Destroy(&held);
        }
        Run(0.1f);
        EXPECT_EQ(audio.voicesPlaying(), 1) << "the click alone";
        // 0.4 s have passed by then, more than the 0.3 s of the click.
        Run(0.3f);
        EXPECT_EQ(audio.voicesPlaying(), 0);
    }
}

// What reaches the speakers: the listener's volume, the source's volume and
// distance to the listener scale the mix.
struct MixLevel : AudioFixture {
    float Peak() {
        engine.Frame(0.0f);  // let the system apply the listener and the gains
        std::vector<std::int16_t> out(2 * 4410);
        // This block only lets a gain change run its course. The next one overwrites the buffer,
        // so the peak is taken from the settled level.
        audio.mixer().Render(out.data(), 4410);  // the level glides there
        audio.mixer().Render(out.data(), 4410);
        int peak = 0;
        for (auto s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return static_cast<float>(peak) / 32767.0f;
    }
};

TEST_F(MixLevel, ListenerVolumeScalesEverything) {
    source.clip = Tone("t", 1);
    source.loop = true;
    source.Play();
    // The tone itself peaks at 0.5 of full scale, the base for the products below: with a listener
    // volume of 0.1 and a source volume of 0.5 it comes to 0.5 * 0.1 * 0.5 = 0.025.
    EXPECT_NEAR(Peak(), 0.5f, 0.01f);
    AudioListener::SetVolume(0.5f);
    EXPECT_NEAR(Peak(), 0.25f, 0.01f);
    AudioListener::SetVolume(0.1f);
    EXPECT_NEAR(Peak(), 0.05f, 0.01f);
    source.SetVolume(0.5f);
    EXPECT_NEAR(Peak(), 0.025f, 0.01f);
    source.Stop();
    source.PlayOneShot(Tone("shot", 1), 0.5f);  // its own scale holds frame after frame
    // With the frame inside Peak, the gains are applied twice. If the second pass forgot the
    // one-shot's own scale, the result would be 0.025 instead of 0.0125.
    engine.Frame(0.0f);
    EXPECT_NEAR(Peak(), 0.5f * 0.1f * 0.5f * 0.5f, 0.005f);
    AudioListener::SetVolume(3);  // clamped
    EXPECT_NEAR(AudioListener::volume(), 1.0f, 1e-6f);
}

TEST_F(MixLevel, SpatialSourcesFadeWithDistance) {
    engine.CreateObject("ears").AddComponent<AudioListener>();
    source.clip = Tone("t", 1);
    source.loop = true;
    source.spatial = true;
    source.minDistance = 10;
    source.maxDistance = 30;
    source.Play();
    struct Case { float distance, peak; };
    // Within the minimum distance of 10 the tone keeps its 0.5. A distance of 20 lies halfway
    // between 10 and 30 and halves it to 0.25, and 40 is beyond the maximum, hence silent.
    for (Case c : {Case{5, 0.5f}, Case{20, 0.25f}, Case{40, 0}}) {
        source.transform().SetPosition({c.distance, 0, 0});
        EXPECT_NEAR(Peak(), c.peak, 0.01f) << c.distance;
    }
}

TEST(Mixer, ReleasingAGroupEndsItsPausedVoicesOnly) {
    Mixer m;
    auto clip = Tone("t", 1);
    std::uint64_t playing = m.Start(1, clip, 1, 1, false, true);
    std::uint64_t paused = m.Start(2, clip, 1, 1, false, true);
    // Pauses the second voice alone, as the first argument of Start put the two in different
    // groups. Releasing a group lets what still plays run on, but ends what could no longer be
    // resumed.
    m.PauseGroup(2, true);
    m.ReleaseGroup(1);
    m.ReleaseGroup(2);
    EXPECT_TRUE(m.Playing(playing));
    EXPECT_FALSE(m.Exists(paused));
}

TEST(Mixer, PitchResamplesTheWave) {
    Mixer mixer;
    auto clip = Tone("t", 1, 441);
    mixer.Start(1, clip, 1, 2, false, false);
    std::vector<std::int16_t> out(2 * 4410);
    mixer.Render(out.data(), 4410);
    int crossings = 0;
    // Looks at the left channel only, two entries per frame, and adds one whenever neighbouring
    // samples differ in sign.
    for (std::size_t i = 2; i < out.size(); i += 2) crossings += (out[i - 2] < 0) != (out[i] < 0);
    EXPECT_NEAR(crossings, 2 * 882 / 10 * 1, 3);  // 882 Hz over 0.1 s: 88 cycles, two crossings each
}

// Level changes and stops glide over milliseconds on the device: a jump of
// the wave is a click.
TEST(Mixer, LevelChangesAndStopsGlideInsteadOfJumping) {
    Mixer mixer;
    // A constant signal has no movement of its own, so a difference between neighbouring samples
    // can only come from the gain.
    auto dc = AudioClip::FromSamples("dc", std::vector<float>(44100, 0.5f), 1, 44100);
    std::uint64_t v = mixer.Start(1, dc, 1, 1, true, false);
    std::vector<std::int16_t> out(2 * 1024);
    mixer.Render(out.data(), 1024);
    EXPECT_NEAR(out[2046] / 32767.0, 0.5, 0.01);
    // Renders one block and checks its first and last left samples, out[0] and out[2046], then the
    // steps between. With at most 400 per frame, the drop from 0.5 to 0.1, about 13107, has to
    // spread over at least 33 frames.
    auto smooth = [&](double from, double to) {
        mixer.Render(out.data(), 1024);
        EXPECT_NEAR(out[0] / 32767.0, from, 0.02);
        EXPECT_NEAR(out[2046] / 32767.0, to, 0.01);
        for (std::size_t i = 2; i < out.size(); i += 2) ASSERT_LE(std::abs(out[i] - out[i - 2]), 400) << i;
    };
    mixer.SetMasterGain(0.2f);
    smooth(0.5, 0.1);
    mixer.Stop(v);
    EXPECT_FALSE(mixer.Exists(v));  // gone at once for the game
    EXPECT_EQ(mixer.Count(), 0);
    // The voice no longer exists for the caller, yet the block still starts at 0.1: the mixer
    // keeps fading what it has already stopped reporting.
    smooth(0.1, 0.0);
}

TEST(Mixer, SilentWithoutASystemAndSaysSoOnce) {
    Engine engine;
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one has to be put back before the test
    // returns.
    auto old = Log::SetSink([&](Log::Level, std::string_view l) { lines.emplace_back(l); });
    auto& s = engine.CreateObject("s").AddComponent<AudioSource>();
    s.clip = Tone("t", 1);
    s.Play();
    s.PlayOneShot(s.clip);
    Log::SetSink(old);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_LE(lines.size(), 1u);
}

}  // namespace
