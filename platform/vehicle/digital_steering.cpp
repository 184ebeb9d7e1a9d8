#include "platform/vehicle/digital_steering.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace tt {

float DigitalLock(float speedKmh, const DigitalSteeringDesc& d, float loose) {
    // The turn a wheel angle makes grows with the square of the speed, and so
    // does the share taken off: a held key asks for about the same sideways
    // pull at any speed above a crawl.
    float v = std::max(0.0f, speedKmh) / std::max(1.0f, d.halfLockKmh);
    float lock = std::max(d.minLock, 1.0f / (1.0f + v * v));
    return Lerp(lock, 1.0f, std::clamp(loose, 0.0f, 1.0f));
}

float DigitalSteer(float current, float target, float speedKmh, float dt, const DigitalSteeringDesc& d, float loose) {
    float goal = target * DigitalLock(speedKmh, d, loose);
    float rate = d.rampPerS / (1.0f + std::max(0.0f, speedKmh) / std::max(1.0f, d.halfRampKmh));
    rate = Lerp(rate, d.rampPerS, std::clamp(loose, 0.0f, 1.0f));
    // Letting go, or turning the other way, first brings the wheel back to the centre.
    bool outward = goal != 0 && current * goal >= 0 && std::fabs(goal) > std::fabs(current);
    if (!outward) rate = std::max(rate, d.rampPerS) * d.returnFactor;
    return MoveTowards(current, goal, rate * dt);
}

float LooseRear(float handbrake, float slideRad) {
    float slide = std::clamp((std::fabs(slideRad) * kRad2Deg - 5.0f) / 15.0f, 0.0f, 1.0f);
    return std::max(std::clamp(handbrake, 0.0f, 1.0f), slide);
}

}  // namespace tt
