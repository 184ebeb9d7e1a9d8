/*
 * Runs a parking attempt from the menu to the results. Start picks the stored layout and shows a
 * menu car, PlaceCars swaps it for a drivable one, and OnGo clears the counters. From then on
 * FixedUpdate advances the clock and tests the bay, while obstacle triggers report touches that
 * add seconds to that clock. Finish closes the run by either route, pays the prize and stores the
 * record.
 */
#include "races/parking_challenge.h"

#include "races/parking_sensors.h"
#include "cars/trailer.h"

#include <cmath>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/game_keys.h"
#include "shell/sound_manager.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

namespace {
void Play(const char* effect) {
    if (auto* sm = Engine::Current().FindObjectOfType<SoundManager>()) sm->PlaySoundEffect(effect);
}
}  // namespace

VehicleController* ParkingChallenge::PlayerCar() const {
    return Player ? Player->GetComponent<VehicleController>() : nullptr;
}

// The lots must be filled before this runs, because layout() indexes them. A stored number out of
// range falls back to 1 before anything reads layout().
void ParkingChallenge::Start() {
    RaceMode::Start();
    layoutN = SaveStore::Current().GetInt(keys::kParkingLayout, 1);
    if (layoutN < 1 || layoutN > (int)lots.size()) {
        Log::Warn("Parking: stored layout " + std::to_string(layoutN) + " is not one of the " +
                  std::to_string(lots.size()) + " layouts; parking in layout 1");
        layoutN = 1;
    }
    // layoutN counts from 1: layout 3 switches on lots[2] and switches the others off.
    for (std::size_t i = 0; i < lots.size(); ++i) lots[i].root->SetActive((int)i == layoutN - 1);
    if (screens.infoText)
        screens.infoText->text = FormatText("{0} / {1}: {2}s", Translator::Text(ParkingKindKey(layout().kind)),
                                            Translator::Text("defaultTime"), layout().timeLimitS);
    LoadRecord(false);
    int car = CurrentCar();
    bool known = HasCatalogue() && car >= 0 && car < (int)Catalogue().size();
    CheckStoredFuel(0, known ? (float)Catalogue()[car].capacity : 0);
    if (layout().kind == ParkingKind::Trailer && !CarHasTowBar()) {
        // Said on the panel and the way in closed: no car without a tow bar pulls the trailer.
        if (screens.GoButton) screens.GoButton->interactable = false;
        if (screens.infoText) screens.infoText->text = Translator::Text("needsTowBar");
    }
    const Vec3& s = layout().start;
    Player = &PlaceMenuCar({s.x, 0.1f, s.y}, s.z);
}

// Shows the stored best of the current layout. Without one the panel is hidden and scoreRecord
// keeps its value; the new-record sign needs both the flag and a stored time.
void ParkingChallenge::LoadRecord(bool newRecord) {
    std::optional<float> stored = StoredRecord(keys::ParkingRecord(layoutN), kRecordRule);
    if (screens.RecordPanel) screens.RecordPanel->SetActive(stored.has_value());
    if (screens.NewRecord) screens.NewRecord->SetActive(newRecord && stored);
    if (!stored) return;
    scoreRecord = *stored;
    if (screens.recordValueText) screens.recordValueText->text = Fixed(scoreRecord, 2) + " s";
}

// Replaces the menu car, or the car of the last run, with a fresh drivable one at the start. The
// old trailer and car go first; PlaceTrailer comes last, when Player already points to the new
// car.
void ParkingChallenge::PlaceCars() {
    RemoveTrailer();
    if (Player) Destroy(Player);
    const Vec3& s = layout().start;
    Player = &Instantiate(DrivableCarTemplate(CurrentCar()), {s.x, 0.1f, s.y}, Euler({0, s.z, 0}));
    if (sceneController) sceneController->RegisterPlayerVehicle(PlayerCar(), false, true);
    PlaceTrailer();
}

void ParkingChallenge::OnGo() {
    if (auto* v = PlayerCar()) v->canControl = true;
    if (sensors) sensors->Watch(PlayerCar(), TowedBody());
    time = 0;
    // Also forgets contacts that began before the run, so their later release is ignored.
    touches_.Reset();
    // A new hold takes the current values of bayRule and drops any time held before.
    hold_ = BayHold(bayRule);
    if (touchesText) touchesText->text = FormatText("{0}: 0", Translator::Text("touches"));
    Play("Go");
}

// Collects the wheel positions on the ground plan and asks whether all of them lie in the bay. A
// car without wheels is never parked, since PointsInBay refuses an empty list.
bool ParkingChallenge::CarInBay() const {
    VehicleController* v = PlayerCar();
    if (!v) return false;
    std::vector<Vec2> wheels;
    for (WheelCollider* w : v->wheels()) {
        Vec3 p = w->transform().position();
        wheels.push_back({p.x, p.z});
    }
    auto facing = [&](const Transform& t) {
        Vec3 f = t.forward();
        return FacesBay(layout().bay, std::atan2(f.x, f.z) * kRad2Deg, bayRule.headingToleranceDeg);
    };
    bool faces = facing(Player->transform());
    // The trailer's wheels join the same list, and its heading is tested on its own: a car
    // standing straight with its trailer at an angle beyond the tolerance does not count.
    if (trailer) {
        for (WheelCollider* w : trailer->wheelCollider) {
            Vec3 p = w->transform().position();
            wheels.push_back({p.x, p.z});
        }
        faces = faces && facing(trailer->transform());
    }
    return PointsInBay(layout().bay, wheels) && faces;
}

