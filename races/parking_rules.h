// The rules of a parking run, apart from the scene so they can be reasoned
// about (and tested) on their own: whether the car stands in its bay, how
// touches are counted, what a run pays and how fast the sensors beep.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/math.h"
#include "races/track_content.h"

namespace tt {

struct BayRule {
    float headingToleranceDeg = 15;
    float stillBelowMs = 0.5f;  // "standing" in the bay
    float holdS = 1.0f;         // standing still in it this long wins
};

// Whether every point (the wheels, x and z) lies inside the bay's rectangle.
bool PointsInBay(const BayDesc& bay, const std::vector<Vec2>& points);
// Whether a heading (degrees, 0 = +Z) is within the tolerance of the bay's.
bool FacesBay(const BayDesc& bay, float headingDeg, float toleranceDeg);

// Counts the time the car has stood parked; `Step` answers true once the
// hold is reached. Leaving the bay, turning or rolling starts it again.
class BayHold {
public:
    explicit BayHold(BayRule rule = {}) : rule_(rule) {}
    bool Step(bool inBay, bool facing, float speedMs, float dt);
    float heldS() const { return heldS_; }
    void Reset() { heldS_ = 0; }

private:
    BayRule rule_;
    float heldS_ = 0;
};

// Touches of cones, walls and parked cars, from the volumes around them
// that the car enters and leaves. One contact is one touch however many of
// the car's colliders take part and however long it lasts; a thing let go of
// counts again only after `kApartS` apart (a scrape along a wall makes and
// breaks contact many times a second).
class TouchCounter {
public:
    static constexpr float kApartS = 1.0f;
    // One of the car's colliders begins touching `thing` at `nowS`; true when it is a new touch.
    bool Begin(std::uint64_t thing, float nowS);
    void End(std::uint64_t thing, float nowS);
    int touches() const { return touches_; }
    void Reset();

private:
    struct Held {
        int colliders = 0;
        float releasedS = -1e9f;
    };
    std::map<std::uint64_t, Held> held_;
    int touches_ = 0;
};

// What a run pays: nothing when missed; else a base, more for every whole
// second left on the clock (penalties taken off), less for every touch, and
// never less than the least prize of a won run.
struct ParkingPrizeRule {
    int base = 300;
    int perSecondLeft = 20;
    int perTouch = 40;
    int least = 100;
    float penaltyPerTouchS = 3;
};
int ParkingPrize(const ParkingPrizeRule& rule, bool won, float secondsLeft, int touches);

// How often the sensors beep with the nearest thing `distanceM` away:
// silent beyond `silentOverM`, a steady tone under `steadyUnderM` (0), and
// in between an interval growing with the distance.
struct SensorRule {
    float silentOverM = 1.5f;
    float steadyUnderM = 0.3f;
    float nearIntervalS = 0.08f;  // at steadyUnderM
    float farIntervalS = 0.7f;    // at silentOverM
};
// Seconds between beeps; negative: silent; 0: steady.
float BeepIntervalS(const SensorRule& rule, float distanceM);

}  // namespace tt
