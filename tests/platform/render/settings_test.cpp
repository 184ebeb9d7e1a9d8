/*
 * Checks quality levels and switches, the size the view is drawn at for a given window, display
 * and request, and the frame statistics with their JSON text. These settings are reached without
 * an object, so what one test sets is still there for the next. The Settings fixture therefore
 * returns to level 2 and a 1280 by 720 screen after each of its tests, while the FrameStats tests
 * call Reset themselves before and after. The size tests feed window and display sizes in through
 * screen_state and read the outcome from Screen.
 */
#include <gtest/gtest.h>

#include "platform/render/display.h"
#include "platform/render/frame_stats.h"
#include "platform/render/quality.h"
#include "platform/render/screen_state.h"

using namespace tt;

namespace {

class Settings : public ::testing::Test {
protected:
    void TearDown() override {
        QualitySettings::SetQualityLevel(2);
        screen_state::Reset(1280, 720);
    }
};

TEST_F(Settings, QualityLevelsBringTheirOwnValues) {
    ASSERT_GE(QualitySettings::levelCount(), 4);
    EXPECT_EQ(QualitySettings::names().size(), std::size_t(QualitySettings::levelCount()));
    for (int i = 0; i < QualitySettings::levelCount(); ++i) {
        SCOPED_TRACE(i);
        const QualityLevel& l = QualitySettings::levels()[i];
        // With true the level's antialiasing is taken over too; with false, as the next test
        // shows, the old value stays.
        QualitySettings::SetQualityLevel(i, true);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), i);
        EXPECT_EQ(QualitySettings::shadows(), l.shadows);
        EXPECT_EQ(QualitySettings::antiAliasing(), l.antiAliasing);
        EXPECT_EQ(QualitySettings::anisotropicFiltering(), l.anisotropicFiltering);
    }
    // Low switches shadows off, the top level has all shadows and antialiasing.
    EXPECT_EQ(QualitySettings::levels().front().shadows, ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::levels().back().shadows, ShadowQuality::All);
    EXPECT_GT(QualitySettings::levels().back().antiAliasing, 0);
}

TEST_F(Settings, CheapChangesKeepTheAntialiasingAndLevelsClamp) {
    // Starts from the top level, which has antialiasing switched on, so there is a value above
    // zero to be kept.
    QualitySettings::SetQualityLevel(QualitySettings::levelCount() - 1, true);
    int aa = QualitySettings::antiAliasing();
    QualitySettings::SetQualityLevel(0, false);
    EXPECT_EQ(QualitySettings::antiAliasing(), aa);
    EXPECT_EQ(QualitySettings::shadows(), QualitySettings::levels()[0].shadows);
    // Levels out of range are not refused but moved to the nearest end: 99 becomes the last level
    // and -3 the first.
    QualitySettings::SetQualityLevel(99);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::levelCount() - 1);
    QualitySettings::SetQualityLevel(-3);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(Settings, SwitchesRoundTrip) {
    // A request is brought down to the nearest of 0, 2, 4 and 8: 3 gives 2, 6 gives 4, 16 gives 8,
    // and a negative number gives 0.
    const std::pair<int, int> samples[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {6, 4}, {8, 8}, {16, 8}, {-2, 0}};
    for (auto [in, out] : samples) {
        QualitySettings::SetAntiAliasing(in);
        EXPECT_EQ(QualitySettings::antiAliasing(), out) << in;
    }
    for (auto s : {ShadowQuality::Disable, ShadowQuality::HardOnly, ShadowQuality::All}) {
        QualitySettings::SetShadows(s);
        EXPECT_EQ(QualitySettings::shadows(), s);
    }
    for (auto a : {AnisotropicFiltering::Disable, AnisotropicFiltering::Enable, AnisotropicFiltering::ForceEnable}) {
        QualitySettings::SetAnisotropicFiltering(a);
        EXPECT_EQ(QualitySettings::anisotropicFiltering(), a);
    }
}