// Counts in fixed physics steps, so the driven time and the hold time grow by the same dt. Nothing
// moves while canCount is off or there is no car.
void ParkingChallenge::FixedUpdate() {
    VehicleController* v = PlayerCar();
    if (!canCount || !v) return;
    float dt = GameTime().fixedDeltaTime;
    time += dt;
    Rigidbody* body = v->rigidbody();
    float speed = body ? glm::length(body->velocity()) : 0;
    bool in = CarInBay();
    // CarInBay already covers the heading, so its result serves as both flags. Parking is tested
    // before the clock: if the hold completes in the very step in which the time runs out, the run
    // is won.
    if (hold_.Step(in, in, speed, dt)) Finish(true);
    else if (SecondsLeft() <= 0) Finish(false);
}

// Counts a touch during the run. The seconds are not added to time here; UsedS() works them out
// from the number of touches, so time stays the driven time.
void ParkingChallenge::Touched(std::uint64_t thing) {
    if (phase != RacePhase::Running || !canCount) return;
    // Begin returns false for a further collider on the same thing or a quick return to it, which
    // then brings neither notice nor sound. It is given the driven time, so penalty seconds don't
    // shorten the wait between touches.
    if (!touches_.Begin(thing, time)) return;
    ShowNotice(FormatText("+{0} s", (int)prizeRule.penaltyPerTouchS), BadColor, 1.5f);
    Play("Remove");
    if (touchesText) touchesText->text = FormatText("{0}: {1}", Translator::Text("touches"), touches_.touches());
}

// Needs no phase test, as End ignores a thing with no contact on record.
void ParkingChallenge::LetGo(std::uint64_t thing) { touches_.End(thing, time); }

std::string ParkingChallenge::PrizeFormula(int wholeSecondsLeft, int prize) const {
    const ParkingPrizeRule& r = prizeRule;
    std::string money = MoneyText(prize);
    // When the sum falls below the least prize, the written terms would not add up to what is
    // paid, so the line shows just the reward. A sum exactly equal to the least is still written
    // out.
    if (prize == r.least && r.base + r.perSecondLeft * wholeSecondsLeft - r.perTouch * touches() < r.least)
        return FormatText("{0}: {1}", Translator::Text("reward"), money);
    return FormatText("{0} + {1} × {2} s − {3} × {4} = {5}", r.base, r.perSecondLeft, wholeSecondsLeft, r.perTouch,
                      touches(), money);
}

void ParkingChallenge::Finish(bool won) {
    // Lets a run be settled once: the phase leaves Running at the end of this method, and a later
    // call returns here without paying again.
    if (phase != RacePhase::Running) return;
    // Stops the clock and the counting of touches, so UsedS() gives the same time to the results
    // and to the record.
    canCount = false;
    if (sceneController) sceneController->DeregisterPlayerVehicle();
    if (sensors) sensors->Watch(nullptr);
    float left = std::max(0.0f, SecondsLeft());
    int prize = ParkingPrize(prizeRule, won, left, touches());
    Color tone = won ? GoodColor : BadColor;
    if (verdictText) {
        verdictText->text = Translator::Text(won ? "parked" : "parkMissed");
        verdictText->color = tone;
    }
    if (timeText)
        timeText->text = FormatText("{0} s / {1}: {2} (+{3} s)", Fixed(UsedS(), 2), Translator::Text("touches"),
                                    touches(), (int)(touches() * prizeRule.penaltyPerTouchS));
    // Floors the seconds just as ParkingPrize does, so 16.7 s left is written as 16 and the terms
    // match the prize.
    if (formulaText) formulaText->text = won ? PrizeFormula((int)std::floor(left), prize) : "";
    if (screens.TorvexCanvas) screens.TorvexCanvas->SetActive(false);
    if (screens.Dashboard) screens.Dashboard->SetActive(false);  // the results take the screen
    ShowPrize(prize);
    VehicleController* car = PlayerCar();
    // The record time includes the touches' seconds. Settling comes before LoadRecord, which reads
    // the stored value back for the panel.
    bool isNew = SettleRun(keys::ParkingRecord(layoutN), UsedS(), kRecordRule, won, prize, car);
    LoadRecord(isNew);
    if (car) ApplyFuelCheck(car->fuelLitres(), car->fuelCapacityLitres);
    Engine::Current().SetTimeScale(1);
    if (screens.PanelResults) screens.PanelResults->SetActive(true);
    phase = RacePhase::Results;
}

void ParkingChallenge::Update() {
    RaceMode::Update();
    if (!canCount) return;
    if (clockText) {
        clockText->text = Fixed(std::max(0.0f, SecondsLeft()), 1) + " s";
        clockText->color = SecondsLeft() < 10 ? BadColor : Color(1, 1, 1, 1);
    }
    // The share of the hold already done: 0.5 s held of a 1 s rule fills half. It drops to empty
    // when the hold is broken.
    if (holdBar) holdBar->fillAmount = std::min(1.0f, hold_.heldS() / bayRule.holdS);
}

bool ParkingObstacle::IsPlayersCar(const Collider& other) const {
    return race && race->IsRig(other.attachedRigidbody());
}

void ParkingObstacle::OnTriggerEnter(Collider& other) {
    // The obstacle's own address is its id, so several colliders of the car or trailer touching
    // one obstacle are gathered under one entry, and two obstacles never share one.
    if (IsPlayersCar(other)) race->Touched(reinterpret_cast<std::uintptr_t>(this));
}

void ParkingObstacle::OnTriggerExit(Collider& other) {
    if (IsPlayersCar(other)) race->LetGo(reinterpret_cast<std::uintptr_t>(this));
}

}  // namespace tt
