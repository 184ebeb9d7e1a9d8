// The desktop's rewarded "video": a full-screen advert for a product of the
// game's world, drawn by the interface over everything, with a countdown, a
// progress bar and a close button. Closing before the countdown ends counts
// as not watched. The game holds still while it shows (a hold on time, so a
// pause panel opened meanwhile keeps it still after the video).
#pragma once

#include <functional>
#include <string>

#include "platform/ads/local_networks.h"
#include "platform/core/engine.h"

namespace tt {
class GameObject;
class Button;
}

namespace tt::ads {

class AdOverlay : public VideoPresenter {
public:
    explicit AdOverlay(Engine& engine) : engine_(engine) {}
    ~AdOverlay() override;

    bool Present(const std::string& network, float seconds, std::function<void(VideoEnd)> done,
                 std::function<void()> clicked) override;
    bool showing() const override { return root_ != nullptr; }

    // For tests and the screenshot run: the close and the advert's buttons.
    Button* closeButton() const;
    Button* learnMoreButton() const;
    float secondsLeft() const;

private:
    friend class AdScreen;
    void Report(VideoEnd end);  // once per video
    void Finish(VideoEnd end);  // takes the screen away, then reports
    Engine& engine_;
    GameObject* root_ = nullptr;
    std::function<void(VideoEnd)> done_;
};

}  // namespace tt::ads
