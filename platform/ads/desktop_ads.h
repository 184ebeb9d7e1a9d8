// The rewarded-video service of the desktop program: the clock, the
// full-screen advert and both local networks (settings from the
// environment), installed as the run's networks for as long as it lives.
#pragma once

#include <memory>

#include "platform/ads/ad_overlay.h"
#include "platform/ads/local_networks.h"

namespace tt::ads {

class DesktopAds {
public:
    explicit DesktopAds(Engine& engine, const LocalSettings& settings = LocalSettings::FromEnvironment());
    ~DesktopAds();
    DesktopAds(const DesktopAds&) = delete;
    DesktopAds& operator=(const DesktopAds&) = delete;

    AdOverlay& overlay() { return *overlay_; }
    LocalAdClock& clock() { return clock_; }

private:
    LocalAdClock clock_;
    std::shared_ptr<AdOverlay> overlay_;
};

}  // namespace tt::ads
