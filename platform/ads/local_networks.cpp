/*
 * Imitates two rewarded-video networks with different interfaces on top of one Shared block, which
 * holds the settings, the presenter and the random draw. A load waits on the LocalAdClock and then
 * draws whether a video was found; a show checks its conditions, uses up the loaded video and
 * passes it to the presenter. The presenter's outcome is translated into each network's own
 * callbacks. The first network keeps its state in each ad object, the second in sets of placement
 * names.
 */
#include "platform/ads/local_networks.h"

#include <set>

#include "platform/core/log.h"

namespace tt::ads {
namespace {

// What both networks share: settings, the fill draw, the screen and the clock.
struct Shared {
    LocalSettings settings;
    std::shared_ptr<VideoPresenter> presenter;
    std::mt19937 rng;

    // The draw runs from 0 up to but not including 1, so a rate of 0 never fills and a rate of 1
    // always does.
    bool Fills(float rate) { return std::uniform_real_distribution<float>(0, 1)(rng) < rate; }
    // Runs `action` after `seconds` on the clock; without a clock, never,
    // with a warning (no clock means no frames to time a load by).
    void Later(float seconds, std::function<void()> action) {
        // The clock is looked up on each call and not stored, so the networks may be created
        // before it.
        if (auto* clock = LocalAdClock::Current())
            clock->After(seconds, std::move(action));
        else
            Log::Warn("ads: no LocalAdClock is running; the request is dropped");
    }
};

class LocalRewardedAd : public RewardedAd, public std::enable_shared_from_this<LocalRewardedAd> {
public:
    LocalRewardedAd(std::shared_ptr<Shared> shared, std::string id) : shared_(std::move(shared)), id_(std::move(id)) {}

    const std::string& adUnitId() const override { return id_; }
    bool IsLoaded() const override { return loaded_; }

    void Load() override {
        // Repeated calls are ignored without a callback while a load is running or a video is
        // waiting to be shown.
        if (loading_ || loaded_) return;
        loading_ = true;
        // The waiting action holds the ad weakly: an ad released in the meantime is not kept alive
        // and gets no callback. This needs the ad to be owned by a shared_ptr, as CreateRewardedAd
        // makes it.
        std::weak_ptr<LocalRewardedAd> self = weak_from_this();
        // An empty id fails without the loading delay, but still through the clock, so the handler
        // does not run inside Load.
        float delay = id_.empty() ? 0 : shared_->settings.loadSeconds;
        shared_->Later(delay, [self] {
            if (auto ad = self.lock()) ad->Finish();
        });
    }

    void Show() override {
        // These three refusals come before loaded_ is cleared, so an ad refused because another is
        // showing can be shown later.
        if (!loaded_) return Fail(onFailedToShow, "The ad is not ready to be shown.");
        if (!shared_->presenter) return Fail(onFailedToShow, "There is no screen to show the ad on.");
        if (shared_->presenter->showing()) return Fail(onFailedToShow, "An ad is already showing.");
        loaded_ = false;  // a video is shown once
        std::weak_ptr<LocalRewardedAd> self = weak_from_this();
        bool ok = shared_->presenter->Present(
            "first", shared_->settings.videoSeconds,
            [self](VideoEnd end) {
                // The ad must be held until the video ends; once it is released, neither the
                // reward nor onClosed is delivered.
                auto ad = self.lock();
                if (!ad) return;
                if (end == VideoEnd::Failed) return ad->Fail(ad->onFailedToShow, "The video could not be played.");
                // The reward comes before onClosed, which follows both a completed and a closed
                // video, so a handler for closing can already know whether the reward was earned.
                if (end == VideoEnd::Completed && ad->onUserEarnedReward) ad->onUserEarnedReward({10, "Reward"});
                if (ad->onClosed) ad->onClosed();
            },
            {});
        // AdOverlay returns false before it stores the callback, so this failure is not reported a
        // second time through it.
        if (!ok) Fail(onFailedToShow, "The video could not be played.");
    }

private:
    void Finish() {
        // Cleared before any handler runs, so a failure handler may call Load again at once.
        // Success has no callback; the caller asks IsLoaded.
        loading_ = false;
        if (id_.empty()) return Fail(onFailedToLoad, "Invalid ad unit id: it is empty.");
        if (!shared_->Fills(shared_->settings.fillFirst)) return Fail(onFailedToLoad, "No fill.");
        loaded_ = true;
    }
    void Fail(const std::function<void(const std::string&)>& handler, const std::string& message) {
        if (handler) handler(message);
    }

