/*
 * Plays videos on an advert overlay in simulated time and checks how they end and what they do to
 * the game's time scale. The fixture's Present keeps the reported ending and counts clicks, and
 * Run moves the engine on in frames of 0.1 seconds. The last test goes through the desktop service
 * instead, from loading an advert to its reward.
 */
#include "platform/ads/desktop_ads.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

using namespace tt;
using namespace tt::ads;

namespace {

struct OverlayTest : ::testing::Test {
    OverlayTest() { Log::SetQuiet(true); }
    void Run(float seconds) {
        // The added half rounds to the nearest frame, since a division that falls just short of 21
        // would otherwise lose one.
        for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) engine.Frame(0.1f);
    }
    // Declared first, so it exists before the two members built on it and outlives them.
    Engine engine;
    UiSystem ui{engine};
    AdOverlay overlay{engine};
    std::optional<VideoEnd> end;
    int clicks = 0;
    bool Present(float seconds) {
        return overlay.Present("second", seconds, [this](VideoEnd e) { end = e; }, [this] { ++clicks; });
    }
};

TEST_F(OverlayTest, AWholeVideoCompletesAndPausesTheGameMeanwhile) {
    ASSERT_TRUE(Present(3));
    EXPECT_TRUE(overlay.showing());
    EXPECT_FALSE(Present(3));  // one at a time
    EXPECT_EQ(engine.time().timeScale, 0);
    Run(1);
    EXPECT_NEAR(overlay.secondsLeft(), 2, 0.11f);
    ASSERT_NE(overlay.learnMoreButton(), nullptr);
    overlay.learnMoreButton()->Press();
    EXPECT_EQ(clicks, 1);
    Run(2.1f);
    EXPECT_EQ(end, VideoEnd::Completed);  // paid at the end, the end card still shows
    EXPECT_TRUE(overlay.showing());
    Run(3);
    EXPECT_FALSE(overlay.showing());
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(engine.Find("AdCanvas (second)"), nullptr);
}

TEST_F(OverlayTest, ClosingEarlyReportsClosedOnceAndRestoresTheGame) {
    // A scale other than 1 shows that the overlay restores what it found.
    engine.SetTimeScale(0.5f);
    ASSERT_TRUE(Present(10));
    Run(2);
    overlay.closeButton()->Press();
    EXPECT_EQ(end, VideoEnd::Closed);
    EXPECT_FALSE(overlay.showing());
    EXPECT_EQ(engine.time().timeScale, 0.5f);
    // Cleared so that a second report would be noticed.
    end.reset();
    Run(10);
    EXPECT_FALSE(end);  // nothing more from the closed video
}

TEST_F(OverlayTest, TheDesktopServiceInstallsBothNetworksOnTheOverlay) {
    LocalSettings s;
    s.loadSeconds = 0.5f;
    s.videoSeconds = 2;
    s.seed = 1;
    std::optional<Reward> reward;
    {
        DesktopAds desktop(engine, s);
        ASSERT_NE(First(), nullptr);
        ASSERT_NE(Second(), nullptr);
        auto ad = First()->CreateRewardedAd("unit");
        ad->onUserEarnedReward = [&](const Reward& r) { reward = r; };
        ad->Load();
        Run(0.6f);
        ASSERT_TRUE(ad->IsLoaded());
        ad->Show();
        EXPECT_TRUE(desktop.overlay().showing());
        Run(2.2f);
        EXPECT_TRUE(reward);
    }
    // The service went out of scope above, and its networks must go with it.
    EXPECT_EQ(First(), nullptr);
}

}  // namespace
