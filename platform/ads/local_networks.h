// The desktop's networks: no network traffic, the "video" is a full-screen
// advert drawn by the game (see VideoPresenter). How often a network has a
// video and how long loading and the video take are settings, so the cases of
// a slow, a missing or an empty network can all be played:
//   TT_ADS_FILL_1, TT_ADS_FILL_2    chance 0 … 1 that a load finds a video (1, 1)
//   TT_ADS_LOAD_SECONDS             seconds a load takes (1.5)
//   TT_ADS_VIDEO_SECONDS            length of a video (12)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/networks.h"
#include "platform/core/engine.h"

namespace tt::ads {

struct LocalSettings {
    float fillFirst = 1;
    float fillSecond = 1;
    float loadSeconds = 1.5f;
    float videoSeconds = 12;
    std::uint32_t seed = 0;  // 0: a different draw every run

    // The defaults above with the environment's settings applied; a value
    // that does not read as a number is reported and ignored.
    static LocalSettings FromEnvironment();
};

enum class VideoEnd { Completed, Closed, Failed };

// Shows a video full screen and reports how it ended (once) and each click
// on the advert. False when it cannot show one now.
class VideoPresenter {
public:
    virtual ~VideoPresenter() = default;
    virtual bool Present(const std::string& network, float seconds, std::function<void(VideoEnd)> done,
                         std::function<void()> clicked) = 0;
    virtual bool showing() const = 0;
};

// The clock both local networks share: pending loads finish on it. Register it
// with the engine (the program does); it follows real time, so a load goes on
// while the game is paused.
class LocalAdClock : public EngineSystem {
public:
    explicit LocalAdClock(Engine& engine);
    ~LocalAdClock() override;
    static LocalAdClock* Current();
    void After(float seconds, std::function<void()> action);
    void Advance(float seconds);
    void OnFrameStart() override;

private:
    struct Pending {
        double at;
        std::function<void()> action;
    };
    Engine& engine_;
    double now_ = 0;
    std::vector<Pending> pending_;
};

// Makes the two local networks, sharing one presenter and settings.
struct LocalNetworks {
    std::shared_ptr<FirstNetwork> first;
    std::shared_ptr<SecondNetwork> second;
};
LocalNetworks MakeLocalNetworks(const LocalSettings& settings, std::shared_ptr<VideoPresenter> presenter);

}  // namespace tt::ads