TEST_F(Settings, HeadlessScreenReportsTheConfiguredSizeAndTheChosenResolution) {
    DisplayOptions o;
    o.headless = true;
    o.width = 2400;
    o.height = 1080;
    // Creating the display also tells Screen its size; nothing else in this test sets 2400 by 1080
    // before it is read back.
    auto d = Display::Create(o, nullptr);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->headless());
    EXPECT_TRUE(d->PollEvents(nullptr));
    EXPECT_FALSE(d->Screenshot("/nonexistent/never.png"));
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2400, 1080}));
    EXPECT_EQ(Screen::width(), 2400);

    // 600 of 2400 and 270 of 1080 are both a quarter, so the request has the window's shape and is
    // taken exactly.
    Screen::SetResolution(600, 270, true);
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 270);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2400, 1080})) << "the window keeps its size";

    // A zero in one dimension drops the whole request: the width stays 600, and full screen stays
    // on although false was passed.
    Screen::SetResolution(0, 100, false);  // ignored
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_TRUE(Screen::fullScreen());

    // A new window size keeps the chosen scale (a quarter here).
    screen_state::SetWindowSize(1200, 540);
    // The quarter is applied to the new window: 1200 / 4 = 300 and 540 / 4 = 135.
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 135);
}

// A request of another shape than the window (a wider display's step in a
// 16:9 window) or larger than the window drew a stretched view; the view now
// keeps the window's shape at the request's scale, never above the window.
TEST_F(Settings, TheRenderingSizeKeepsTheWindowsShape) {
    // Without a native size the request is measured against the window: 600 x 270 in 1280 x 720
    // gives 270 / 720 = 0.375, and 0.375 * 1280 = 480. With one it is measured against native:
    // 1600 / 2400 is two thirds, and two thirds of 1280 x 720 is 853 x 480.
    struct Case {
        int nativeW, nativeH;  // 0: the display does not tell
        int windowW, windowH, requestW, requestH, wantW, wantH;
    } cases[] = {
        {0, 0, 2400, 1080, 1600, 720, 1600, 720},  // the window's shape: exactly as asked
        {0, 0, 1280, 720, 853, 480, 853, 480},
        {0, 0, 1280, 720, 1600, 720, 1280, 720},  // a 2400 x 1080 display's step 2 in a 16:9 window
        {0, 0, 1280, 720, 600, 270, 480, 270},    // its step 0
        {0, 0, 1280, 720, 2400, 1080, 1280, 720},  // native on a smaller window: the window's own size
        // A 1280 x 720 window on that display: each step is its share of native.
        {2400, 1080, 1280, 720, 1600, 720, 853, 480},
        {2400, 1080, 1280, 720, 2400, 1080, 1280, 720},
        {2400, 1080, 2400, 1080, 1600, 720, 1600, 720},  // full screen on it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowW) + "x" + std::to_string(c.windowH) + " asked " +
                     std::to_string(c.requestW) + "x" + std::to_string(c.requestH) + " native " + std::to_string(c.nativeW));
        screen_state::Reset(c.windowW, c.windowH);
        // Called for rows with zeros as well, so the native size of an earlier row does not carry
        // over.
        screen_state::SetNativeSize(c.nativeW, c.nativeH);
        Screen::SetResolution(c.requestW, c.requestH, false);
        EXPECT_EQ(Screen::width(), c.wantW);
        EXPECT_EQ(Screen::height(), c.wantH);
    }
    // Full screen after the step was chosen in the window: the step's own size.
    screen_state::Reset(1280, 720);
    screen_state::SetNativeSize(2400, 1080);
    // In this window the step amounts to 853 x 480. Once the window grows to the native size, the
    // same two thirds give 1600 x 720, so the step has to be kept as a share and not as the pixels
    // first worked out.
    Screen::SetResolution(1600, 720, false);
    screen_state::SetWindowSize(2400, 1080);
    EXPECT_EQ(Screen::width(), 1600);
    EXPECT_EQ(Screen::height(), 720);
}

TEST_F(Settings, TheAutomaticScaleIsAShareOfTheWindowAndTheRequestWaitsForIt) {
    screen_state::Reset(1280, 720);
    // This manual request is set aside while the automatic scale is on. Half of the window is 640
    // x 360; half of the request would have been about 426 wide.
    Screen::SetResolution(853, 480, false);
    Screen::SetAutoResolution(true);
    EXPECT_EQ(Screen::width(), 1280) << "switched on, it starts from the window's own size";
    screen_state::SetAutoScale(0.5f);
    EXPECT_EQ(Screen::width(), 640);
    EXPECT_EQ(Screen::height(), 360);
    Screen::SetAutoResolution(false);
    EXPECT_EQ(Screen::width(), 853) << "the manual step is back";
}

