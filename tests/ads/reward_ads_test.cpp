#include "ads/button_reward.h"
#include "ads/reward_ads.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/translator.h"
#include "tests/platform/ads/scripted_networks.h"
#include "tests/shell/shell_fixture.h"

namespace tt::testing {
namespace {

class RewardAdsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        first = std::make_shared<ScriptedFirstNetwork>();
        second = std::make_shared<ScriptedSecondNetwork>();
        // The networks go in before the manager is created, so that its opening requests reach
        // these scripted objects; the first test counts one such request after the frame below.
        ads::Install(first, second);
        store().SetInt("Money", 1000);
        manager = &EnsureRewardAds();
        engine().Frame(0.02f);
    }
    void TearDown() override {
        // The manager is found through a static pointer that outlives the fixture, so it is
        // destroyed here, and a frame runs while its networks are still installed. Only then are
        // they taken away.
        if (RewardAds::instance) Destroy(&RewardAds::instance->gameObject());
        engine().Frame(0.02f);
        ads::Install(nullptr, nullptr);
        ShellTest::TearDown();
    }
    Button& AButton(const std::string& name) {
        GameObject& o = engine().CreateObject(name);
        auto& b = o.AddComponent<Button>();
        engine().CreateObject("Label", &o).AddComponent<Text>();
        return b;
    }
    std::shared_ptr<ScriptedFirstNetwork> first;
    std::shared_ptr<ScriptedSecondNetwork> second;
    RewardAds* manager = nullptr;
};

}  // namespace

TEST_F(RewardAdsTest, TheFirstNetworkGoesFirstAndTheSecondsVideoStaysReady) {
    ASSERT_EQ(first->ads.size(), 1u);
    first->Last().FinishLoad(true);
    second->ReportLoaded("rewardedVideo");
    // Taken before ShowAd, because the show makes the manager request another ad, and Last() would
    // then mean that new one.
    ScriptedRewardedAd& shown = first->Last();
    manager->ShowAd(RewardType::duplicateReward);
    manager->value = 300;  // set late on purpose: only the value at pay time counts
    EXPECT_EQ(shown.shows, 1);
    EXPECT_TRUE(second->shows.empty());
    EXPECT_TRUE(manager->adReady);
    EXPECT_EQ(first->ads.size(), 2u) << "a new request after every show";
    shown.FinishShow(true);
    EXPECT_EQ(Money::Balance(), 1300);
    // The second network's video serves the next request.
    manager->ShowAd(RewardType::money);
    // The first network's second request was left unfinished, so the video that the second network
    // has held since the start is the one shown.
    EXPECT_EQ(second->shows.size(), 1u);
    EXPECT_FALSE(manager->adReady);
    second->CompleteShow(ads::CompletionState::Completed);
    // The money reward adds 250, not the 300 set for the earlier reward: 1300 + 250 = 1550.
    EXPECT_EQ(Money::Balance(), 1550);
}

TEST_F(RewardAdsTest, EachRewardIsPaidOncePerWatchedVideoAndNothingForOneClosedEarly) {
    int fuel = 0, tows = 0;
    manager->onFuelReward = [&] { ++fuel; };
    manager->onTowTruckReward = [&] { ++tows; };
    // The three numbers are the changes a case must cause, not totals. Balance and counters run on
    // from case to case, so each is compared with its value from just before the case.
    struct Case {
        RewardType type;
        ads::CompletionState end;
        int money, fuel, tows;
    } cases[] = {{RewardType::money, ads::CompletionState::Completed, 250, 0, 0},
                 {RewardType::fuel, ads::CompletionState::Completed, 0, 1, 0},
                 {RewardType::towTruck, ads::CompletionState::Completed, 0, 0, 1},
                 {RewardType::money, ads::CompletionState::Skipped, 0, 0, 0}};
    for (const Case& k : cases) {
        int money0 = Money::Balance(), fuel0 = fuel, tows0 = tows;
        // The first network's load is left unfinished in this test, so every show goes to the
        // second one, which needs a newly reported video each time.
        second->ReportLoaded("rewardedVideo");
        manager->ShowAd(k.type);
        second->CompleteShow(k.end);
        EXPECT_EQ(Money::Balance() - money0, k.money);
        EXPECT_EQ(fuel - fuel0, k.fuel);
        EXPECT_EQ(tows - tows0, k.tows);
        EXPECT_EQ(second->loads.back(), "rewardedVideo") << "a new load after every show";
    }
}

