/*
 * Runs a drive against a track's reference time and, when one is stored, against the ghost of the
 * record. Start chooses the track and loads its record and ghost; pressing go resets the gates,
 * PlaceCars swaps the menu car for the run's car, and OnGo starts the clock and the recorder.
 * During the run Update advances `time` each frame while FixedUpdate records the car, and passed
 * gates add splits. Finish compares the run with the old ghost before TryRecord may replace it, so
 * that order matters.
 */
#include "races/time_race.h"

#include <cmath>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/save_store.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/physics_version.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "races/ghost_car.h"
#include "shell/game_keys.h"
#include "shell/sound_manager.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

// Pays 1600 for matching the reference and more for a faster run: with a reference of 60 s, 48 s
// gives 2000 and 80 s gives 1200. The negated test turns away NaN as well as zero and negative
// times.
int TimeRacePrize(int referenceS, float elapsedS) {
    if (!(elapsedS > 0)) return 0;
    return static_cast<int>(static_cast<float>(referenceS) / elapsedS * 1600.0f);
}

std::uint32_t TimeRace::PhysicsVersion() {
    // The step length is part of how a car drives.
    auto stepMs = static_cast<std::uint32_t>(std::lround(GameTime().fixedDeltaTime * 1000));
    // Version and step share one number: version 3 at a 20 ms step gives 3020. A change in either
    // gives ghosts a different stamp.
    return kVehiclePhysicsVersion * 1000 + stepMs;
}

VehicleController* TimeRace::PlayerCar() const { return Player ? Player->GetComponent<VehicleController>() : nullptr; }

void TimeRace::Start() {
    RaceMode::Start();
    SaveStore& store = SaveStore::Current();
    currentTrackN = store.GetInt(keys::kTimeRaceTrack, 1);
    // Tracks are stored counting from 1, while the vector counts from 0. A bad number is replaced
    // in memory only; the store keeps it.
    if (currentTrackN < 1 || currentTrackN > (int)tracks.size()) {
        Log::Warn("TimeRace: stored track " + std::to_string(currentTrackN) + " is not one of the " +
                  std::to_string(tracks.size()) + " tracks; driving track 1");
        currentTrackN = 1;
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        tracks[i].TrackObj->SetActive((int)i == currentTrackN - 1);
        if (tracks[i].manager) tracks[i].manager->ResetGates();
    }
    const Track& t = currentTrack();
    progress_ = RoadProgress(t.road);
    if (DefaultTimeText)
        DefaultTimeText->text = FormatText("{0}: {1}s", Translator::Text("defaultTime"), t.defaultTime);
    LoadRecord(false);
    ghostShown = store.GetInt(keys::kGhostShown, 1) == 1;
    if (ghostToggle) {
        // Set without notifying, so showing the stored choice does not come back as a change made
        // by the player.
        ghostToggle->SetIsOnWithoutNotify(ghostShown);
        Translate(ghostToggle->label, "ghost");
    }
    LoadGhost();
    int car = CurrentCar();
    bool known = HasCatalogue() && car >= 0 && car < (int)Catalogue().size();
    // A car outside the catalogue counts as having no capacity, which the fuel check treats as
    // unable to race.
    CheckStoredFuel(0, known ? (float)Catalogue()[car].capacity : 0);
    Player = &PlaceMenuCar(t.start, t.startYawDeg);
}

void TimeRace::LoadRecord(bool newRecord) {
    std::optional<float> stored = StoredRecord(keys::TimeRaceRecord(currentTrackN), kRecordRule);
    if (screens.RecordPanel) screens.RecordPanel->SetActive(stored.has_value());
    // The badge needs a record that can be read back, not just the caller's word that there is a
    // new one.
    if (screens.NewRecord) screens.NewRecord->SetActive(newRecord && stored);
    if (!stored) return;
    scoreRecord = *stored;
    if (screens.recordValueText) screens.recordValueText->text = Fixed(scoreRecord, 2) + " s";
}

void TimeRace::LoadGhost() {
    // Cleared before anything can return, so a track with no ghost, or with a refused one, never
    // keeps the ghost loaded before.
    ghost_.reset();
    if (ghostInfo) ghostInfo->text = "";
    std::string key = keys::TimeRaceGhost(currentTrackN);
    SaveStore& store = SaveStore::Current();
    if (!store.HasKey(key)) return;
    GhostRun run;
    GhostRefusal why = DecodeGhost(store.GetString(key), currentTrack().layoutHash, PhysicsVersion(), run);
    if (why != GhostRefusal::None) {
        // Kept as it is: the next record replaces it.
        Log::Warn("TimeRace: the ghost stored under " + key + " " + RefusalText(why) + "; it is not played");
        if (ghostInfo) ghostInfo->text = Translator::Text("ghostRefused");
        return;
    }
    ghost_ = std::move(run);
}

