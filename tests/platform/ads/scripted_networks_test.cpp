// The doubles other suites script the rewarded-video manager with must
// behave like the real networks in the ways that manager relies on.
#include "tests/platform/ads/scripted_networks.h"

#include <gtest/gtest.h>

using namespace tt;

namespace {

TEST(ScriptedNetworks, ReportLikeTheRealOnes) {
    tt::testing::ScriptedFirstNetwork first;
    auto ad = first.CreateRewardedAd("unit");
    int rewards = 0, failures = 0;
    ad->onUserEarnedReward = [&](const ads::Reward&) { ++rewards; };
    ad->onFailedToShow = [&](const std::string&) { ++failures; };
    ad->Show();  // not loaded
    first.Last().FinishLoad(true);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    first.Last().FinishShow(true);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(failures, 1);

    struct L : ads::SecondNetworkListener {
        std::vector<ads::CompletionState> done;
        void OnShowComplete(const std::string&, ads::CompletionState s) override { done.push_back(s); }
    } listener;
    tt::testing::ScriptedSecondNetwork second;
    second.Initialize("id", false, &listener);
    second.Show("p", &listener);
    second.CompleteShow(ads::CompletionState::Skipped);
    EXPECT_EQ(listener.done, std::vector<ads::CompletionState>{ads::CompletionState::Skipped});
    EXPECT_EQ(second.gameId, "id");
}

}  // namespace
