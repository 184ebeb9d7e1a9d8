/*
 * Requests rewarded videos from two networks and turns a finished one into its reward. ShowAd
 * stores the kind of reward, shows the first network's video if it is loaded and otherwise turns
 * to the second; the network's callback later leads to RewardPlayer, which pays by the stored
 * kind. Kind and amount are read only at that moment, so a request made in between overwrites
 * them. Update carries availability to the scene's buttons each frame.
 */
#include "ads/reward_ads.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/button.h"
#include "shell/money.h"

namespace tt {

RewardAds* RewardAds::instance = nullptr;
ManageAds* ManageAds::instance = nullptr;

void RewardAds::Awake() {
    // A second copy leaves before primary_ is set, so it neither starts the networks nor requests
    // videos, and its Update leaves the buttons alone.
    if (instance && instance != this) return;
    instance = this;
    primary_ = true;
    RewardButtonSlots::live = this;
    if (ads::FirstNetwork* first = ads::First()) first->Initialize([] {});
    if (ads::SecondNetwork* second = ads::Second()) second->Initialize(secondNetworkGameId, false, this);
}

void RewardAds::Start() {
    if (!primary_) return;
    RequestFirstNetworkVideo();
    if (ads::SecondNetwork* second = ads::Second()) second->Load(secondNetworkPlacement, this);
}

void RewardAds::OnDestroy() {
    // A second copy never became the instance, so its going must not clear the live manager's
    // pointers.
    if (instance != this) return;
    instance = nullptr;
    if (RewardButtonSlots::live == this) RewardButtonSlots::live = nullptr;
    // The video objects may outlive us inside the service: cut their way back.
    for (auto* video : {&rewardedVideo, &shownVideo_})
        if (*video) (*video)->onUserEarnedReward = nullptr;
}

void RewardAds::RequestFirstNetworkVideo() {
    ads::FirstNetwork* first = ads::First();
    if (!first) return;
    rewardedVideo = first->CreateRewardedAd(firstNetworkAdUnit);
    if (!rewardedVideo) return;
    // The handlers are in place before Load is called, so a result reported at once would still
    // reach them.
    rewardedVideo->onFailedToLoad = [](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToLoad event received with message: " + message);
    };
    rewardedVideo->onFailedToShow = [](const std::string& message) {
        Log::Info("HandleRewardedAdFailedToShow event received with message: " + message);
    };
    rewardedVideo->onUserEarnedReward = [this](const ads::Reward& reward) {
        Log::Info("HandleUserEarnedReward event received for " + std::to_string(reward.amount) + " " + reward.type);
        RewardPlayer();
    };
    rewardedVideo->Load();
}

void RewardAds::ShowAd(RewardType type) {
    currentType = type;
    if (rewardedVideo && rewardedVideo->IsLoaded()) {
        // Kept until it reports: the next request replaces rewardedVideo.
        shownVideo_ = rewardedVideo;
        shownVideo_->Show();
    } else if (ads::SecondNetwork* second = ads::Second()) {
        if (adReady) {
            // Cleared before Show: this video is used up, and OnAdLoaded sets the flag again for
            // the next one. Clearing it afterwards could wipe out a load reported while Show was
            // still running.
            adReady = false;
            second->Show(secondNetworkPlacement, this);
        } else {
            second->Load(secondNetworkPlacement, this);
        }
    }
    RequestFirstNetworkVideo();
}

bool RewardAds::available() const { return adReady || (rewardedVideo && rewardedVideo->IsLoaded()); }

void RewardAds::RewardPlayer() {
    switch (currentType) {
        // A reward goes to ChangeBalance as a negative amount: a video worth 250 passes -250.
        case RewardType::money: Money::ChangeBalance(-moneyValue, MoneyReason::reward, "money video"); break;
        case RewardType::fuel:
            if (onFuelReward) onFuelReward();
            break;
        case RewardType::towTruck:
            if (onTowTruckReward) onTowTruckReward();
            break;
        case RewardType::duplicateReward: Money::ChangeBalance(-value, MoneyReason::reward, "prize video"); break;
    }
    RequestFirstNetworkVideo();
}

void RewardAds::Update() {
    if (!primary_) return;
    bool on = available();
    // The manager outlives the buttons, so a reference may read null or lead to a button already
    // marked destroyed; both are tested before the write.
    for (const Ref<Button>* ref : {&rewardVideoButton, &fuelVideoButton, &towTruckVideoButton, &doubleRewardVideoButton})
        if (Button* b = ref->get(); b && !b->destroyed()) b->interactable = on;
}

void RewardAds::ClearRewardButtons() {
    // The callbacks go with the buttons, since they act on the scene that set them and must not
    // run in the next one.
    rewardVideoButton = fuelVideoButton = towTruckVideoButton = doubleRewardVideoButton = {};
    onFuelReward = nullptr;
    onTowTruckReward = nullptr;
}

void RewardAds::OnInitializationComplete() { Log::Info("Second video network initialised"); }

void RewardAds::OnInitializationFailed(ads::InitError error, const std::string& message) {
    Log::Info(std::string("Second video network failed to initialise: ") + ads::ToString(error) + " - " + message);
}

void RewardAds::OnAdLoaded(const std::string& placement) {
    Log::Info("Ad Loaded: " + placement);
    if (placement == secondNetworkPlacement) adReady = true;
}

void RewardAds::OnAdFailedToLoad(const std::string& placement, ads::LoadError error, const std::string& message) {
    Log::Info("Error loading Ad Unit " + placement + ": " + ads::ToString(error) + " - " + message);
}

void RewardAds::OnShowFailure(const std::string& placement, ads::ShowError error, const std::string& message) {
    Log::Info("Error showing Ad Unit " + placement + ": " + ads::ToString(error) + " - " + message);
}

void RewardAds::OnShowComplete(const std::string& placement, ads::CompletionState state) {
    // A video that was not completed pays nothing, but the next one is loaded in either case.
    if (state == ads::CompletionState::Completed) RewardPlayer();
    if (ads::SecondNetwork* second = ads::Second()) second->Load(placement, this);
}

void ManageAds::Awake() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

void ManageAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

RewardAds& EnsureRewardAds(const RewardAdsDesc& desc) {
    // With a manager already there desc is ignored, so the identifiers of the first call stay in
    // force.
    if (RewardAds::instance) return *RewardAds::instance;
    GameObject& o = Engine::Current().CreateObject("RewardAds");
    o.AddComponent<ManageAds>();
    // Authored before Awake: the networks are initialised with these.
    o.SetActive(false);
    auto& ads = o.AddComponent<RewardAds>();
    ads.firstNetworkAdUnit = desc.firstNetworkAdUnit;
    ads.secondNetworkGameId = desc.secondNetworkGameId;
    ads.secondNetworkPlacement = desc.secondNetworkPlacement;
    o.SetActive(true);
    return ads;
}

}  // namespace tt
