// The music files the fuzzer found that crashed a decoder or took all the
// memory, kept as hex text in tools/fuzz/music_findings (NAME.ENDING.hex):
// each is now played or refused with a reason, and holds little memory.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_stream.h"
#include "tests/platform/audio/music_inputs.h"

using namespace tt;

namespace {

TEST(MusicFindings, EachIsPlayedOrRefusedWithAReason) {
    tt::testing::MusicDir dir;
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TT_MUSIC_FINDINGS)) {
        if (entry.path().extension() != ".hex") continue;
        ++found;
        const std::string name = entry.path().stem().string();  // keeps the music ending
        auto file = dir.Write(name, tt::testing::FromHex(entry.path()));
        std::string error;
        AudioClipPtr clip = AudioClip::OpenMusic(file, &error);
        if (!clip) {
            EXPECT_NE(error.find(name), std::string::npos) << error;
            EXPECT_GT(error.size(), file.string().size() + 2) << name;
            continue;
        }
        ASSERT_NE(clip->stream(), nullptr) << name;
        std::vector<std::int16_t> block(2 * 4096);
        std::size_t frames = 0;
        for (int i = 0; i < 100000 && frames < 44100 * 30 && !clip->stream()->finished() && clip->failure().empty(); ++i)
            frames += clip->stream()->Read(block.data(), 4096);
        EXPECT_TRUE(frames > 0 || !clip->failure().empty()) << name;
    }
    EXPECT_GT(found, 0) << "no findings in " << TT_MUSIC_FINDINGS;
}

}  // namespace
