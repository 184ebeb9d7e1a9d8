// The rewarded-video manager: one for the whole run. It keeps a video of each
// network loading, greys the current scene's reward buttons while neither has
// one, and pays the reward of the last request when a video was watched to
// the end — once per video.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/networks.h"
#include "platform/core/component.h"
#include "shell/reward_buttons.h"

namespace tt {

class Button;

enum class RewardType { money = 0, fuel = 1, towTruck = 2, duplicateReward = 3 };

// The service's account data: which ad unit and placement the game asks for.
struct RewardAdsDesc {
    std::string firstNetworkAdUnit = "torquetown-rewarded";
    std::string secondNetworkGameId = "torquetown";
    std::string secondNetworkPlacement = "rewardedVideo";
    int moneyReward = 250;
};

class RewardAds : public Component, public ads::SecondNetworkListener, public RewardButtonSlots {
public:
    static RewardAds* instance;

    std::string firstNetworkAdUnit;
    std::string secondNetworkGameId;
    std::string secondNetworkPlacement;
    std::shared_ptr<ads::RewardedAd> rewardedVideo;
    bool adReady = false;
    RewardType currentType = RewardType::money;
    int value = 0;              // the prize paid again for duplicateReward
    int moneyValue = 250;       // what the last money request pays (its button's amount)
    // The scene's buttons, held by references that read null once the scene
    // that made them has gone: not every scene change clears them first.
    Ref<Button> rewardVideoButton;
    Ref<Button> fuelVideoButton;
    Ref<Button> towTruckVideoButton;
    Ref<Button> doubleRewardVideoButton;
    // What the fuel and tow rewards do in the current scene (the city sets
    // them with its buttons); cleared with the buttons at every scene change.
    std::function<void()> onFuelReward;
    std::function<void()> onTowTruckReward;

    void ShowAd(RewardType type);
    bool available() const;
    void RewardPlayer();
    void ClearRewardButtons() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Second network.
    void OnInitializationComplete() override;
    void OnInitializationFailed(ads::InitError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, ads::LoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& placement, ads::ShowError error, const std::string& message) override;
    void OnShowComplete(const std::string& placement, ads::CompletionState state) override;

private:
    void RequestFirstNetworkVideo();
    bool primary_ = false;  // false for a second copy that is about to go
    std::shared_ptr<ads::RewardedAd> shownVideo_;
};

// The object that carries the manager, kept across scene changes; a second
// copy removes itself.
class ManageAds : public Component {
public:
    static ManageAds* instance;
    void Awake() override;
    void OnDestroy() override;
};

// Creates the manager's object when the run has none yet; scenes with reward
// buttons call it while they are built.
RewardAds& EnsureRewardAds(const RewardAdsDesc& desc = {});

}  // namespace tt