void TimeRace::OnGoPressed() {
    Track& t = tracks[currentTrackN - 1];
    if (t.manager) {
        t.manager->ResetGates();
        t.manager->NextCheckpoint();  // the first gate shows during the countdown
    }
    progress_.Reset();
    // -1 means no gate has been warned about; otherwise it holds the index of the last one that
    // was.
    missedWarned_ = -1;
    if (gateText) gateText->text = GateCount(0);
    if (clockText) clockText->text = Fixed(0, 2);
}

void TimeRace::PlaceCars() {
    // Removes the menu's car or the last run's. Player must point to the new car before the
    // registration below, since PlayerCar looks the controller up through it.
    if (Player) Destroy(Player);
    if (ghostCar) Destroy(&ghostCar->gameObject());
    ghostCar = nullptr;
    const Track& t = currentTrack();
    Player = &Instantiate(DrivableCarTemplate(CurrentCar()), t.start, Euler({0, t.startYawDeg, 0}));
    if (sceneController) sceneController->RegisterPlayerVehicle(PlayerCar(), false, true);
    if (ghost_ && ghostShown) {
        ghostCar = MakeGhostCar(ghost_->carId, *ghost_);
        if (ghostCar) ghostCar->ShowAt(0);
    }
}

void TimeRace::OnGo() {
    if (auto* v = PlayerCar()) v->canControl = true;
    time = 0;
    // Stamps the recording with the same layout hash and physics version that LoadGhost later
    // hands to DecodeGhost.
    recorder_.Begin(currentTrack().layoutHash, PhysicsVersion(), CurrentCar());
    stepsSinceGo_ = 0;
    if (auto* sm = Engine::Current().FindObjectOfType<SoundManager>()) sm->PlaySoundEffect("Go");
}

void TimeRace::FixedUpdate() {
    VehicleController* v = PlayerCar();
    if (!canCount || !v) return;
    Rigidbody* body = v->rigidbody();
    Transform& tr = Player->transform();
    // The first step after "go" adds no time, so the recording begins at 0; at a 20 ms step the
    // third call brings it to 0.04 s.
    recorder_.Step(stepsSinceGo_++ ? GameTime().fixedDeltaTime : 0, tr.position(), body ? body->velocity() : Vec3(0),
                   tr.rotation());
    WatchMissedGate();
}

void TimeRace::WatchMissedGate() {
    const Track& t = currentTrack();
    Checkpoint* next = t.manager ? t.manager->next() : nullptr;
    if (!next || next->index >= (int)t.gatePoints.size()) return;
    Vec3 p = Player->transform().position();
    // Follows the car on the ground plane, leaving out its height.
    float along = progress_.Follow({p.x, p.z});
    float gate = progress_.AtPoint(t.gatePoints[next->index]);
    // Warns once per gate. Within kMissedGateM on either side nothing changes, so a car hovering
    // near the limit does not set the warning off again and again.
    if (along > gate + kMissedGateM) {
        if (missedWarned_ != next->index) {
            missedWarned_ = next->index;
            ShowNotice(Translator::Text("missedCheckpoint"), BadColor, 3);
            if (auto* sm = Engine::Current().FindObjectOfType<SoundManager>()) sm->PlaySoundEffect("Beep");
        }
    } else if (along < gate - kMissedGateM) {
        missedWarned_ = -1;  // back before it: a later miss is told again
    }
}

void TimeRace::CheckpointPassed(int index) {
    // Splits are matched to gates by position, so each gate must add exactly one, in order.
    recorder_.Split(time);
    ShowSplit(index, time);
    if (gateText) gateText->text = GateCount(index + 1);
}

std::string TimeRace::GateCount(int passed) const {
    const Track& t = currentTrack();
    int count = t.manager ? (int)t.manager->checkpoints.size() : 0;
    return Translator::Text("checkpoint") + " " + std::to_string(passed) + " / " + std::to_string(count);
}

void TimeRace::ShowSplit(int index, float t) {
    if (!ghost_ || index >= (int)ghost_->splitsS.size()) {
        ShowNotice(Fixed(t, 2) + " s", Color(1, 1, 1, 1), 2);
        return;
    }
    // Negative is ahead of the ghost: 31.20 against 32.00 shows "-0.80 s" in the good colour. A
    // dead heat shows "+0.00 s" in the bad one.
    float delta = t - ghost_->splitsS[index];
    ShowNotice((delta < 0 ? "-" : "+") + Fixed(std::fabs(delta), 2) + " s", delta < 0 ? GoodColor : BadColor, 2.5f);
}