TEST_F(Settings, TwoSamplesAreTheEdgeFilterOnlyOnASoftwareRenderer) {
    struct Case {
        int samples;
        bool software;
        AntialiasingMethod method;
    } cases[] = {
        {0, false, AntialiasingMethod::None},        {0, true, AntialiasingMethod::None},
        {2, false, AntialiasingMethod::Multisample}, {2, true, AntialiasingMethod::EdgeFilter},
        {4, true, AntialiasingMethod::Multisample},  {8, false, AntialiasingMethod::Multisample},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualitySettings::MethodFor(c.samples, c.software), c.method) << c.samples << " " << c.software;
        QualitySettings::SetSoftwareRenderer(c.software);
        QualitySettings::SetAntiAliasing(c.samples);
        // The number of samples asked for and the number used for multisampling can differ: two
        // samples on a software renderer select the edge filter, so multisamples() is 0.
        EXPECT_EQ(QualitySettings::multisamples(), c.method == AntialiasingMethod::Multisample ? c.samples : 0);
    }
    // The fixture's TearDown does not touch this flag, so the test puts it back itself.
    QualitySettings::SetSoftwareRenderer(false);
    // Such names can carry versions and other details around the part that matters, so they cannot
    // be matched as whole strings alone.
    for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Google SwiftShader"})
        EXPECT_TRUE(QualitySettings::IsSoftwareRendererName(name)) << name;
    for (const char* name : {"Mali-G76", "Adreno (TM) 640", "NVIDIA GeForce RTX 3060/PCIe/SSE2", ""})
        EXPECT_FALSE(QualitySettings::IsSoftwareRendererName(name)) << name;
}

TEST(FrameStatsTest, MeanPercentileAndJson) {
    FrameStats::Reset();
    // Record takes seconds, while the figures are read in milliseconds. The sum of 1 to 100 is
    // 5050, so the mean is 50.5, and the 99th percentile is the 99th value in order.
    for (int i = 1; i <= 100; ++i) FrameStats::Record(i / 1000.0f);  // 1 … 100 ms
    FrameStats::RecordDrawCalls(10);
    FrameStats::RecordDrawCalls(30);
    EXPECT_EQ(FrameStats::frames(), 100);
    EXPECT_NEAR(FrameStats::meanMs(), 50.5, 1e-3);
    EXPECT_NEAR(FrameStats::p99Ms(), 99, 1e-3);
    EXPECT_NEAR(FrameStats::meanDrawCalls(), 20, 1e-9);
    std::string j = FrameStats::Json();
    for (const char* key : {"\"frames\":100", "\"meanFrameMs\":50.5", "\"p99FrameMs\":99.0", "\"drawCallsPerFrame\":20.0",
                            "\"maxDrawCalls\":30"})
        EXPECT_NE(j.find(key), std::string::npos) << key << " in " << j;
    // The last scene's own figures leave out the frames before it.
    FrameStats::StartScene("Game");
    // The ten frames go into both counts: lastScene reports 10 frames at 4 ms, the whole run 100 +
    // 10 = 110.
    for (int i = 0; i < 10; ++i) FrameStats::Record(0.004f);
    FrameStats::RecordRenderSize(853, 480);
    j = FrameStats::Json();
    for (const char* key : {"\"lastScene\":{\"name\":\"Game\",\"frames\":10,\"meanFrameMs\":4.000,\"p99FrameMs\":4.000}",
                            "\"renderSize\":[853,480]", "\"frames\":110"})
        EXPECT_NE(j.find(key), std::string::npos) << key << " in " << j;
    // The JSON must also be produced when no frame has been recorded.
    FrameStats::Reset();
    EXPECT_NE(FrameStats::Json().find("\"frames\":0"), std::string::npos);
}

TEST(FrameStatsTest, ALongRunKeepsAFixedWindow) {
    FrameStats::Reset();
    // Three full windows at 50 ms are followed by 7 frames at 10 ms, so the window has overflowed
    // several times by the end.
    const long long n = FrameStats::kWindowFrames * 3 + 7;
    for (long long i = 0; i < n; ++i) FrameStats::Record(i < FrameStats::kWindowFrames * 3 ? 0.050f : 0.010f);
    EXPECT_EQ(FrameStats::frames(), n);
    EXPECT_EQ(FrameStats::windowFrames(), FrameStats::kWindowFrames);
    // The mean is expected over all n frames, not just those still in the window: the 7 short
    // frames pull it 280 / n below 50 ms.
    EXPECT_NEAR(FrameStats::meanMs(), (50.0 * (n - 7) + 10.0 * 7) / n, 1e-3);
    FrameStats::Reset();
}

}  // namespace
