// The real program played from the menu through the city and the workshop
// into a race, with SDL's disk driver recording what reaches the speakers:
// every part of the way must be heard. Each tap the script makes is logged;
// the recording's length at that moment marks where the part begins.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/app/program_run.h"

namespace tt::test {
namespace {

constexpr int kRate = 44100;
constexpr std::size_t kBytesPerFrame = 4;  // 16-bit stereo

struct Mark {
    std::string tap;
    std::size_t frame;  // of the recording, when the tap was made
};

std::size_t RecordedFrames(const std::filesystem::path& pcm) {
    std::error_code ec;
    auto size = std::filesystem::file_size(pcm, ec);
    return ec ? 0 : static_cast<std::size_t>(size) / kBytesPerFrame;
}

// Runs the program, noting the recording's length at every tap it logs.
int RunRecorded(const std::string& cmd, const std::filesystem::path& pcm, std::vector<Mark>& marks,
                std::string& output) {
    FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::array<char, 4096> buf{};
    const std::string tapLine = "input script: tap ";
    while (std::fgets(buf.data(), buf.size(), p)) {
        std::string line = buf.data();
        output += line;
        if (auto at = line.find(tapLine); at != std::string::npos) {
            std::string name = line.substr(at + tapLine.size());
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) name.pop_back();
            marks.push_back({name, RecordedFrames(pcm)});
        }
    }
    int st = ::pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::vector<std::int16_t> ReadPcm(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

struct Level {
    double rms = 0;
    int peak = 0;
};

Level LevelOf(const std::vector<std::int16_t>& pcm, std::size_t fromFrame, std::size_t toFrame) {
    std::size_t a = std::min(fromFrame * 2, pcm.size()), b = std::min(toFrame * 2, pcm.size());
    Level l;
    if (b <= a) return l;
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        sum += double(pcm[i]) * pcm[i];
        l.peak = std::max(l.peak, std::abs(int(pcm[i])));
    }
    l.rms = std::sqrt(sum / double(b - a));
    return l;
}

// The n-th (from 1) tap of that name.
const Mark* Find(const std::vector<Mark>& marks, const std::string& tap, int n = 1) {
    for (const Mark& m : marks)
        if (m.tap == tap && --n == 0) return &m;
    return nullptr;
}

TEST(SoundScript, MenuCityWorkshopAndRaceAreAllHeard) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    SaveDir dir("sound-round");
    {
        auto store = dir.Open();
        ASSERT_TRUE(store);
        store->SetInt("traffic", 0);
        store->SetInt("car0On", 1);
        store->SetVector3("car0Pos", {238, 0.6f, 93.25f});
        store->SetRotation("car0Rot", glm::angleAxis(glm::radians(-90.0f), Vec3(0, 1, 0)));
        store->SetFloat("car0Fuel", 40);
    }
    const std::filesystem::path pcm = dir.path / "sound.raw";
    // Windowed, as headless opens no sound device; frames step like a headless run.
    std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + pcm.string() +
                      " TT_DEV_FIXED_STEP=1 xvfb-run -a -s \"-screen 0 1280x720x24\" " + TT_PROGRAM +
                      " --seed 8 --save-dir " + dir.path.string() + " --input " + TT_SCRIPTS + "/sound_round.txt";
    std::vector<Mark> marks;
    std::string out;
    ASSERT_EQ(RunRecorded(cmd, pcm, marks, out), 0) << out;
    std::vector<std::int16_t> samples = ReadPcm(pcm);
    const std::size_t end = samples.size() / 2;
    ASSERT_GT(end, std::size_t(kRate)) << "nothing was recorded:\n" << out;

    // Silence is exact zeros; a part is heard well above it even at the
    // loading scene's half volume or the pause's tenth.
    const std::size_t ringOut = kRate / 2;
    struct Part {
        const char* name;
        const Mark* from;
        const Mark* to;
        std::size_t extra;  // frames heard after `to` (a click rings out)
        bool continuous;    // engine sound throughout, not only clicks
    } parts[] = {
        {"menu clicks", Find(marks, "SettingsButton"), Find(marks, "Play"), ringOut, false},
        {"city", Find(marks, "ContinueButton"), Find(marks, "EnterButton"), 0, true},
        {"workshop", Find(marks, "power"), Find(marks, "exitButton"), 0, false},
        {"city again", Find(marks, "GAS"), Find(marks, "EnterButton", 2), 0, true},
        {"drag race", Find(marks, "GoButton"), nullptr, 0, true},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_TRUE(part.from) << "the script did not get there:\n" << out;
        // The race runs to the quit; the last moments are the program closing.
        std::size_t to = part.to ? part.to->frame + part.extra : end - std::min(end, std::size_t(kRate) * 3 / 2);
        ASSERT_GT(to, part.from->frame);
        Level level = LevelOf(samples, part.from->frame, to);
        std::printf("%-12s %6.1f s  rms %7.1f  peak %5d\n", part.name, double(to - part.from->frame) / kRate,
                    level.rms, level.peak);
        EXPECT_GT(level.peak, 300) << "silent";
        if (part.continuous) {
            // Every second of it, not one loud moment.
            for (std::size_t at = part.from->frame; at + kRate <= to; at += kRate)
                EXPECT_GT(LevelOf(samples, at, at + kRate).rms, 30.0)
                    << "silent " << double(at - part.from->frame) / kRate << " s in";
        }
    }
}


// The city's idle engine, heard over its last seconds, after the program
// started in the city (`--scene Game`) or came there from the menu's Play.
double CityLevel(const std::string& name, const std::string& args) {
    SaveDir dir(name);
    {
        auto store = dir.Open();
        EXPECT_TRUE(store);
        if (!store) return 0;
        store->SetInt("traffic", 0);
        store->SetFloat("car0Fuel", 40);
    }
    const std::filesystem::path pcm = dir.path / "sound.raw";
    std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + pcm.string() +
                      " TT_DEV_FIXED_STEP=1 xvfb-run -a -s \"-screen 0 1280x720x24\" " + TT_PROGRAM +
                      " --seed 3 --save-dir " + dir.path.string() + " " + args;
    std::vector<Mark> marks;
    std::string out;
    EXPECT_EQ(RunRecorded(cmd, pcm, marks, out), 0) << out;
    std::vector<std::int16_t> samples = ReadPcm(pcm);
    const std::size_t end = samples.size() / 2;
    EXPECT_GT(end, std::size_t(kRate) * 4) << "too little was recorded:\n" << out;
    if (end < std::size_t(kRate) * 4) return 0;
    // The last half second is the program closing.
    return LevelOf(samples, end - kRate * 5 / 2, end - kRate / 2).rms;
}

// A scene started on its own is heard as loud as when the loading scene led
// there, not at the listener's full volume.
TEST(SoundScript, TheCityStartedOnItsOwnIsAsLoudAsFromTheMenu) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string play = std::string(TT_SCRIPTS) + "/menu_play.txt";
    double direct = CityLevel("volume-direct", "--scene Game --frames 480");
    double fromMenu = CityLevel("volume-menu", "--frames 600 --input " + play);
    std::printf("city started on its own: rms %.1f; from the menu: rms %.1f\n", direct, fromMenu);
    ASSERT_GT(fromMenu, 100) << "the city's engine is heard";
    EXPECT_NEAR(direct / fromMenu, 1.0, 0.25);
}

}  // namespace
}  // namespace tt::test
