// The checkpoint gates of a time-race track. Only the next gate is shown;
// passing it shows the one after, and the finish gate ends the run.
//
// A gate the car drives past without going through is noticed from the car's
// progress along the road: once it is a few metres beyond the gate's place
// on the road, the race says so (the gate stays the next one).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class AudioSource;
class Collider;
class CheckpointManager;
class TimeRace;

class Checkpoint : public Component {
public:
    CheckpointManager* manager = nullptr;
    bool Finish = false;
    int index = 0;  // place in the manager's list
    void OnTriggerEnter(Collider& other) override;
};

class CheckpointManager : public Component {
public:
    std::vector<Checkpoint*> checkpoints;  // in driving order; the last is the finish
    TimeRace* timeRace = nullptr;
    int Index = 0;  // the next checkpoint to show

    void NextCheckpoint();
    void Finish();
    // The gate the car has to pass next (null before the first is shown).
    Checkpoint* next() const { return Index > 0 && Index <= (int)checkpoints.size() ? checkpoints[Index - 1] : nullptr; }
    // Hides every gate and starts again from the first (a run given up).
    void ResetGates();
    void Start() override;

private:
    AudioSource* audioSource = nullptr;
};

// Distance along a road's centre line, followed from step to step so that a
// road that passes near itself does not make the car jump ahead.
class RoadProgress {
public:
    explicit RoadProgress(std::vector<Vec2> path = {});
    void Reset() { along_ = 0; }
    // Follows the car to `p` (x, z) and returns its distance along the road.
    float Follow(Vec2 p);
    // Distance along the road of path point `i`.
    float AtPoint(int i) const { return i >= 0 && i < (int)cumulative_.size() ? cumulative_[i] : 0; }
    float along() const { return along_; }

private:
    std::vector<Vec2> path_;
    std::vector<float> cumulative_;
    float along_ = 0;
};

// How far past a gate's place on the road the car may get before the gate
// counts as missed.
inline constexpr float kMissedGateM = 3;

}  // namespace tt