// Pays the member `reward` and encodes lastRun_, so both must already belong to this run; Finish
// sets the run and calls ShowPrize first. The ghost text is written from the callback, which keeps
// it in the same store change as its record.
bool TimeRace::TryRecord(float t) {
    std::string ghostText = EncodeGhost(lastRun_);
    std::string ghostKey = keys::TimeRaceGhost(currentTrackN);
    bool isNew = SettleRun(keys::TimeRaceRecord(currentTrackN), t, kRecordRule, true, reward, PlayerCar(),
                           [&] { SaveStore::Current().SetString(ghostKey, ghostText); });
    LoadRecord(isNew);
    if (isNew) {
        // The next run races this one straight away, with no need to decode it from the store.
        ghost_ = lastRun_;
        if (ghostInfo) ghostInfo->text = "";
    }
    return isNew;
}

void TimeRace::Finish() {
    // A repeated call finds the phase at Results and returns, so one run is not settled twice.
    if (phase != RacePhase::Running) return;
    // Kept apart because `time` is set back to 0 before the method ends.
    float elapsed = time;
    recorder_.Split(elapsed);
    lastRun_ = recorder_.Finish(elapsed);
    if (sceneController) sceneController->DeregisterPlayerVehicle();
    const Track& t = currentTrack();
    int prize = TimeRacePrize(t.defaultTime, elapsed);
    // Every finished run pays; the results say plainly whether it beat the
    // limit, and a slower run's prize is called what it is.
    bool beaten = elapsed <= (float)t.defaultTime;
    // Finishing exactly on the limit counts as beating it.
    Color tone = beaten ? GoodColor : BadColor;
    if (verdictText) {
        verdictText->text = Translator::Text(beaten ? "limitBeaten" : "limitMissed");
        verdictText->color = tone;
    }
    if (ScoreText) {
        ScoreText->text = Fixed(elapsed, 2) + " s";
        ScoreText->color = tone;
    }
    if (limitText) limitText->text = FormatText("{0}: {1}s", Translator::Text("defaultTime"), t.defaultTime);
    Translate(screens.rewardInfo, beaten ? "reward" : "consolationPrize");
    if (recordDeltaText) {
        // ghost_ is still the earlier record here. After TryRecord it could be this very run, and
        // the difference would read zero.
        bool against = ghost_ && ghost_->totalTimeS > 0;
        float delta = against ? elapsed - ghost_->totalTimeS : 0;
        recordDeltaText->text = against ? FormatText("{0}: {1}{2} s", Translator::Text("record"), delta < 0 ? "-" : "+",
                                                     Fixed(std::fabs(delta), 2))
                                        : "";
        recordDeltaText->color = delta < 0 ? GoodColor : BadColor;
    }
    if (screens.TorvexCanvas) screens.TorvexCanvas->SetActive(false);
    ShowPrize(prize);
    if (screens.Dashboard) screens.Dashboard->SetActive(false);  // the results take the screen
    TryRecord(elapsed);
    // Stops both the clock in Update and the recording in FixedUpdate.
    canCount = false;
    time = 0;
    if (ghostCar) Destroy(&ghostCar->gameObject());
    ghostCar = nullptr;
    if (auto* v = PlayerCar()) ApplyFuelCheck(v->fuelLitres(), v->fuelCapacityLitres);
    Engine::Current().SetTimeScale(1);
    if (screens.PanelResults) screens.PanelResults->SetActive(true);
    phase = RacePhase::Results;
}

void TimeRace::SetGhostShown(bool on) {
    ghostShown = on;
    SaveStore::Current().SetInt(keys::kGhostShown, on ? 1 : 0);
    if (ghostToggle && ghostToggle->isOn() != on) ghostToggle->SetIsOnWithoutNotify(on);
    // A ghost already on the road is only hidden, so it can return. If the run began with it off,
    // it is made now and set to the current time, level with the clock.
    if (ghostCar) ghostCar->gameObject().SetActive(on);
    else if (on && ghost_ && (phase == RacePhase::Countdown || phase == RacePhase::Running)) {
        ghostCar = MakeGhostCar(ghost_->carId, *ghost_);
        if (ghostCar) ghostCar->ShowAt(time);
    }
}

void TimeRace::Update() {
    RaceMode::Update();
    // Read before the canCount test, so the ghost can be switched in the menu and the countdown
    // too.
    if (Input::GetKeyDown(Key::G) || Input::GetButtonDown(GamepadButton::X)) SetGhostShown(!ghostShown);
    if (!canCount) return;
    time += GameTime().deltaTime;
    if (clockText) clockText->text = Fixed(time, 2);
    if (ghostCar && ghostShown) ghostCar->ShowAt(time);
}

}  // namespace tt
