// The drag race: the player's car against one opponent drawn around it, over
// the distance the city's drag zone chose. Manual gears for the player (every
// upshift rated on the dashboard), full throttle and automatic gears for the
// opponent; the first car through the finish decides the winner.
#pragma once

#include <set>
#include <vector>

#include "platform/core/scene.h"
#include "races/opponent_draw.h"
#include "races/race_mode.h"
#include "races/speed_chart.h"

namespace tt {

class Collider;
class DragRace;
class MeshRenderer;
class Image;
class RawImage;

// Added to each car at "go".
class SimpleAI : public Component {
public:
    bool AutoRun = false;
    VehicleController* controller = nullptr;
    void Start() override;
    void Brake();
};

class FinishLine : public Component {
public:
    DragRace* DragController = nullptr;
    VehicleController* Winner = nullptr;
    bool PlayerWin = false;
    void ResetWinner();
    void OnTriggerEnter(Collider& other) override;

private:
    std::set<VehicleController*> crossed_;
};

class DragRace : public RaceMode {
public:
    // Scene data.
    std::vector<int> enemys;          // catalogue IDs the opponent is drawn from
    Vec3 InstaPlayer{0, 0, 0}, InstaEnemy{0, 0, 0};
    FinishLine* finishLine = nullptr;
    Text *difficultyText = nullptr, *rewardText = nullptr;
    Text *WinnerText = nullptr, *FirstPlaceText = nullptr, *LastPlaceText = nullptr;
    SpeedChartView chart;             // speed over time after each run
    std::vector<MeshRenderer*> ambers, greens, reds;  // the start light tree
    Image* shiftCue = nullptr;  // a large up arrow while an upshift now would be good or great
    std::vector<Image*> hudLights;  // the tree on screen: three ambers from the top, then green
    Vec3 PosCamInit{0, 0, 0};
    Quat RotCamInit{1, 0, 0, 0};

    // Best winning time per distance; no strip is run in under a second.
    static constexpr RecordRule kRecordRule{true, {1, 600}};

    GameObject *Player = nullptr, *Enemy = nullptr;
    int distance = 500;
    float timeRecord = 0;
    OpponentDraw draw;

    void Start() override;
    void Update() override;
    void TimeFinish(bool First, bool PlayerWin);
    void Finish(bool PlayerWin);
    void LoadRecord(bool newRecord);
    // Settles the run as the first car crosses: the winning time against the
    // stored record (a loss passes +infinity), the prize and the fuel left.
    bool TryRecord(float t);
    void OnFirstCrossing();
    VehicleController* PlayerCar() const override;

    const std::vector<SpeedSample>& samples() const { return samples_; }
    const std::vector<ShiftMark>& shifts() const { return shifts_; }

protected:
    void PlaceCars() override;
    void OnGo() override;
    void OnCount(int i) override;

private:
    // The next run's cars on the start, the rival drawn, both named on the menu.
    void PlaceLineup();
    void ConfigureOpponent();
    Color DifficultyColor(int prize) const;
    void SetLights(int count);
    Routine Closing();
    void UpdateShiftCue(VehicleController* car);
    VehicleController* EnemyCar() const;
    std::vector<SpeedSample> samples_;
    std::vector<ShiftMark> shifts_;
    float sampleClock_ = 0;
    int lastGear_ = 0;
    bool closing_ = false;
    bool lineupFresh_ = false;  // the cars on the start have not raced yet
    bool shiftHintShown_ = false;  // armed at go on a distance not yet won
};

// The drag race's scene.
void BuildDragScene(Scene& scene);

}  // namespace tt
