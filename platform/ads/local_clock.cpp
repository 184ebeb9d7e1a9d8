/*
 * Reads the advert settings from the environment and keeps the queue of delayed actions that the
 * networks use for loading. Each engine frame moves the clock on by real time and runs what has
 * become due.
 */
#include "platform/ads/local_networks.h"

#include <cstdlib>

#include "platform/core/log.h"

namespace tt::ads {
namespace {
// The clock constructed last is the current one; an older clock's destructor leaves it in place.
LocalAdClock* gClock = nullptr;

void ReadFloat(const char* name, float lo, float hi, float& value) {
    const char* text = std::getenv(name);
    if (!text || !*text) return;
    char* end = nullptr;
    float v = std::strtof(text, &end);
    // The whole text must be a number, so "0.5x" is refused; writing the range test as a negation
    // also refuses NaN.
    if (end == text || *end != '\0' || !(v >= lo && v <= hi)) {
        Log::Warn(std::string("ads: ") + name + "=" + text + " is not a number from " +
                  std::to_string(lo) + " to " + std::to_string(hi) + "; using " + std::to_string(value));
        return;
    }
    value = v;
}
}  // namespace

LocalSettings LocalSettings::FromEnvironment() {
    LocalSettings s;
    ReadFloat("TT_ADS_FILL_1", 0, 1, s.fillFirst);
    ReadFloat("TT_ADS_FILL_2", 0, 1, s.fillSecond);
    ReadFloat("TT_ADS_LOAD_SECONDS", 0, 600, s.loadSeconds);
    ReadFloat("TT_ADS_VIDEO_SECONDS", 1, 600, s.videoSeconds);
    return s;
}

LocalAdClock::LocalAdClock(Engine& engine) : engine_(engine) {
    gClock = this;
    engine_.AddSystem(this);
}

LocalAdClock::~LocalAdClock() {
    // The engine may already be gone or replaced, so it is compared before the clock unregisters.
    if (Engine::HasCurrent() && &Engine::Current() == &engine_) engine_.RemoveSystem(this);
    if (gClock == this) gClock = nullptr;
}

LocalAdClock* LocalAdClock::Current() { return gClock; }

void LocalAdClock::After(float seconds, std::function<void()> action) {
    pending_.push_back({now_ + seconds, std::move(action)});
}

void LocalAdClock::Advance(float seconds) {
    now_ += seconds;
    // Due actions may schedule more; those wait for a later call.
    std::vector<Pending> due;
    // Due actions leave pending_ before any of them runs, since an action may call After and grow
    // that vector. An action queued with 0 seconds therefore waits for the next Advance.
    std::erase_if(pending_, [&](Pending& p) {
        if (p.at > now_ + 1e-9) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (auto& p : due) p.action();
}

void LocalAdClock::OnFrameStart() { Advance(engine_.time().unscaledDeltaTime); }

}  // namespace tt::ads
