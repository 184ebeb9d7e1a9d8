/*
 * Takes AudioClip through a disk round trip, through files that cannot be loaded, and through
 * samples handed over in memory. Each disk test keeps its files in a TempDir of its own, which
 * must outlive the loads because its destructor deletes them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "tests/audio/audio_fixture.h"

using namespace tt;

namespace {

// The process id keeps parallel test processes apart. Two alive in one process would share the
// folder, and the first to go would empty it.
struct TempDir {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("tt_audio_" + std::to_string(::getpid()));
    TempDir() { std::filesystem::create_directories(path); }
    ~TempDir() { std::filesystem::remove_all(path); }
};

TEST(AudioClip, WavWrittenAndReadBackKeepsLengthAndName) {
    TempDir dir;
    auto clip = tt::testing::Tone("x", 0.25f, 441, 22050);
    std::string error;
    ASSERT_TRUE(clip->SaveWav(dir.path / "my song.wav", &error)) << error;
    auto loaded = AudioClip::Load(dir.path / "my song.wav", &error);
    ASSERT_TRUE(loaded) << error;
    // The name is the file's without its extension, not the "x" the tone was made with.
    EXPECT_EQ(loaded->name(), "my song");
    EXPECT_NEAR(loaded->length(), 0.25f, 0.002f);  // resampled to the mix rate, same duration
    EXPECT_EQ(loaded->channels(), 2);
}

TEST(AudioClip, BadFilesFailWithTheirNameAndAReason) {
    TempDir dir;
    std::ofstream(dir.path / "broken.wav") << "RIFF\x10\0\0\0WAVEfmt garbage that is not audio";
    std::ofstream(dir.path / "empty.ogg");
    for (auto name : {"broken.wav", "empty.ogg", "missing.mp3"}) {
        std::string error;
        EXPECT_EQ(AudioClip::Load(dir.path / name, &error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        // Longer than folder and file name together, so the message also holds a reason.
        EXPECT_GT(error.size(), std::string(name).size() + dir.path.string().size() + 3) << error;
    }
}

TEST(AudioClip, SamplesMadeInCodeAreClampedAndTimed) {
    // Four samples in two channels are 2 frames, and at 4 frames a second that is 0.5 s. 2 and -2
    // are clamped to 1 and -1 before scaling by 32767, so the lowest value is -32767, not -32768.
    auto clip = AudioClip::FromSamples("s", {0.0f, 2.0f, -2.0f, 0.5f}, 2, 4);
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->pcm()[1], 32767);
    EXPECT_EQ(clip->pcm()[2], -32767);
}

}  // namespace