TEST_F(RewardAdsTest, NoVideoShowsNothingAndGreysTheButtons) {
    Button& money = AButton("money");
    Button& tow = AButton("tow");
    manager->rewardVideoButton = &money;
    manager->towTruckVideoButton = &tow;
    engine().Frame(0.02f);
    EXPECT_FALSE(money.interactable);
    EXPECT_FALSE(tow.interactable);
    // Loads were already requested before this point, so the check is on the one extra request
    // that a show without a video makes.
    std::size_t loads = second->loads.size();
    manager->ShowAd(RewardType::money);
    EXPECT_EQ(second->loads.size(), loads + 1);
    EXPECT_TRUE(second->shows.empty());
    first->Last().FinishLoad(true);
    engine().Frame(0.02f);
    EXPECT_TRUE(money.interactable);
    // A scene change drops the buttons: the manager leaves them alone from then on.
    manager->ClearRewardButtons();
    // A video is still ready, so a manager that still held this button would switch it back on in
    // the next frame.
    money.interactable = false;
    engine().Frame(0.02f);
    EXPECT_FALSE(money.interactable);
}

TEST_F(RewardAdsTest, AMoneyButtonGoneWithItsSceneIsNoLongerTouched) {
    // The dealership's back button loads the menu without the loading scene,
    // so nothing else drops the button before the manager's next frame.
    Button& b = AButton("AdsMoneyButton");
    b.gameObject().AddComponent<ButtonReward>();
    engine().Frame(0.02f);
    ASSERT_EQ(manager->rewardVideoButton, &b);
    Destroy(&b.gameObject());
    engine().Frame(0.02f);
    EXPECT_EQ(manager->rewardVideoButton, nullptr);
    first->Last().FinishLoad(true);
    engine().Frame(0.02f);  // would write into the freed button
}

TEST_F(RewardAdsTest, ButtonsOfASceneThatEndedWithoutTheLoaderAreLeftAlone) {
    // Any scene left without the loading scene: the buttons a scene hands the
    // manager (the city's tow and fuel, a race's second prize) go with it
    // while the manager stays.
    Button& tow = AButton("tow");
    Button& money = AButton("money");
    manager->towTruckVideoButton = &tow;
    manager->rewardVideoButton = &money;
    engine().Frame(0.02f);
    Destroy(&tow.gameObject());
    engine().Frame(0.02f);
    EXPECT_EQ(manager->towTruckVideoButton, nullptr);
    first->Last().FinishLoad(true);
    engine().Frame(0.02f);  // an AddressSanitizer build reports a write into the freed button here
    EXPECT_TRUE(money.interactable);
}

TEST_F(RewardAdsTest, AMoneyButtonPaysWhatItsLabelAnnounces) {
    // The label's currency code comes from the live translator, so one must exist before the frame
    // that writes the label.
    AddTranslator();
    Button& b = AButton("Reward");
    auto& reward = b.gameObject().AddComponent<ButtonReward>();
    reward.reward = 500;
    engine().Frame(0.02f);
    Text* label = b.gameObject().GetComponentInChildren<Text>();
    EXPECT_EQ(label->text, "+" + Translator::instance->codeMoney + "500");
    EXPECT_EQ(manager->rewardVideoButton, &b);
    first->Last().FinishLoad(true);
    ScriptedRewardedAd& video = first->Last();
    reward.ShowRewardAd();
    video.FinishShow(true);
    // The button's own 500 is paid on top of the starting 1000.
    EXPECT_EQ(Money::Balance(), 1500);
}

TEST_F(RewardAdsTest, OneManagerForTheWholeRun) {
    GameObject& copy = engine().CreateObject("copy");
    copy.AddComponent<ManageAds>();
    copy.AddComponent<RewardAds>();
    ObjectRef copied = &copy;  // the copy is freed at the frame's end
    engine().Frame(0.02f);
    EXPECT_EQ(RewardAds::instance, manager);
    EXPECT_TRUE(!copied || copied.get()->destroyed());
    EXPECT_EQ(&EnsureRewardAds(), manager);
}

}  // namespace tt::testing
