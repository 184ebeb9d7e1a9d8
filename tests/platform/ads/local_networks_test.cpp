/*
 * Runs the two local advert networks against a scripted screen and compares what they report with
 * lists of expected events. Use builds both networks on one shared screen, Run moves the engine on
 * until a load is due, and End decides how a shown video finishes. FirstLog and Recorder turn
 * callbacks into strings, so the content and the order of the reports are checked together. The
 * settings test stands apart and works on environment variables.
 */
#include "platform/ads/local_networks.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"

using namespace tt;
using namespace tt::ads;

namespace {

// Stands in for the full-screen advert: the test decides how a video ends.
struct ScriptedScreen : VideoPresenter {
    // Accepts a video even while another is running; the busy state is told by showing() alone.
    bool Present(const std::string& network, float seconds, std::function<void(VideoEnd)> d,
                 std::function<void()> c) override {
        shownBy.push_back(network);
        length = seconds;
        done = std::move(d);
        clicked = std::move(c);
        return true;
    }
    // The stored callback doubles as the busy flag: it is set from Present until End.
    bool showing() const override { return static_cast<bool>(done); }
    // The callback is taken out before it is called, so showing() is already false inside it and a
    // new video presented from there keeps its own callback. Needs a video on screen, as calling
    // an empty function throws.
    void End(VideoEnd e) { std::exchange(done, {})(e); }
    std::vector<std::string> shownBy;
    float length = 0;
    std::function<void(VideoEnd)> done;
    std::function<void()> clicked;
};

// Error codes are recorded but the free-text messages are dropped, so the expected lists do not
// depend on their wording.
struct Recorder : SecondNetworkListener {
    std::vector<std::string> events;
    void OnInitializationComplete() override { events.push_back("init"); }
    void OnInitializationFailed(InitError e, const std::string&) override {
        events.push_back(std::string("init failed ") + ToString(e));
    }
    void OnAdLoaded(const std::string& p) override { events.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, LoadError e, const std::string&) override {
        events.push_back("load failed " + p + " " + ToString(e));
    }
    void OnShowStart(const std::string& p) override { events.push_back("start " + p); }
    void OnShowClick(const std::string& p) override { events.push_back("click " + p); }
    void OnShowFailure(const std::string& p, ShowError e, const std::string&) override {
        events.push_back("show failed " + p + " " + ToString(e));
    }
    void OnShowComplete(const std::string& p, CompletionState s) override {
        events.push_back("complete " + p + " " + ToString(s));
    }
};

struct LocalNetworksTest : ::testing::Test {
    LocalNetworksTest() { Log::SetQuiet(true); }
    // A fill of 1 stands for loads that succeed and 0 for loads that find no advert.
    void Use(float fill1, float fill2) {
        LocalSettings s;
        s.fillFirst = fill1;
        s.fillSecond = fill2;
        s.loadSeconds = 1;
        s.videoSeconds = 5;
        // A fixed seed keeps the random draws the same from run to run.
        s.seed = 7;
        nets = MakeLocalNetworks(s, screen);
    }
    void Run(float seconds) {
        // Rounds to the nearest frame, so 1.1 seconds gives 11 frames even if the division comes
        // out slightly low.
        for (int i = 0; i < static_cast<int>(seconds / 0.1f + 0.5f); ++i) engine.Frame(0.1f);
    }
    Engine engine;
    LocalAdClock clock{engine};
    std::shared_ptr<ScriptedScreen> screen = std::make_shared<ScriptedScreen>();
    LocalNetworks nets;
};

struct FirstLog {
    std::vector<std::string> events;
    // The callbacks hold a pointer to this log, so it must stay in place for as long as the ad can
    // report.
    void Attach(RewardedAd& ad) {
        ad.onFailedToLoad = [this](const std::string& m) { events.push_back("load failed: " + m); };
        ad.onFailedToShow = [this](const std::string& m) { events.push_back("show failed: " + m); };
        ad.onUserEarnedReward = [this](const Reward& r) { events.push_back("reward " + r.type); };
        ad.onClosed = [this] { events.push_back("closed"); };
    }
};

TEST_F(LocalNetworksTest, FirstNetworkLoadsAfterTheLoadTimeAndPaysOnlyForAWholeVideo) {
    Use(1, 1);
    engine.SetTimeScale(0);  // loading goes on while the game is paused
    auto ad = nets.first->CreateRewardedAd("ca-app-pub-test");
    FirstLog log;
    log.Attach(*ad);
    ad->Load();
    // The load takes 1 second: nine frames fall short of it and two more pass it.
    Run(0.9f);
    EXPECT_FALSE(ad->IsLoaded());
    Run(0.2f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_EQ(screen->shownBy, std::vector<std::string>{"first"});
    EXPECT_FLOAT_EQ(screen->length, 5);
    EXPECT_FALSE(ad->IsLoaded());  // a video is shown once
    screen->End(VideoEnd::Completed);
    // The reward comes before the closing, so a listener that acts on closing already knows
    // whether it was earned.
    EXPECT_EQ(log.events, (std::vector<std::string>{"reward Reward", "closed"}));

    log.events.clear();
    ad->Show();  // used up
    EXPECT_EQ(log.events, std::vector<std::string>{"show failed: The ad is not ready to be shown."});

    auto second = nets.first->CreateRewardedAd("ca-app-pub-test");
    FirstLog log2;
    log2.Attach(*second);
    second->Load();
    Run(1.1f);
    second->Show();
    screen->End(VideoEnd::Closed);  // closed early: nothing earned
    EXPECT_EQ(log2.events, std::vector<std::string>{"closed"});
}

TEST_F(LocalNetworksTest, FirstNetworkFailuresAreReported) {
    Use(0, 1);
    auto empty = nets.first->CreateRewardedAd("ca-app-pub-test");
    auto noId = nets.first->CreateRewardedAd("");
    FirstLog a, b;
    a.Attach(*empty);
    b.Attach(*noId);
    empty->Load();
    noId->Load();
    Run(1.1f);
    EXPECT_EQ(a.events, std::vector<std::string>{"load failed: No fill."});
    // With a fill of 0 both reasons apply to this ad, and the empty id is the one reported.
    EXPECT_EQ(b.events, std::vector<std::string>{"load failed: Invalid ad unit id: it is empty."});
    EXPECT_FALSE(empty->IsLoaded());
    EXPECT_TRUE(screen->shownBy.empty());
}

TEST_F(LocalNetworksTest, AnAdObjectDroppedWhileLoadingIsForgotten) {
    Use(1, 1);
    bool called = false;
    {
        // The block drops the test's pointer before the load time has passed. The flag lives
        // outside because the callback refers to it.
        auto ad = nets.first->CreateRewardedAd("id");
        ad->onFailedToLoad = [&](const std::string&) { called = true; };
        ad->Load();
    }
    Run(2);  // no crash, nothing reported
    EXPECT_FALSE(called);
}

TEST_F(LocalNetworksTest, SecondNetworkReportsLoadShowAndCompletionState) {
    Use(1, 1);
    Recorder r;
    nets.second->Initialize("1234567", false, &r);
    Run(0.1f);
    // The refused show must not get in the way of the load that follows.
    nets.second->Show("rewardedVideo", &r);  // nothing loaded yet
    nets.second->Load("rewardedVideo", &r);
    Run(1.1f);
    nets.second->Show("rewardedVideo", &r);
    // A click does not end the video, so it can still complete.
    screen->clicked();
    screen->End(VideoEnd::Completed);
    // Showing used up the first load, so the second round starts with another.
    nets.second->Load("rewardedVideo", &r);
    Run(1.1f);
    nets.second->Show("rewardedVideo", &r);
    // A video closed early still gets a completion report, but as SKIPPED, so a listener has to
    // look at the state before paying.
    screen->End(VideoEnd::Closed);
    EXPECT_EQ(r.events, (std::vector<std::string>{
                            "init", "show failed rewardedVideo NOT_READY", "loaded rewardedVideo",
                            "start rewardedVideo", "click rewardedVideo", "complete rewardedVideo COMPLETED",
                            "loaded rewardedVideo", "start rewardedVideo", "complete rewardedVideo SKIPPED"}));
}

TEST_F(LocalNetworksTest, SecondNetworkFailures) {
    Use(1, 0);
    Recorder r;
    nets.second->Load("rewardedVideo", &r);  // before initialising
    Run(1.1f);
    nets.second->Initialize("", false, &r);
    Run(0.1f);
    // A failed initialisation does not block a later one with a proper id.
    nets.second->Initialize("1234567", false, &r);
    nets.second->Load("rewardedVideo", &r);  // no fill
    Run(1.1f);
    // The failed load left nothing to show.
    nets.second->Show("rewardedVideo", &r);
    EXPECT_EQ(r.events, (std::vector<std::string>{"load failed rewardedVideo INITIALIZE_FAILED",
                                                  "init failed INVALID_ARGUMENT", "init",
                                                  "load failed rewardedVideo NO_FILL",
                                                  "show failed rewardedVideo NOT_READY"}));
}

TEST_F(LocalNetworksTest, OneVideoAtATime) {
    Use(1, 1);
    Recorder r;
    nets.second->Initialize("1", false, &r);
    auto ad = nets.first->CreateRewardedAd("id");
    FirstLog log;
    log.Attach(*ad);
    ad->Load();
    nets.second->Load("p", &r);
    // Both loads finish in the same 11 frames, so the refusal below is due to the busy screen and
    // not to a missing advert.
    Run(1.1f);
    ad->Show();
    nets.second->Show("p", &r);
    EXPECT_EQ(r.events.back(), "show failed p ALREADY_SHOWING");
    screen->End(VideoEnd::Completed);
    nets.second->Show("p", &r);  // still loaded: the refused show did not use it up
    EXPECT_EQ(r.events.back(), "start p");
}

TEST(LocalSettings, ReadsTheEnvironmentAndIgnoresNonsense) {
    Log::SetQuiet(true);
    // One good value, one that is not a number and one that is a number but negative. The last two
    // leave the defaults of 1 and 1.5 and give one warning each.
    setenv("TT_ADS_FILL_1", "0.25", 1);
    setenv("TT_ADS_FILL_2", "lots", 1);
    setenv("TT_ADS_LOAD_SECONDS", "-3", 1);
    std::vector<std::string> warnings;
    auto old = Log::SetSink([&](Log::Level, std::string_view l) { warnings.emplace_back(l); });
    LocalSettings s = LocalSettings::FromEnvironment();
    // The sink refers to the local list, so the old one is put back before the list goes away.
    Log::SetSink(old);
    // The environment belongs to the whole process, and values left behind would reach later
    // tests.
    unsetenv("TT_ADS_FILL_1");
    unsetenv("TT_ADS_FILL_2");
    unsetenv("TT_ADS_LOAD_SECONDS");
    EXPECT_FLOAT_EQ(s.fillFirst, 0.25f);
    EXPECT_FLOAT_EQ(s.fillSecond, 1);
    EXPECT_FLOAT_EQ(s.loadSeconds, 1.5f);
    EXPECT_EQ(warnings.size(), 2u);
}

}  // namespace
