// Many cars through the real program: paint through instance colours looks
// exactly like paint through material copies, and a headless run plans the
// same frame (draw calls and triangles per pass) as a windowed one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "platform/render/picture.h"

using namespace tt;

namespace {

namespace fs = std::filesystem;

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

class StreetRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tt_street_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the program on `scene`; returns its standard output.
    std::string Run(const std::string& scene, bool windowed, const std::string& extra) {
        fs::path out = dir / "out.txt";
        // Fixed steps: on a busy machine the two runs would otherwise reach frame
        // 12 at different moments of the cars settling.
        std::string cmd = windowed ? "TT_DEV_FIXED_STEP=1 xvfb-run -a -s \"-screen 0 1280x720x24\" " : "";
        cmd += std::string("\"") + TT_TORQUETOWN + "\"" + (windowed ? "" : " --headless") + " --scene \"" + scene +
               "\" --frames 12 --seed 5 --save-dir \"" + dir.string() + "\" " + extra + " > \"" + out.string() +
               "\" 2> \"" + (dir / "log.txt").string() + "\"";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
};

// The "passes" part of the --stats line.
std::string Passes(const std::string& out) {
    std::smatch m;
    std::regex re("\"passes\":\\{.*\\}\\}");
    return std::regex_search(out, m, re) ? m.str() : "";
}

TEST_F(StreetRun, InstanceColoursLookExactlyLikeMaterialCopies) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    PictureRef shots[2];
    const char* scenes[2] = {"Paint Check", "Paint Check Copies"};
    for (int i = 0; i < 2; ++i) {
        fs::path shot = dir / (std::to_string(i) + ".png");
        Run(scenes[i], true, "--screenshot \"" + shot.string() + "\"");
        std::string error;
        shots[i] = Picture::Load(shot, &error);
        ASSERT_TRUE(shots[i]) << error;
    }
    ASSERT_EQ(shots[0]->rgba.size(), shots[1]->rgba.size());
    long differing = 0, coloured = 0;
    for (std::size_t p = 0; p < shots[0]->rgba.size(); p += 4) {
        const std::uint8_t* a = &shots[0]->rgba[p];
        const std::uint8_t* b = &shots[1]->rgba[p];
        differing += std::abs(a[0] - b[0]) > 1 || std::abs(a[1] - b[1]) > 1 || std::abs(a[2] - b[2]) > 1;
        coloured += std::max({a[0], a[1], a[2]}) - std::min({a[0], a[1], a[2]}) > 60;  // saturated paint
    }
    // The same picture, but for where two surfaces of a model touch (a
    // mirror's foot on its door): there the order the batches happen to be
    // drawn in decides a pixel or two. A wrong paint path changes thousands.
    EXPECT_LE(differing, 24);
    EXPECT_GT(coloured, 2000) << "the cars' random paint should show";
}

TEST_F(StreetRun, HeadlessAndWindowedPlanTheSameFrame) {
    if (!HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    // A still scene: a window's frame times differ, what it plans must not.
    std::string headless = Passes(Run("Paint Check", false, "--stats"));
    std::string windowed = Passes(Run("Paint Check", true, "--stats"));
    ASSERT_FALSE(headless.empty());
    EXPECT_EQ(headless, windowed);
    EXPECT_EQ(headless.find("\"drawCalls\":0.0"), std::string::npos) << headless;
}

}  // namespace
