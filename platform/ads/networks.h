// The rewarded-video service as the game sees it: two networks with the
// shapes rewarded-video services have. The first hands out one rewarded-ad
// object per video (load it, ask whether it is loaded, show it; it reports
// load and show failures and the earned reward). The second works by
// placement: load, a loaded report, show, and a completion state at the end.
// Every callback arrives on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tt::ads {

struct Reward {
    double amount = 0;
    std::string type;
};

class RewardedAd {
public:
    virtual ~RewardedAd() = default;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void(const Reward& reward)> onUserEarnedReward;
    std::function<void()> onClosed;  // the video went away, watched or not

    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual const std::string& adUnitId() const = 0;
};

class FirstNetwork {
public:
    virtual ~FirstNetwork() = default;
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
};

enum class InitError { Internal, InvalidArgument, AdBlocker };
enum class LoadError { Initialization, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection,
                       AlreadyShowing, Internal };
enum class CompletionState { Skipped, Completed, Unknown };

const char* ToString(InitError e);
const char* ToString(LoadError e);
const char* ToString(ShowError e);
const char* ToString(CompletionState s);

class SecondNetworkListener {
public:
    virtual ~SecondNetworkListener() = default;
    virtual void OnInitializationComplete() {}
    virtual void OnInitializationFailed(InitError /*error*/, const std::string& /*message*/) {}
    virtual void OnAdLoaded(const std::string& /*placement*/) {}
    virtual void OnAdFailedToLoad(const std::string& /*placement*/, LoadError, const std::string& /*message*/) {}
    virtual void OnShowStart(const std::string& /*placement*/) {}
    virtual void OnShowClick(const std::string& /*placement*/) {}
    virtual void OnShowFailure(const std::string& /*placement*/, ShowError, const std::string& /*message*/) {}
    virtual void OnShowComplete(const std::string& /*placement*/, CompletionState) {}
};

class SecondNetwork {
public:
    virtual ~SecondNetwork() = default;
    // Initialisation reports go to `listener`; it must outlive the network's use.
    virtual void Initialize(const std::string& gameId, bool testMode, SecondNetworkListener* listener) = 0;
    virtual bool isInitialized() const = 0;
    virtual void Load(const std::string& placement, SecondNetworkListener* listener) = 0;
    virtual void Show(const std::string& placement, SecondNetworkListener* listener) = 0;
};

// The networks of the run. The program installs the local desktop networks;
// tests install scripted ones. Null until installed.
FirstNetwork* First();
SecondNetwork* Second();
void Install(std::shared_ptr<FirstNetwork> first, std::shared_ptr<SecondNetwork> second);

}  // namespace tt::ads
