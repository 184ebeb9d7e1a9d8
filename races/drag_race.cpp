/*
 * Runs a drag race between the player's car and a drawn rival, from the line-up behind the menu to
 * the results. PlaceLineup builds both cars and draws the stakes, PlaceCars readies them for a
 * run, and OnGo sets them off by giving each a SimpleAI. The finish line reports each crossing to
 * TimeFinish, and the first one also starts Closing, which clears the cars, shows the results and
 * sets out the next line-up. The flag canCount gates the clock, the samples and the crossing
 * times.
 */
#include "races/drag_race.h"

#include <cmath>
#include <limits>

#include "cars/car_templates.h"
#include "cars/catalogue.h"
#include "cars/dashboard_display.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "races/menu_lineup.h"
#include "races/track_content.h"
#include "shell/game_keys.h"
#include "shell/sound_manager.h"
#include "shell/text_format.h"
#include "shell/translator.h"

namespace tt {

constexpr float kOpponentFullDetailMetres = 40;

// The same component serves both cars, and AutoRun tells them apart. The rival gets full throttle
// and an automatic gearbox; the player's car gets a manual one, whatever the registry took from
// the settings. It also lifts the canControl lock that PlaceCars put on the player's car.
void SimpleAI::Start() {
    if (!controller) controller = gameObject().GetComponent<VehicleController>();
    if (!controller) return;
    controller->canControl = true;
    controller->automaticGear = AutoRun;
    controller->autoRun = AutoRun;
}

// This is a toggle, so a second call lets the brake go again. FinishLine calls it once per car and
// run, and sets AutoRun first because autoBrake works together with autoRun.
void SimpleAI::Brake() {
    if (!controller) return;
    controller->autoRun = AutoRun;
    controller->autoBrake = !controller->autoBrake;
}

// Has to run before each run. The cars of the last one are destroyed, and a new car could get the
// address of an old one and be taken as already counted.
void FinishLine::ResetWinner() {
    Winner = nullptr;
    PlayerWin = false;
    crossed_.clear();
}

void FinishLine::OnTriggerEnter(Collider& other) {
    if (!DragController) return;
    auto* v = other.gameObject().GetComponentInParent<VehicleController>();
    if (!v) return;
    // A car has several colliders; each car counts once per run.
    if (!crossed_.insert(v).second) return;
    auto* h = v->gameObject().GetComponent<SimpleAI>();
    if (!h) return;
    bool first = Winner == nullptr;
    // Read before the next line sets AutoRun, after which the player's car could no longer be told
    // from the rival.
    bool isPlayer = !h->AutoRun;
    h->AutoRun = true;
    h->Brake();
    if (first) {
        Winner = v;
        PlayerWin = isPlayer;
        // The player's car is released at the first crossing, whichever car made it. When the
        // rival wins, the player's inputs go to zero here and the car rolls on.
        if (DragController->sceneController) DragController->sceneController->DeregisterPlayerVehicle();
        DragController->OnFirstCrossing();
        DragController->TimeFinish(true, PlayerWin);
    } else {
        // The second argument says whether the crossing car is the player's. With two cars the
        // second one is the player's exactly when the player did not win.
        DragController->TimeFinish(false, !PlayerWin);
    }
}

VehicleController* DragRace::PlayerCar() const { return Player ? Player->GetComponent<VehicleController>() : nullptr; }
VehicleController* DragRace::EnemyCar() const { return Enemy ? Enemy->GetComponent<VehicleController>() : nullptr; }

void DragRace::Start() {
    RaceMode::Start();
    if (sceneController && sceneController->activeCamera) {
        PosCamInit = sceneController->activeCamera->transform().position();
        RotCamInit = sceneController->activeCamera->transform().rotation();
    }
    const DragStripDesc& strip = Tracks().drag;
    distance = SaveStore::Current().GetInt(keys::kDragDistance, 500);
    // The distance places the finish line and names the record's key, so a stored value that the
    // strip does not list is replaced before either uses it.
    bool known = false;
    for (int d : strip.distancesM) known = known || d == distance;
    if (!known) {
        int fallback = 500;
        Log::Warn("Drag: stored distance " + std::to_string(distance) + " m has no board on the strip; racing " +
                  std::to_string(fallback) + " m");
        distance = fallback;
    }
    if (finishLine) {
        Vec3 p = finishLine->transform().localPosition;
        // The distance is used directly as z in the parent's space: a 400 m race puts the line at
        // z = 400.
        finishLine->transform().localPosition = {p.x, p.y, (float)distance};
        finishLine->DragController = this;
    }
    if (screens.infoText) screens.infoText->text = FormatText("{0}: {1}m", Translator::Text("distance"), distance);
    LoadRecord(false);
    const auto& cat = Catalogue();
    int car = CurrentCar();
    // A car index outside the catalogue gives a capacity of 0 instead of reading past the list.
    float capacity = car >= 0 && car < (int)cat.size() ? (float)cat[car].capacity : 0;
    CheckStoredFuel(30, capacity);
    SetLights(-1);
    PlaceLineup();
}

// Without a stored record both panels are hidden, even if newRecord is true, and timeRecord keeps
// its earlier value.
void DragRace::LoadRecord(bool newRecord) {
    std::optional<float> stored = StoredRecord(keys::DragRecord(distance), kRecordRule);
    if (screens.RecordPanel) screens.RecordPanel->SetActive(stored.has_value());
    if (screens.NewRecord) screens.NewRecord->SetActive(newRecord && stored);
    if (!stored) return;
    timeRecord = *stored;
    if (screens.recordValueText) screens.recordValueText->text = Fixed(timeRecord, 2) + "s";
}

// An infinite time stands for a lost run: it is settled as not won, with a prize of 0. LoadRecord
// comes after SettleRun so that the panel shows what has just been stored.
bool DragRace::TryRecord(float t) {
    std::string key = keys::DragRecord(distance);
    bool won = std::isfinite(t);
    bool isNew = SettleRun(key, t, kRecordRule, won, won ? reward : 0, PlayerCar());
    LoadRecord(isNew);
    return isNew;
}

void DragRace::PlaceLineup() {
    int a = CurrentCar();
    // With no rivals listed, the player races against a copy of the same car.
    int pick = enemys.empty() ? a : enemys[Random::Range(0, (int)enemys.size())];
    Enemy = &Instantiate(OpponentCarTemplate(pick), InstaEnemy);
    // The car raced against stays whole while it is near the camera, even
    // where its size on screen would let it drop to the painted-window body.
    if (auto* lod = Enemy->GetComponent<LodGroup>()) lod->fullDetailWithin = kOpponentFullDetailMetres;
    // Flagged before its first frame, so it gets its random look and parts.
    if (auto* e = EnemyCar()) e->isOpponent = true;
    Player = &Instantiate(DrivableCarTemplate(a), InstaPlayer);
    lineupFresh_ = true;
    // Needs both cars in place, since the rival is drawn around the player's figures. It fills
    // `draw`, which the rival's line below reads.
    ConfigureOpponent();
    if (screens.playerCarText) screens.playerCarText->text = CarLine(Translator::Text("player"), a);
    if (screens.rivalCarText) {
        std::string line = CarLine(Translator::Text("adversary"), pick);
        if (draw.drawn)
            line += " - " + Translator::Text(LabelForReward(draw.reward).key) + " - " + MoneyText(draw.reward);
        screens.rivalCarText->text = line;
        screens.rivalCarText->color = DifficultyColor(draw.reward);
    }
}

// The cars waiting behind the menu serve for one run. If they have been used, as on a restart,
// both are destroyed and a new line-up with a new rival is drawn. PlaceLineup marks its cars as
// fresh, so the flag is cleared after it in either case.
void DragRace::PlaceCars() {
    samples_.clear();
    shifts_.clear();
    sampleClock_ = 0;
    lastGear_ = 0;
    closing_ = false;
    if (finishLine) finishLine->ResetWinner();
    if (!lineupFresh_) {
        for (GameObject* o : {Player, Enemy})
            if (o) Destroy(o);
        PlaceLineup();
    }
    lineupFresh_ = false;
    // Fixes the prize for this run. Closing draws the next rival and overwrites `draw`, but the
    // prize for this run is paid from `reward`.
    reward = draw.reward;
    if (auto* e = EnemyCar()) e->StartEngine(true);
    // The engine runs but the controls stay locked until SimpleAI starts on the car after the go.
    if (sceneController) sceneController->RegisterPlayerVehicle(PlayerCar(), false, true);
}

// The middle tone adds the two colours channel by channel, so a pure red and a pure green would
// give yellow.
Color DragRace::DifficultyColor(int prize) const {
    DifficultyTone tone = LabelForReward(prize).tone;
    return tone == DifficultyTone::Good  ? GoodColor
           : tone == DifficultyTone::Bad ? BadColor
                                         : Color(BadColor.r + GoodColor.r, BadColor.g + GoodColor.g,
                                                 BadColor.b + GoodColor.b, BadColor.a + GoodColor.a);
}

// Draws the rival's figures around the player's car; the stakes show on the
// menu and again on the countdown, and become the prize when the run starts.
void DragRace::ConfigureOpponent() {
    VehicleController *p = PlayerCar(), *e = EnemyCar();
    // With either car missing, `draw` keeps the figures of the earlier line-up.
    if (!p || !e) return;
    CarFigures mine{p->maxTorqueNm, p->maxSpeedKmh, p->clutchInertiaS, p->gearShiftDelayS};
    CarFigures theirs{e->maxTorqueNm, e->maxSpeedKmh, e->clutchInertiaS, e->gearShiftDelayS};
    draw = DrawOpponent(mine, theirs, Tracks().drag.DifficultyOf(CurrentCar()));
    // Without a draw the rival keeps its own torque rating. The drawn figure is converted using
    // both cars' drive descriptions before it is set as a rating.
    if (draw.drawn) e->maxTorqueNm = OpponentTorqueRating(draw.figures.torqueNm, p->drive, e->drive);
    e->maxSpeedKmh = draw.figures.topSpeedKmh;
    // A band can reach below zero on a quick car; the clutch and the gearbox need some time.
    e->clutchInertiaS = std::max(0.05f, draw.figures.clutchInertiaS);
    e->gearShiftDelayS = std::max(0.05f, draw.figures.shiftDelayS);
    // The gear ratios depend on maxSpeedKmh, so they are rebuilt once the new top speed is set.
    e->RebuildGears();
    if (rewardText) rewardText->text = FormatText("{0}: {1}", Translator::Text("reward"), MoneyText(draw.reward));
    if (difficultyText) {
        difficultyText->text = Translator::Text(LabelForReward(draw.reward).key);
        difficultyText->color = DifficultyColor(draw.reward);
    }
}

void DragRace::SetLights(int count) {
    // count: -1 all off, 1 … 3 ambers lit from the top, 0 green.
    const Color off(0.12f, 0.12f, 0.12f, 1);
    for (std::size_t i = 0; i < ambers.size(); ++i)
        ambers[i]->SetInstanceColor(0, count > 0 && (int)i < (int)ambers.size() - count + 1 ? Color(1, 0.7f, 0.1f, 1) : off);
    for (MeshRenderer* g : greens) g->SetInstanceColor(0, count == 0 ? Color(0.2f, 1, 0.3f, 1) : off);
    for (MeshRenderer* r : reds) r->SetInstanceColor(0, off);
    // The last of these lights is the green one and those before it are amber. With four lights, a
    // count of 2 lights the first two, and 0 lights only the fourth.
    for (std::size_t i = 0; i < hudLights.size(); ++i) {
        bool green = i + 1 == hudLights.size();
        bool lit = green ? count == 0 : count > 0 && (int)i < count;
        hudLights[i]->color = !lit ? off : green ? Color(0.2f, 1, 0.3f, 1) : Color(1, 0.7f, 0.1f, 1);
    }
}

// Turns the falling count into a rising one, capped at 3. With timeCounter 5, the steps 5, 4, 3, 2
// and 1 give 1, 2, 3, 3 and 3, and step 0 gives the green.
void DragRace::OnCount(int i) {
    int lit = timeCounter - i + 1;
    SetLights(i == 0 ? 0 : std::min(lit, 3));
    if (auto* sm = Engine::Current().FindObjectOfType<SoundManager>()) sm->PlaySoundEffect(i == 0 ? "Go" : "Beep");
}

void DragRace::OnGo() {
    time = 0;
    // True means that the hint is still due: there is no record at this distance yet.
    // UpdateShiftCue clears it when it shows the hint.
    shiftHintShown_ = !StoredRecord(keys::DragRecord(distance), kRecordRule).has_value();
    // SimpleAI copies AutoRun to the controller when it starts, so the value has to be set before
    // that. FinishLine ignores the crossing of a car without this component.
    if (Player) Player->AddComponent<SimpleAI>().AutoRun = false;
    if (Enemy) Enemy->AddComponent<SimpleAI>().AutoRun = true;
}

void DragRace::OnFirstCrossing() {
    // Keeps a run to one Closing routine; PlaceCars clears the flag for the next run.
    if (closing_) return;
    closing_ = true;
    phase = RacePhase::Finished;
    StartRoutine(Closing());
}

void DragRace::TimeFinish(bool First, bool PlayerWin) {
    // Once the second car has crossed or the results are up, canCount is false and a late crossing
    // changes no text and settles nothing.
    if (canCount) {
        const char* who = PlayerWin ? "player" : "adversary";
        if (First) {
            for (Text* t : {WinnerText, FirstPlaceText, LastPlaceText})
                if (t) t->text = "-";
            if (FirstPlaceText)
                FirstPlaceText->text = FormatText("1°: {0} - {1}s", Translator::Text(who), Fixed(time, 2));
            if (screens.TorvexCanvas) screens.TorvexCanvas->SetActive(false);
            // The run is settled at the first crossing, while the player's car still exists to be
            // passed on to SettleRun. A loss goes in as infinity.
            TryRecord(PlayerWin ? time : std::numeric_limits<float>::infinity());
        } else {
            if (LastPlaceText)
                LastPlaceText->text = FormatText("2°: {0} - {1}s", Translator::Text(who), Fixed(time, 2));
            // The clock runs on after the first crossing to time the second car, and stops here.
            // Closing reads canCount to learn whether that car arrived.
            canCount = false;
            time = 0;
        }
    }
    Engine::Current().SetTimeScale(1);
}

Routine DragRace::Closing() {
    co_await Wait(5);
    bool playerWin = finishLine && finishLine->PlayerWin;
    // The other car never reached the line: it was at least this far behind.
    if (canCount && LastPlaceText)
        LastPlaceText->text = FormatText("2°: {0} - {1} {2}s", Translator::Text(playerWin ? "adversary" : "player"),
                                         Translator::Text("overTime"), Fixed(time, 2));
    // The capacity is read now because the car is destroyed just below, and the fuel check after
    // Finish still needs it.
    VehicleController* p = PlayerCar();
    float capacity = p ? p->fuelCapacityLitres : 0;
    for (GameObject* o : Engine::Current().FindGameObjectsWithTag("Player")) Destroy(o);
    Player = Enemy = nullptr;
    // Comes before the new line-up, so the results are shown from the samples and prize of the run
    // just ended.
    Finish(playerWin);
    // The fuel left was stored with the result, as the first car crossed.
    CheckStoredFuel(30, capacity);
    // The next run's cars wait on the start behind the menu.
    PlaceLineup();
}

void DragRace::Finish(bool PlayerWin) {
    if (sceneController && sceneController->activeCamera) {
        Transform& cam = sceneController->activeCamera->transform();
        cam.SetPosition(PosCamInit);
        cam.SetRotation(RotCamInit);
        if (auto* c = sceneController->activeCamera->gameObject().GetComponentInChildren<Camera>()) c->fieldOfView = 55;
    }
    if (WinnerText) {
        WinnerText->text = Translator::Text(PlayerWin ? "win" : "lose");
        WinnerText->color = PlayerWin ? GoodColor : BadColor;
    }
    canCount = false;
    time = 0;
    // The samples and shift marks stay in place until PlaceCars clears them for the next run.
    chart.Show(samples_, shifts_, Translator::Text("time"), Translator::Text("speed"));
    chart.Legend(Translator::Text("player"), Translator::Text("adversary"));
    if (screens.Dashboard) screens.Dashboard->SetActive(false);  // the results take the screen
    // A win goes through the prize and leaves the phase at Results; a loss brings back the main
    // canvas and goes straight to Menu.
    if (PlayerWin) ShowPrize(reward);
    else {
        if (screens.PanelReward) screens.PanelReward->SetActive(false);
        if (screens.MainCanvas) screens.MainCanvas->SetActive(true);
    }
    Engine::Current().SetTimeScale(1);
    if (screens.PanelResults) screens.PanelResults->SetActive(true);
    phase = PlayerWin ? RacePhase::Results : RacePhase::Menu;
}

void DragRace::UpdateShiftCue(VehicleController* car) {
    if (!shiftCue) return;
    using Change = Torvex_UIDashboardDisplay::ChangeGearType;
    // Without a display the change counts as red, which keeps the cue off.
    Change c = screens.display ? screens.display->currentChange : Change::red;
    // Gears count from 0, so with six gears, gear 5 is the last (5 + 1 >= 6) and gets no cue. A
    // missing car is treated the same way.
    bool lastGear = !car || car->currentGear() + 1 >= car->NumberOfGears();
    // The rating light's good and great windows, large where the eye is.
    bool on = !lastGear && (c == Change::green || c == Change::blue);
    shiftCue->gameObject().SetActive(on);
    if (on) shiftCue->color = c == Change::green ? Color(0, 1, 0, 1) : Color(0.25f, 0.5f, 1, 1);
    if (!on || !shiftHintShown_) return;
    // The first run at a distance says once how to shift.
    shiftHintShown_ = false;
    ShowNotice(Translator::Text("shiftHint"), Color(1, 1, 1, 1), 6);
}

void DragRace::Update() {
    RaceMode::Update();
    if (!canCount) return;
    time += GameTime().deltaTime;
    VehicleController *p = PlayerCar(), *e = EnemyCar();
    UpdateShiftCue(p);
    // An upshift is noticed as a gear above the one seen in the previous frame. A downshift adds
    // no mark but lowers lastGear_, so the next upshift counts again.
    if (p && p->currentGear() > lastGear_ && screens.display)
        shifts_.push_back({time, p->speedKmh(), (int)screens.display->currentChange});
    if (p) lastGear_ = p->currentGear();
    sampleClock_ -= GameTime().deltaTime;
    if (sampleClock_ <= 0 && p && e) {
        // The clock restarts from 0.1 s without carrying the overshoot: with 0.04 s frames,
        // samples come every third frame, 0.12 s apart. Each sample stores its own time, so the
        // chart does not depend on even spacing.
        sampleClock_ = 0.1f;
        samples_.push_back({time, p->speedKmh(), e->speedKmh()});
    }
}

}  // namespace tt
