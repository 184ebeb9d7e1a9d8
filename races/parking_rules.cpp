/*
 * The parking rules as plain calculations, with no scene objects: bay tests on ground points and
 * headings, the unbroken hold, the touch count, the prize and the sensor's beep. Times and
 * positions come in from the caller.
 */
#include "races/parking_rules.h"

#include <algorithm>
#include <cmath>

namespace tt {

namespace {
// The bay's own axes: across (x) and along its heading (y).
Vec2 InBayFrame(const BayDesc& bay, Vec2 p) {
    float a = bay.headingDeg * kDeg2Rad;
    // Heading 0 gives along = (0, 1) and across = (1, 0); heading 90 gives (1, 0) and (0, -1).
    Vec2 along(std::sin(a), std::cos(a)), across(along.y, -along.x);
    Vec2 d = p - bay.centerM;
    return {glm::dot(d, across), glm::dot(d, along)};
}
}  // namespace

bool PointsInBay(const BayDesc& bay, const std::vector<Vec2>& points) {
    if (points.empty()) return false;
    Vec2 half = bay.sizeM * 0.5f;
    return std::all_of(points.begin(), points.end(), [&](Vec2 p) {
        Vec2 q = InBayFrame(bay, p);
        return std::abs(q.x) <= half.x && std::abs(q.y) <= half.y;
    });
}

bool FacesBay(const BayDesc& bay, float headingDeg, float toleranceDeg) {
    // Brings the difference to the short way round: 350 against 10 gives 340, then -20, so 20
    // degrees off. fmod keeps it within one turn, so one correction is enough.
    float d = std::fmod(headingDeg - bay.headingDeg, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d) <= toleranceDeg;
}

bool BayHold::Step(bool inBay, bool facing, float speedMs, float dt) {
    // One step outside, askew or too fast starts the hold again from zero.
    if (inBay && facing && speedMs < rule_.stillBelowMs) heldS_ += dt;
    else heldS_ = 0;
    // Steps of 0.02 s add up to a hair under a second; that hair is no step more.
    return heldS_ >= rule_.holdS - 1e-4f;
}

bool TouchCounter::Begin(std::uint64_t thing, float nowS) {
    Held& h = held_[thing];
    // A touch is new when no collider is on the thing and kApartS has passed since the last one
    // left it. Further colliders just raise the count, and End notes the release when it is back
    // at 0.
    bool isNew = h.colliders == 0 && nowS - h.releasedS >= kApartS;
    ++h.colliders;
    if (isNew) ++touches_;
    return isNew;
}

void TouchCounter::End(std::uint64_t thing, float nowS) {
    auto it = held_.find(thing);
    if (it == held_.end() || it->second.colliders == 0) return;  // begun before the run
    if (--it->second.colliders == 0) it->second.releasedS = nowS;
}

void TouchCounter::Reset() {
    held_.clear();
    touches_ = 0;
}

int ParkingPrize(const ParkingPrizeRule& rule, bool won, float secondsLeft, int touches) {
    if (!won) return 0;
    int whole = std::max(0, static_cast<int>(std::floor(secondsLeft)));
    // Part seconds pay nothing, and a win pays at least rule.least however many touches there
    // were.
    return std::max(rule.least, rule.base + rule.perSecondLeft * whole - rule.perTouch * std::max(0, touches));
}

float BeepIntervalS(const SensorRule& rule, float distanceM) {
    if (!(distanceM <= rule.silentOverM)) return -1;  // also NaN: nothing seen
    if (distanceM < rule.steadyUnderM) return 0;
    // Runs from 0 at steadyUnderM to 1 at silentOverM, which must be the larger. With limits 0.3
    // and 1.3, a distance of 0.8 gives 0.5, midway between the two intervals.
    float t = (distanceM - rule.steadyUnderM) / (rule.silentOverM - rule.steadyUnderM);
    return rule.nearIntervalS + (rule.farIntervalS - rule.nearIntervalS) * t;
}

}  // namespace tt
