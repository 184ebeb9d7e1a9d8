// Test doubles of the two rewarded-video networks: nothing happens until the
// test says so. Install them with tt::ads::Install and script the outcome:
//   first->Last().FinishLoad(true); first->Last().FinishShow(true);
//   second->ReportLoaded("rewardedVideo"); second->CompleteShow(CompletionState::Completed);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/networks.h"

namespace tt::testing {

// Load just counts the request. The test settles it with FinishLoad, and ends a started show with
// FinishShow or FailShow.
class ScriptedRewardedAd : public ads::RewardedAd {
public:
    explicit ScriptedRewardedAd(std::string id) : id_(std::move(id)) {}
    const std::string& adUnitId() const override { return id_; }
    void Load() override { ++loads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        // Refused attempts are counted too.
        ++shows;
        if (!loaded) {
            if (onFailedToShow) onFailedToShow("not ready");
            return;
        }
        // Showing uses the ad up, so another Show is refused until FinishLoad fills it again.
        loaded = false;
        showing = true;
    }

    // A filled load calls nothing back; the user of the ad sees it through IsLoaded. The message
    // matters just for a failure.
    void FinishLoad(bool filled, const std::string& message = "No fill.") {
        loaded = filled;
        if (!filled && onFailedToLoad) onFailedToLoad(message);
    }
    void FinishShow(bool watchedToTheEnd) {
        showing = false;
        // The reward is reported before the closing, the same order as in the local networks. A
        // video not watched to the end reports the closing alone.
        if (watchedToTheEnd && onUserEarnedReward) onUserEarnedReward({10, "Reward"});
        if (onClosed) onClosed();
    }
    // Reports the failure without a closing, so code that waits for onClosed hears nothing.
    void FailShow(const std::string& message) {
        showing = false;
        if (onFailedToShow) onFailedToShow(message);
    }

    int loads = 0, shows = 0;
    bool loaded = false, showing = false;

private:
    std::string id_;
};

class ScriptedFirstNetwork : public ads::FirstNetwork {
public:
    void Initialize(std::function<void()> onComplete) override {
        ++initializations;
        // Completion is reported inside the call, so the caller has to be ready for it before
        // Initialize returns.
        if (onComplete) onComplete();
    }
    std::shared_ptr<ads::RewardedAd> CreateRewardedAd(const std::string& adUnitId) override {
        // The network keeps a share in each ad, so a test can still script one that its user has
        // dropped.
        ads.push_back(std::make_shared<ScriptedRewardedAd>(adUnitId));
        return ads.back();
    }
    // Needs at least one created ad.
    ScriptedRewardedAd& Last() { return *ads.back(); }

    int initializations = 0;
    std::vector<std::shared_ptr<ScriptedRewardedAd>> ads;
};

// Initialize, Load and Show each replace the listener, and reports go to the latest one. It is not
// owned and must outlive its use here.
class ScriptedSecondNetwork : public ads::SecondNetwork {
public:
    void Initialize(const std::string& id, bool test, ads::SecondNetworkListener* l) override {
        gameId = id;
        testMode = test;
        listener = l;
    }
    bool isInitialized() const override { return initialized; }
    void Load(const std::string& placement, ads::SecondNetworkListener* l) override {
        loads.push_back(placement);
        listener = l;
    }
    void Show(const std::string& placement, ads::SecondNetworkListener* l) override {
        shows.push_back(placement);
        listener = l;
        // The start is reported at once, even without a load or an initialisation; the ending
        // waits for the test.
        if (l) l->OnShowStart(placement);
    }

    void CompleteInitialization(bool ok) {
        initialized = ok;
        // Without a listener the state still changes, but nobody is told.
        if (!listener) return;
        if (ok)
            listener->OnInitializationComplete();
        else
            listener->OnInitializationFailed(ads::InitError::Internal, "scripted failure");
    }
    // Needs a listener from an earlier call.
    void ReportLoaded(const std::string& placement) { listener->OnAdLoaded(placement); }
    void ReportLoadFailure(const std::string& placement, ads::LoadError e = ads::LoadError::NoFill,
                           const std::string& message = "No fill") {
        listener->OnAdFailedToLoad(placement, e, message);
    }
    // Ends the most recent show, so one must have been requested.
    void CompleteShow(ads::CompletionState state) { listener->OnShowComplete(shows.back(), state); }
    void FailShow(ads::ShowError e, const std::string& message) {
        listener->OnShowFailure(shows.back(), e, message);
    }

    std::string gameId;
    bool testMode = true;
    bool initialized = false;
    ads::SecondNetworkListener* listener = nullptr;
    std::vector<std::string> loads, shows;
};

}  // namespace tt::testing
