/*
 * Installs both networks around one shared overlay, and uninstalls them before the clock and
 * overlay members are released.
 */
#include "platform/ads/desktop_ads.h"

namespace tt::ads {

DesktopAds::DesktopAds(Engine& engine, const LocalSettings& settings)
    : clock_(engine), overlay_(std::make_shared<AdOverlay>(engine)) {
    LocalNetworks nets = MakeLocalNetworks(settings, overlay_);
    Install(nets.first, nets.second);
}

DesktopAds::~DesktopAds() { Install(nullptr, nullptr); }

}  // namespace tt::ads