    std::shared_ptr<Shared> shared_;
    std::string id_;
    bool loading_ = false;
    bool loaded_ = false;
};

class LocalFirstNetwork : public FirstNetwork {
public:
    explicit LocalFirstNetwork(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void Initialize(std::function<void()> onComplete) override {
        // A delay of 0 still goes through the clock, so onComplete runs on a later advance and not
        // inside Initialize.
        if (onComplete) shared_->Later(0, std::move(onComplete));
    }
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override {
        return std::make_shared<LocalRewardedAd>(shared_, adUnitId);
    }

private:
    std::shared_ptr<Shared> shared_;
};

class LocalSecondNetwork : public SecondNetwork, public std::enable_shared_from_this<LocalSecondNetwork> {
public:
    explicit LocalSecondNetwork(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    void Initialize(const std::string& gameId, bool testMode, SecondNetworkListener* listener) override {
        // The network is held weakly but the listener is a plain pointer, so it has to stay valid
        // until the action has run.
        shared_->Later(0, [weak = weak_from_this(), gameId, listener] {
            auto self = weak.lock();
            if (!self) return;
            if (gameId.empty()) {
                if (listener) listener->OnInitializationFailed(InitError::InvalidArgument, "The game id is empty.");
                return;
            }
            // Set before the listener is told, so the listener may call Show or Load from that
            // very callback.
            self->initialized_ = true;
            if (listener) listener->OnInitializationComplete();
        });
    }
    bool isInitialized() const override { return initialized_; }

    void Load(const std::string& placement, SecondNetworkListener* listener) override {
        // A second request for a placement still loading is dropped, and its listener hears
        // nothing.
        if (loading_.count(placement)) return;  // one load per placement at a time
        loading_.insert(placement);
        float delay = shared_->settings.loadSeconds;
        shared_->Later(delay, [weak = weak_from_this(), placement, listener] {
            if (auto self = weak.lock()) self->Finish(placement, listener);
        });
    }

    void Finish(const std::string& placement, SecondNetworkListener* listener) {
        {
            // Removed before the listener is called, so it can ask for the same placement again
            // from its failure callback.
            loading_.erase(placement);
            if (!listener) return;
            // Initialisation is checked when the load ends, not when it starts: with a load of 1.5
            // seconds, a Load made just before Initialize can still succeed.
            if (!initialized_)
                return listener->OnAdFailedToLoad(placement, LoadError::Initialization, "The network is not initialised.");
            if (placement.empty())
                return listener->OnAdFailedToLoad(placement, LoadError::InvalidArgument, "The placement is empty.");
            // Both networks draw from the same generator, so with a fixed seed the results depend
            // on the order in which their loads end.
            if (!shared_->Fills(shared_->settings.fillSecond))
                return listener->OnAdFailedToLoad(placement, LoadError::NoFill, "No video is available.");
            // The set holds one entry per placement, so loading twice does not store up two shows.
            loaded_.insert(placement);
            listener->OnAdLoaded(placement);
        }
    }

    void Show(const std::string& placement, SecondNetworkListener* listener) override {
        auto fail = [&](ShowError e, const std::string& m) {
            if (listener) listener->OnShowFailure(placement, e, m);
        };
        // The order of the tests decides which error is reported when several apply. A refusal
        // here keeps the loaded video for another try.
        if (!initialized_) return fail(ShowError::NotInitialized, "The network is not initialised.");
        if (!loaded_.count(placement)) return fail(ShowError::NotReady, "No video of this placement is loaded.");
        if (!shared_->presenter) return fail(ShowError::Internal, "There is no screen to show the video on.");
        if (shared_->presenter->showing()) return fail(ShowError::AlreadyShowing, "A video is already showing.");
        loaded_.erase(placement);
        // The start is announced before Present is tried, so a listener can receive OnShowFailure
        // after OnShowStart.
        if (listener) listener->OnShowStart(placement);
        bool ok = shared_->presenter->Present(
            "second", shared_->settings.videoSeconds,
            [placement, listener](VideoEnd end) {
                if (!listener) return;
                if (end == VideoEnd::Failed)
                    return listener->OnShowFailure(placement, ShowError::VideoPlayerError, "The video could not be played.");
                // Closing early arrives as Skipped; only a countdown that ran out gives Completed.
                listener->OnShowComplete(placement, end == VideoEnd::Completed ? CompletionState::Completed
                                                                               : CompletionState::Skipped);
            },
            [placement, listener] {
                if (listener) listener->OnShowClick(placement);
            });
        if (!ok) fail(ShowError::VideoPlayerError, "The video could not be played.");
    }

private:
    std::shared_ptr<Shared> shared_;
    std::set<std::string> loading_, loaded_;
    bool initialized_ = false;
};

}  // namespace

LocalNetworks MakeLocalNetworks(const LocalSettings& settings, std::shared_ptr<VideoPresenter> presenter) {
    auto shared = std::make_shared<Shared>();
    shared->settings = settings;
    shared->presenter = std::move(presenter);
    // A seed other than 0 makes the draws repeatable; 0 takes a new seed from the system.
    shared->rng.seed(settings.seed ? settings.seed : std::random_device{}());
    return {std::make_shared<LocalFirstNetwork>(shared), std::make_shared<LocalSecondNetwork>(shared)};
}

}  // namespace tt::ads
