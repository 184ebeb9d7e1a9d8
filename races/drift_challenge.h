// The drift challenge: the player's car alone on a pad against the clock,
// scoring drift points every physics step. A combo grows its multiplier as it
// passes 1000, 5000 and 10000 points and is banked after 3 s without drift;
// the total pays 10 per full 80 points.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "races/race_mode.h"

namespace tt {

class DashboardInputs;

class Score : public Component {
public:
    float counter = 3;  // seconds a combo survives without drifting
    Text *recordText = nullptr, *scoreText = nullptr, *multiplyText = nullptr;
    DashboardInputs* inputs = nullptr;
    float drift = 0, time = 0, score = 0;
    int multiply = 1;
    int record = 0;

    // One physics step of length dt with the given drift value.
    void Step(float driftValue, float dt);
    void Reset();
    int GetRecord();
    void Begin();

    void Awake() override;
    void OnEnable() override { Begin(); }
    void FixedUpdate() override;
};

inline int DriftPayout(int total) { return total / 80 * 10; }

class DriftChallenge : public RaceMode {
public:
    std::vector<GameObject*> tracks;
    std::vector<Vec4> starts;  // x, y, z, heading per track
    Score* score = nullptr;
    Text *TimeText = nullptr, *ScoreText = nullptr;
    GameObject* Player = nullptr;
    int defaultTime = 60, track = 1;
    float scoreRecord = 0;
    // The cars slide on more torque here than their stored power level gives.
    static constexpr float kTorqueFactor = 1.5f;
    // Best total per time limit; a run of 0 points is no record.
    static constexpr RecordRule kRecordRule{false, {1, 1e7f}};
    static constexpr int kLongestTimeS = 600;

    void Start() override;
    void Update() override;
    void Finish();
    void LoadRecord(bool newRecord);
    VehicleController* PlayerCar() const override;

protected:
    void PlaceCars() override;
    void OnGo() override;
};

void BuildDriftScene(Scene& scene);

}  // namespace tt
