#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/audio/audio_clip.h"
#include "tests/platform/audio/audio_fixture.h"
#include "tests/platform/audio/music_inputs.h"

using namespace tt;

namespace {

// The process id in the name keeps test programs that run side by side out of each other's files.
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
    EXPECT_EQ(loaded->name(), "my song");
    EXPECT_NEAR(loaded->length(), 0.25f, 0.002f);  // resampled to the mix rate, same duration
    // The tone was mono, so loading also turns it into stereo.
    EXPECT_EQ(loaded->channels(), 2);
}

TEST(AudioClip, BadFilesFailWithTheirNameAndAReason) {
    TempDir dir;
    std::ofstream(dir.path / "broken.wav") << "RIFF\x10\0\0\0WAVEfmt garbage that is not audio";
    std::ofstream(dir.path / "empty.ogg");
    // Headers that claim about 4 GB of sound in a file of a few bytes.
    const std::string fmt("fmt \x10\0\0\0\x01\0\x02\0\x44\xac\0\0\x10\xb1\x02\0\x04\0\x10\0", 24);
    std::ofstream(dir.path / "huge.wav", std::ios::binary) << std::string("RIFF\x24\0\0\0WAVE", 12) << fmt
                                                           << std::string("data\x49\xe6\xe6\xe6", 8) << "dj";
    std::ofstream(dir.path / "huge2.wav", std::ios::binary) << std::string("WAVE", 4) << fmt
                                                            << std::string("data\x49\0\xff\xff", 8) << "dj";
    // An ID3 tag whose first frame's size is text: it crashed the MP3 decoder.
    tt::testing::WriteDamagedId3Mp3(dir.path / "tags.mp3");
    for (auto name : {"broken.wav", "empty.ogg", "missing.mp3", "huge.wav", "huge2.wav", "tags.mp3"}) {
        std::string error;
        EXPECT_EQ(AudioClip::Load(dir.path / name, &error), nullptr) << name;
        EXPECT_NE(error.find(name), std::string::npos) << error;
        EXPECT_GT(error.size(), std::string(name).size() + dir.path.string().size() + 3) << error;
    }
}

// The smallest four-channel tracker module: one pattern of 64 rows at the
// default speed (6 ticks of 20 ms a row), one note of a looping wave at row 0.
std::string TinyMod() {
    // The header is a 20-byte title, 31 sample records of 30 bytes, two single bytes, 128
    // positions and a 4-byte tag: 1084 in all.
    std::string m(1084, '\0');
    m.replace(0, 8, "tt-test ");
    const int words = 64;
    // Lengths count 16-bit words, high byte first: 64 words are stored as 0 and 64 and stand for
    // the 128 bytes of wave added at the end.
    m[20 + 22] = static_cast<char>(words >> 8);
    m[20 + 23] = static_cast<char>(words & 0xff);
    m[20 + 25] = 64;                  // volume
    m[20 + 29] = static_cast<char>(words);  // repeat length: loop the whole wave
    m[950] = 1;                       // one position in the song
    m[951] = 127;
    m.replace(1080, 4, "M.K.");
    // 64 rows of four channels with 4 bytes a note make 1024 bytes.
    std::string pattern(64 * 4 * 4, '\0');
    const int period = 428;
    pattern[0] = static_cast<char>(period >> 8);
    pattern[1] = static_cast<char>(period & 0xff);
    pattern[2] = 0x10;  // sample 1
    m += pattern;
    for (int i = 0; i < words * 2; ++i) m += static_cast<char>(i < words ? 90 : -90);
    return m;
}

TEST(AudioClip, TrackerModulesDecodeToTheirSongLength) {
    TempDir dir;
    {
        std::string mod = TinyMod();
        // The stream is a temporary, so the file is closed at the end of this statement, before it
        // is loaded.
        std::ofstream(dir.path / "tune.mod", std::ios::binary).write(mod.data(), static_cast<std::streamsize>(mod.size()));
    }
    std::string error;
    auto clip = AudioClip::Load(dir.path / "tune.mod", &error);
    ASSERT_TRUE(clip) << error;
    // 64 rows of 6 ticks of 20 ms last 7.68 seconds.
    EXPECT_NEAR(clip->length(), 64 * 0.12f, 0.3f);
    int peak = 0;
    for (auto v : clip->pcm()) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_GT(peak, 1000);  // the note is heard
}

TEST(AudioClip, SamplesMadeInCodeAreClampedAndTimed) {
    // Four samples in two channels are 2 frames, which last half a second at 4 frames a second.
    // The samples of 2 and -2 are cut to full scale, which is 32767 on both sides.
    auto clip = AudioClip::FromSamples("s", {0.0f, 2.0f, -2.0f, 0.5f}, 2, 4);
    EXPECT_EQ(clip->frames(), 2u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->pcm()[1], 32767);
    EXPECT_EQ(clip->pcm()[2], -32767);
}

}  // namespace
