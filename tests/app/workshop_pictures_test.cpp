// The workshop's wheel list under xvfb: each item's picture holds a drawn
// wheel on its light ground, and two items show different wheels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/render/picture.h"

namespace fs = std::filesystem;

namespace {

struct Box {
    int x0, y0, x1, y1;
};

// Item k's picture at 1280x720 (two thirds of the 1920x1080 canvas): the
// panel 30 in from the left and centred, items 148 high on a 160 step below a
// 110 header, two to a row 276 apart, the picture 8 in from the item's top.
Box PictureOfItem(int k, int rows) {
    const float panelTop = (1080 - (300 + rows * 160.0f)) / 2;
    const float x = 30 + 30 + (k % 2) * 276.0f + 8, y = panelTop + 110 + (k / 2) * 160.0f + 8;
    auto px = [](float u) { return static_cast<int>(u * 2 / 3); };
    return {px(x) + 2, px(y) + 2, px(x + 246) - 2, px(y + 90) - 2};
}

// Shares of the box's pixels that are the picture's ground and that are not.
std::pair<double, double> GroundShares(const tt::Picture& p, const Box& b) {
    int ground = 0, other = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
            bool near = std::abs(c[0] - 0xDC) < 12 && std::abs(c[1] - 0xE1) < 12 && std::abs(c[2] - 0xE8) < 12;
            (near ? ground : other)++;
        }
    const double n = std::max(1, ground + other);
    return {ground / n, other / n};
}

double Differing(const tt::Picture& p, const Box& a, const Box& b) {
    int changed = 0, total = 0;
    for (int y = 0; y < a.y1 - a.y0 && y < b.y1 - b.y0; ++y)
        for (int x = 0; x < a.x1 - a.x0 && x < b.x1 - b.x0; ++x, ++total) {
            const std::uint8_t* c = &p.rgba[(static_cast<std::size_t>(a.y0 + y) * p.width + a.x0 + x) * 4];
            const std::uint8_t* d = &p.rgba[(static_cast<std::size_t>(b.y0 + y) * p.width + b.x0 + x) * 4];
            for (int i = 0; i < 3; ++i)
                if (std::abs(int(c[i]) - int(d[i])) > 40) {
                    ++changed;
                    break;
                }
        }
    return total ? double(changed) / total : 0;
}

TEST(WorkshopPictures, WheelItemsShowTheirOwnWheelsUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::temp_directory_path() / ("tt-program-" + std::to_string(::getpid()) + "-pictures");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "wheel.txt") << "1s tap wheel\n";
    fs::path shot = dir / "wheels.png";
    std::string cmd = "xvfb-run -a -s \"-screen 0 1280x720x24\" " + std::string(TT_PROGRAM) +
                      " --scene Tuning --frames 120 --seed 1 --save-dir " + (dir / "save").string() + " --input " +
                      (dir / "wheel.txt").string() + " --screenshot " + shot.string() + " > " +
                      (dir / "log.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto pic = tt::Picture::Load(shot);
    ASSERT_TRUE(pic && pic->width == 1280 && pic->height == 720);
    // The wheel list is as long as the longest wheel set: 7 items, 4 rows.
    const Box first = PictureOfItem(0, 4), second = PictureOfItem(1, 4);
    for (const Box& b : {first, second}) {
        auto [ground, drawn] = GroundShares(*pic, b);
        EXPECT_GT(ground, 0.3) << "the picture's light ground at " << b.x0 << "," << b.y0 << " (" << shot << ")";
        EXPECT_GT(drawn, 0.08) << "a wheel drawn at " << b.x0 << "," << b.y0 << " (" << shot << ")";
    }
    EXPECT_GT(Differing(*pic, first, second), 0.01) << "two wheels, two pictures (" << shot << ")";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
