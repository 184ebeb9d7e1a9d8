// The ghost of a time race: the player's best run on a track, kept beside its
// record so the next runs can race it. A run is sampled ten times a second
// (place, velocity and heading) and played back with Hermite curves through
// the samples, which keeps the replayed car within a few millimetres of the
// path the real one drove. The split times at every checkpoint ride along.
//
// A ghost knows the track layout and the vehicle physics it was driven with;
// one from another layout or another physics version would drive through
// walls or arrive at the wrong time, so it is refused and not played.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tt {

struct GhostSample {
    Vec3 position;
    Vec3 velocity;  // m/s, for the curve between samples
    Quat rotation;
};

struct GhostRun {
    static constexpr float kSampleIntervalS = 0.1f;
    std::uint32_t layoutHash = 0;
    std::uint32_t physicsVersion = 0;
    float totalTimeS = 0;
    int carId = 0;  // the car it was driven with, for its looks
    std::vector<float> splitsS;  // race time at each checkpoint passed, the finish last
    std::vector<GhostSample> samples;  // sample k at k × kSampleIntervalS

    // Where the ghost is `t` seconds after "go" (held at the ends).
    GhostSample At(float t) const;
    float durationS() const { return samples.empty() ? 0 : (samples.size() - 1) * kSampleIntervalS; }
};

// The stored text of a run (Base64 of a small binary record).
std::string EncodeGhost(const GhostRun& run);

enum class GhostRefusal { None, Damaged, OtherLayout, OtherPhysics };
// Decodes a stored text for a track of `layoutHash` driven with
// `physicsVersion`; anything else is refused with its reason.
GhostRefusal DecodeGhost(const std::string& text, std::uint32_t layoutHash, std::uint32_t physicsVersion,
                         GhostRun& out);
const char* RefusalText(GhostRefusal r);

// Collects a run while it is driven: call Step every physics step.
class GhostRecorder {
public:
    void Begin(std::uint32_t layoutHash, std::uint32_t physicsVersion, int carId);
    // One physics step of `dt` seconds has passed with the car here.
    void Step(float dt, const Vec3& position, const Vec3& velocity, const Quat& rotation);
    void Split(float raceTimeS) { run_.splitsS.push_back(raceTimeS); }
    // Ends the run at its finish time; the result is ready to store.
    GhostRun Finish(float totalTimeS);
    bool recording() const { return recording_; }

private:
    GhostRun run_;
    float clock_ = 0;
    bool recording_ = false;
};

}  // namespace tt
