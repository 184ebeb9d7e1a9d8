/*
 * Scores drifting against a countdown and settles the run when time is up. Score reads the drift
 * value from DashboardInputs in each physics step, builds a combo and banks it into its record,
 * which is the running total of this run and not the stored best. DriftChallenge picks the track
 * and time limit from the save store, places the car, and runs the clock while canCount is set.
 * Finish then collects the banked total, pays for it and compares it with the best for that time
 * limit.
 */
#include "races/drift_challenge.h"

#include <cmath>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/load_parts.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/game_keys.h"
#include "shell/sound_manager.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

// A DashboardInputs set beforehand is kept. If none is found either, FixedUpdate scores a drift of
// 0.
void Score::Awake() {
    if (!inputs) inputs = gameObject().GetComponent<DashboardInputs>();
}

// Points are added per step and not scaled by dt, so a different fixed time step changes the
// scores. The texts are written first and show the state before this step.
void Score::Step(float driftValue, float dt) {
    // Direction does not matter, and the threshold of 3 below means a drift value of about 0.3:
    // 0.5 gives 5 and scores, 0.2 gives 2 and does not.
    drift = std::floor(std::fabs(10 * driftValue));
    if (recordText) recordText->text = std::to_string(record);
    if (scoreText) scoreText->text = score == 0 ? "" : ToText(score);
    if (multiplyText) multiplyText->text = multiply == 1 ? "" : "X" + std::to_string(multiply);
    if (drift >= 3) {
        time = counter;
        // Uses the multiplier reached in earlier steps; a new one applies from the next step. A
        // drift of 5 at X2 adds 10.
        score += drift * multiply;
        if (score >= 10000) multiply = 4;
        else if (score >= 5000) multiply = 3;
        else if (score >= 1000) multiply = 2;
        time = counter - dt;
    } else if (time < 0) {
        Reset();
    } else if (time > 0) {
        time -= dt;
    }
}

void Score::FixedUpdate() { Step(inputs ? inputs->drift : 0, GameTime().fixedDeltaTime); }

// Banks the combo rather than discarding it, then leaves time at 0, where Step neither counts down
// nor banks again.
void Score::Reset() {
    record += static_cast<int>(score);
    score = 0;
    multiply = 1;
    time = 0;
    drift = 0;
    if (inputs) inputs->drift = 0;
}

// Banks the open combo first, so points still running when the clock ends are counted.
int Score::GetRecord() {
    Reset();
    return record;
}

// Reset must come before the zeroing, because it adds any leftover combo to record.
void Score::Begin() {
    Reset();
    record = 0;
}

void DriftChallenge::Start() {
    RaceMode::Start();
    SaveStore& store = SaveStore::Current();
    // Tracks are numbered from 1, hence track - 1 as the index here and in starts. When starts is
    // not empty, it needs an entry for the chosen track.
    track = store.GetInt(keys::kDriftTrack, 1);
    if (track < 1 || track > (int)tracks.size()) {
        Log::Warn("Drift: stored track " + std::to_string(track) + " is not one of the " + std::to_string(tracks.size()) +
                  " tracks; driving track 1");
        track = 1;
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) tracks[i]->SetActive((int)i == track - 1);
    // Must be settled before LoadRecord, since the record's key depends on the time limit.
    defaultTime = store.GetInt(keys::kDriftTime, 60);
    if (defaultTime <= 0 || defaultTime > kLongestTimeS) {
        Log::Warn("Drift: stored time limit " + std::to_string(defaultTime) + " s is outside 1 … " +
                  std::to_string(kLongestTimeS) + " s; driving 60 s");
        defaultTime = 60;
    }
    if (screens.infoText)
        screens.infoText->text = FormatText("{0}: {1}s", Translator::Text("defaultTime"), defaultTime);
    LoadRecord(false);
    const auto& cat = Catalogue();
    int car = CurrentCar();
    // A car ID outside the catalogue passes a capacity of 0 instead of reading past the end.
    CheckStoredFuel(0, car >= 0 && car < (int)cat.size() ? (float)cat[car].capacity : 0);
    Vec4 s = starts.empty() ? Vec4(0) : starts[track - 1];
    Player = &PlaceMenuCar({s.x, s.y, s.z}, s.w);
}

// Without a valid stored record the panel is hidden and scoreRecord keeps its value.
void DriftChallenge::LoadRecord(bool newRecord) {
    std::optional<float> stored = StoredRecord(keys::DriftRecord(defaultTime), kRecordRule);
    if (screens.RecordPanel) screens.RecordPanel->SetActive(stored.has_value());
    if (screens.NewRecord) screens.NewRecord->SetActive(newRecord && stored);
    if (!stored) return;
    scoreRecord = *stored;
    if (screens.recordValueText) screens.recordValueText->text = ToText(scoreRecord);
}

VehicleController* DriftChallenge::PlayerCar() const {
    return Player ? Player->GetComponent<VehicleController>() : nullptr;
}

void DriftChallenge::PlaceCars() {
    // Removes the menu car or the last run's car before the new one takes its place.
    if (Player) Destroy(Player);
    Vec4 s = starts.empty() ? Vec4(0) : starts[track - 1];
    Player = &Instantiate(DrivableCarTemplate(CurrentCar()), {s.x, s.y, s.z}, Euler({0, s.w, 0}));
    if (auto* loader = Player->GetComponent<LoadParts>()) loader->SetTorqueFactor(kTorqueFactor);
    if (sceneController) sceneController->RegisterPlayerVehicle(PlayerCar(), false, true);
}

void DriftChallenge::OnGo() {
    if (auto* v = PlayerCar()) v->canControl = true;
    time = defaultTime;
    if (auto* sm = Engine::Current().FindObjectOfType<SoundManager>()) sm->PlaySoundEffect("Go");
}

void DriftChallenge::Update() {
    RaceMode::Update();
    if (!canCount) return;
    time -= GameTime().deltaTime;
    // The cast drops the fraction, so 59.9 shows as 59 s.
    if (TimeText) TimeText->text = std::to_string(static_cast<int>(time)) + " s";
    if (time <= 0) Finish();
}

void DriftChallenge::Finish() {
    int total = score ? score->GetRecord() : 0;
    if (sceneController) sceneController->DeregisterPlayerVehicle();
    if (ScoreText) ScoreText->text = FormatText("{0}: {1}", Translator::Text("score"), total);
    // Whole blocks of 80 points pay 10 each: 1000 points hold 12 blocks and pay 120.
    int prize = DriftPayout(total);
    if (screens.TorvexCanvas) screens.TorvexCanvas->SetActive(false);
    if (screens.Dashboard) screens.Dashboard->SetActive(false);  // the results take the screen
    ShowPrize(prize);
    VehicleController* car = PlayerCar();
    bool isNew = SettleRun(keys::DriftRecord(defaultTime), (float)total, kRecordRule, true, prize, car);
    // Reads the record again after SettleRun, so the panel shows a best set by this run.
    LoadRecord(isNew);
    // Stops Update from counting on and calling Finish again.
    canCount = false;
    time = defaultTime;
    if (car) ApplyFuelCheck(car->fuelLitres(), car->fuelCapacityLitres);
    Engine::Current().SetTimeScale(1);
    if (screens.PanelResults) screens.PanelResults->SetActive(true);
    phase = RacePhase::Results;
}

}  // namespace tt
