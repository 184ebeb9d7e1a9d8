/*
 * Runs the built program on a virtual X display for 30 frames of the Gallery scene, then loads the
 * screenshot it saved and judges the pixels. Size, colour variety and brightness spread are
 * checked in turn, so an empty or evenly lit frame fails. A machine without xvfb-run skips the
 * test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/render/picture.h"

using namespace tt;

namespace {

TEST(GalleryEndToEnd, ScreenshotShowsALitShadedScene) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = std::filesystem::temp_directory_path() / ("tt_gallery_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto shot = dir / "gallery.png";
    std::string cmd = std::string("xvfb-run -a -s \"-screen 0 1280x720x24\" \"") + TT_TORQUETOWN +
                      "\" --scene Gallery --frames 30 --save-dir \"" + dir.string() + "\" --screenshot \"" +
                      shot.string() + "\" > \"" + (dir / "log.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "see " << (dir / "log.txt");
    std::string error;
    PictureRef p = Picture::Load(shot, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->width, 1280);
    EXPECT_EQ(p->height, 720);

    std::set<int> colours;
    std::vector<int> floorLuma;
    for (int y = 0; y < p->height; y += 2)
        for (int x = 0; x < p->width; x += 2) {
            const std::uint8_t* px = &p->rgba[(std::size_t(y) * p->width + x) * 4];
            // Keeps the top four bits of a channel, so tiny shade differences share one of 4096
            // bins: (200, 100, 50) becomes 12, 6, 3, packed as 0xC63.
            colours.insert((px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4));
            if (y > p->height / 2) floorLuma.push_back((px[0] * 3 + px[1] * 6 + px[2]) / 10);
        }
    EXPECT_GT(colours.size(), 150u) << "a blank or flat picture";
    // The lower half holds sunlit ground and dark areas (shadows, asphalt): a
    // flat or unlit frame has no such spread. Whether shadows are planned at
    // all is checked headless, in the frame-plan tests.
    std::sort(floorLuma.begin(), floorLuma.end());
    // The 10th and 90th percentiles, not the extremes, so a few stray black or white pixels can't
    // fake the spread.
    int dark = floorLuma[floorLuma.size() / 10], bright = floorLuma[floorLuma.size() * 9 / 10];
    EXPECT_GT(bright - dark, 40) << "dark " << dark << " bright " << bright;
    std::filesystem::remove_all(dir);
}

}  // namespace
