// The time race: the player's car alone on a road through checkpoint gates,
// against the clock and the track's reference time. The prize is the
// reference time over the elapsed time, times 1600; the best time per track
// is stored with the prize and with the run's ghost, which later runs can
// race against (split times at every gate).
#pragma once

#include <optional>
#include <vector>

#include "platform/core/scene.h"
#include "races/checkpoints.h"
#include "races/ghost.h"
#include "races/race_mode.h"

namespace tt {

class GhostCar;
class Toggle;
struct TimeTrackDesc;

struct Track {
    GameObject* TrackObj = nullptr;
    int defaultTime = 60;  // reference time, seconds
    CheckpointManager* manager = nullptr;
    Vec3 start{0, 0, 0};
    float startYawDeg = 0;
    std::vector<Vec2> road;  // centre line, x and z
    std::vector<int> gatePoints;  // the road point of each gate
    std::uint32_t layoutHash = 0;
};

// The prize for a run of `elapsedS` on a track of reference `referenceS`.
int TimeRacePrize(int referenceS, float elapsedS);

class TimeRace : public RaceMode {
public:
    std::vector<Track> tracks;  // track number k is tracks[k − 1]
    Text *DefaultTimeText = nullptr, *ScoreText = nullptr, *clockText = nullptr, *gateText = nullptr;
    Text* ghostInfo = nullptr;   // why there is no ghost, in the menu
    Text* verdictText = nullptr;     // in the results: whether the time limit was beaten
    Text* limitText = nullptr;       // in the results: the time limit
    Text* recordDeltaText = nullptr; // in the results: against the record's ghost
    Toggle* ghostToggle = nullptr;
    GameObject* Player = nullptr;
    GhostCar* ghostCar = nullptr;
    int currentTrackN = 1;
    float scoreRecord = 0;
    // Best time per track; no track is driven in under a second or over an hour.
    static constexpr RecordRule kRecordRule{true, {1, 3600}};
    bool ghostShown = true;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Finish();
    void LoadRecord(bool newRecord);
    // One store change: the record with its ghost when the time beats it,
    // the prize and the fuel left.
    bool TryRecord(float t);
    void CheckpointPassed(int index);
    // "Checkpoint 3 / 12": the gates passed of the track's.
    std::string GateCount(int passed) const;
    void SetGhostShown(bool on);
    VehicleController* PlayerCar() const override;
    const Track& currentTrack() const { return tracks[currentTrackN - 1]; }
    const std::optional<GhostRun>& ghost() const { return ghost_; }
    const GhostRun& lastRun() const { return lastRun_; }
    // The physics version a ghost must carry to be played here.
    static std::uint32_t PhysicsVersion();

protected:
    void PlaceCars() override;
    void OnGo() override;
    void OnGoPressed() override;

private:
    void LoadGhost();
    void WatchMissedGate();
    void ShowSplit(int index, float t);
    GhostRecorder recorder_;
    GhostRun lastRun_;
    std::optional<GhostRun> ghost_;
    RoadProgress progress_;
    int missedWarned_ = -1;  // the gate whose miss was last told
    int stepsSinceGo_ = 0;
};

void BuildTimeRaceScene(Scene& scene);

}  // namespace tt
