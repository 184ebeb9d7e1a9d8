/*
 * Runs a visit to the city. Awake builds the ground test, checks the stored current car and places
 * the cars marked as out in the save store; Start then registers the current car with the vehicle
 * registry, wires the video rewards and writes the captions. A tow saves the fuel, deletes the
 * car's stored place and loads the game scene, so that the next placing falls back to the spawn
 * point. The save store carries the state from one visit to the next, so the order of its reads
 * and writes matters.
 */
#include "world/player/game_controller.h"

#include <cmath>
#include <cstdio>

#include "ads/reward_ads.h"
#include "cars/car_controller.h"
#include "cars/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/activities.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/translator.h"
#include "world/city/city_ground.h"
#include "world/player/canvas_player.h"
#include "world/player/collider_detect.h"
#include "world/player/icon_car.h"

namespace tt {

GameController* GameController::instance = nullptr;

// Defined here, where CityGround is a complete type: the header only declares it, and the
// unique_ptr cannot destroy it without its definition.
GameController::GameController() = default;
GameController::~GameController() = default;

namespace {
// A car is let down onto its place from a hand's breadth above it.
constexpr float kDropM = 0.1f;
constexpr float kTowFuelLitres = 20;
constexpr int kDiscardedCar = 17;

std::string Format(const Vec3& p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}
}  // namespace

SpawnPoint GameController::PointOf(const city::PlaceDesc& place) {
    return {place.positionM, Euler({0, place.yawDeg, 0})};
}

// The index is the house number, so gaps are filled: spawns numbered 0, 1 and 3 give four entries,
// and entry 2 becomes a copy of the start. Spawns may come in any order, hence the resize on
// demand; negative numbers are skipped.
std::vector<SpawnPoint> GameController::SpawnPointsOf(const city::CityPlan& plan) {
    std::vector<SpawnPoint> points;
    for (const city::PlaceDesc* p : plan.PlacesOf(city::PlaceKind::Spawn)) {
        if (p->number < 0) continue;
        if (static_cast<int>(points.size()) <= p->number) points.resize(p->number + 1);
        points[p->number] = PointOf(*p);
    }
    // A house number without its own point uses the start.
    const city::PlaceDesc* start = plan.SpawnPoint(0);
    for (std::size_t n = 0; n < points.size(); ++n)
        if (start && !plan.SpawnPoint(static_cast<int>(n))) points[n] = PointOf(*start);
    return points;
}

void GameController::Awake() {
    instance = this;
    // Must precede PlaceCars, which tests saved places against it; without a plan every place is
    // accepted.
    if (plan) ground_ = std::make_unique<city::CityGround>(*plan);
    PlaceCars();
}

void GameController::OnDestroy() {
    // Another controller may have taken over the pointer by now, and its entry must survive.
    if (instance == this) instance = nullptr;
}

bool GameController::CanStand(int id, const Vec3& position, const Quat& rotation) const {
    if (!ground_) return true;
    Vec3 f = rotation * kForward;
    // Judged by the car's own body, less what a car touching a wall can
    // overlap it by: where the game let a car stand, it finds it again.
    constexpr float kWallContactM = 0.25f;
    // The default body of 2.0 by 4.5 m is tested as 1.75 by 4.25 m; neither side goes below 0.5 m.
    Vec2 size = glm::max(CarSize(id) - kWallContactM, Vec2(0.5f));
    return ground_->IsDrivable(position, std::atan2(f.x, f.z) * kRad2Deg, size);
}

Vec2 GameController::CarSize(int id) const {
    return id >= 0 && id < static_cast<int>(cars.size()) ? cars[id].sizeM : Car{}.sizeM;
}

// Position and rotation fall back to the spawn point separately. Only a stored position is tested;
// the spawn point is used as it is.
SpawnPoint GameController::StoredPlace(int id, const SpawnPoint& spawn) const {
    SaveStore& store = SaveStore::Current();
    SpawnPoint at{store.GetVector3(keys::CarPos(id), spawn.position), store.GetRotation(keys::CarRot(id), spawn.rotation)};
    if (store.HasKey(keys::CarPos(id)) && !CanStand(id, at.position, at.rotation)) {
        Log::Warn("car " + std::to_string(id) + " was saved at " + Format(at.position) +
                  ", which is no longer drivable ground; it starts at the spawn point");
        return spawn;
    }
    return at;
}

// A stored current car the city cannot drive (no such car in the city, or one
// the player does not own) is dropped, as the discarded car is: the first car
// standing in the city, the starter at least, becomes the current one.
void GameController::DropUndrivableCurrentCar() const {
    SaveStore& store = SaveStore::Current();
    if (!store.HasKey(keys::kCurrentCar)) return;
    int id = store.GetInt(keys::kCurrentCar, 0);
    if (id == kDiscardedCar) {
        store.DeleteKey(keys::kCurrentCar);
        return;
    }
    const char* why = nullptr;
    // The range test has to come first, as the ID is then used as an index. Ownership counts only
    // when there is a catalogue to judge it by.
    if (id < 0 || id >= static_cast<int>(cars.size()) || !cars[static_cast<std::size_t>(id)].carTemplate)
        why = "no car of the city";
    else if (HasCatalogue() && !CarOwned(id))
        why = "a car the player does not own";
    if (!why) return;
    Log::Warn(std::string(keys::kCurrentCar) + " holds " + std::to_string(id) + ", " + why +
              "; the first car standing in the city is driven");
    store.DeleteKey(keys::kCurrentCar);
}

void GameController::PlaceCars() {
    SaveStore& store = SaveStore::Current();
    DropUndrivableCurrentCar();
    // If the current car was just dropped or never stored, this marks car 0 as out, so the loop
    // below has at least the starter to consider.
    store.SetInt(keys::CarOn(store.GetInt(keys::kCurrentCar, 0)), 1);
    int spawnNumber = store.GetInt(keys::kSpawn, 0);
    SpawnPoint spawn = SpawnPos.empty() ? SpawnPoint{}
                       : spawnNumber >= 0 && spawnNumber < static_cast<int>(SpawnPos.size()) ? SpawnPos[spawnNumber]
                                                                                          : SpawnPos[0];
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        if (store.GetInt(keys::CarOn(i), 0) != 1 || !cars[i].carTemplate) continue;
        if (HasCatalogue() && !CarOwned(i)) {
            Log::Warn(keys::CarOn(i) + " is set for a car the player does not own; it is not placed");
            continue;
        }
        SpawnPoint at = StoredPlace(i, spawn);
        // The first car to get this far becomes the current one, and this must come before the
        // comparison below. If car 0 cannot be placed and car 2 is next, 2 is stored here and
        // matches; otherwise it would be compared with the default 0 and not become the Player.
        if (!store.HasKey(keys::kCurrentCar)) store.SetInt(keys::kCurrentCar, i);
        GameObject* car = nullptr;
        if (i == store.GetInt(keys::kCurrentCar, 0)) {
            // The key works once: the current car appears at the car-change point, whatever place
            // it had saved, and the key is deleted so that the next visit uses the saved place
            // again.
            if (store.HasKey(keys::kTempCar)) {
                car = &CreateCar(i, spawnOther.position, spawnOther.rotation);
                store.DeleteKey(keys::kTempCar);
            } else {
                car = &CreateCar(i, at.position + Vec3(0, kDropM, 0), at.rotation);
            }
            Player = car;
        } else {
            car = &CreateCar(i, at.position + Vec3(0, kDropM, 0), at.rotation);
        }
        placedCars.push_back(car);
        CreateIconCar(car->transform());
    }
}

GameObject& GameController::CreateCar(int id, const Vec3& position, const Quat& rotation) {
    GameObject& car = Instantiate(cars[id].carTemplate, position, rotation);
    if (auto* cc = car.GetComponent<CarController>()) {
        cc->id = id;
        cc->savesPlace = true;
    }
    AddCarDetector(car);
    return car;
}

void GameController::Start() {
    // The city may be the first scene of the run (the menu makes the manager
    // otherwise): the tow and fuel videos must pay all the same.
    RewardAds& ads = EnsureRewardAds();
    ads.fuelVideoButton = AdsFuelButton;
    ads.towTruckVideoButton = AdsTowTruckButton;
    // The reward calls TowTruck directly and not PayTowTruck, so a tow earned by video is not
    // charged.
    ads.onTowTruckReward = [this] { TowTruck(true); };
    ads.onFuelReward = [this] { FillTank(); };
    if (!Traffic) Traffic = engine().Find("Traffic");
    if (Traffic) Traffic->SetActive(SaveStore::Current().GetInt(keys::kTraffic, 1) == 1);
    if (!sceneController) sceneController = VehicleRegistry::instance;
    if (sceneController && Player)
        if (auto* vehicle = Player->GetComponent<VehicleController>())
            sceneController->RegisterPlayerVehicle(vehicle, true, true);
    // Read after the registration above, so that the player's car can already be the active one.
    if (canvasPlayer && sceneController) canvasPlayer->currentCar = sceneController->ActiveCar<CarController>();
    FillCaptions();
}

void GameController::FillCaptions() {
    std::string price = FormatMoney(TowTruckPrice);
    if (WithoutFuelPrice) WithoutFuelPrice->text = price;
    if (TowPriceButton) TowPriceButton->text = price;
    if (!Translator::instance) return;
    const std::pair<Text*, const char*> captions[] = {
        {TitleInfo, "TitleInfo"}, {FuelStation, "FuelStationName"}, {Houses, "HousesName"}, {ForSale, "ForSaleName"}};
    for (auto [label, key] : captions)
        if (label) label->text = Translator::instance->Translate(key);
    for (auto [activity, label] : activityLabels) label->text = Translator::instance->Translate(activity->nameKey);
}

// Rows are translated by FillCaptions in Start, so they have to be added before it. The list keeps
// plain pointers, so activity and label must outlive their use there. A second row of the same
// kind is listed too and takes over the field.
void GameController::AddActivityLabel(const ActivityDesc& activity, Text& label) {
    activityLabels.push_back({&activity, &label});
    const std::pair<ActivityKind, Text * GameController::*> fields[] = {
        {ActivityKind::CarChange, &GameController::SpawnOther},
        {ActivityKind::Tuning, &GameController::Tuning},
        {ActivityKind::Drift, &GameController::Drift},
        {ActivityKind::Drag, &GameController::Drag},
        {ActivityKind::TimeRace, &GameController::TimeRace}};
    for (auto [kind, field] : fields)
        if (kind == activity.kind) this->*field = &label;
}

CarController* GameController::TowableCar() const {
    if (towed_) return nullptr;  // the city is already on its way out
    VehicleRegistry* registry = sceneController ? sceneController : VehicleRegistry::instance;
    return registry ? registry->ActiveCar<CarController>() : nullptr;
}

void GameController::TowTruck(bool Fuel) {
    CarController* car = TowableCar();
    if (!car) return;
    VehicleRegistry* registry = sceneController ? sceneController : VehicleRegistry::instance;
    VehicleController* vehicle = registry->activePlayerVehicle();
    // Comes before SaveFuel so that the added litres are saved too: a car with 3 litres left is
    // set to 23.
    if (Fuel && vehicle) vehicle->SetFuelLitres(vehicle->fuelLitres() + kTowFuelLitres);
    SaveStore& store = SaveStore::Current();
    // Fuel and place change as one unit. With the stored place gone, StoredPlace returns the spawn
    // point on the next visit.
    store.Atomically([&] {
        car->SaveFuel();
        store.DeleteKey(keys::CarPos(car->id));
        store.DeleteKey(keys::CarRot(car->id));
    });
    // The city ends at the end of this frame; the car's own saves in the
    // meantime must not put back the place the tow has just cleared.
    car->KeepPlaceUnsaved();
    towed_ = true;
    Loader::Load(Loader::Scene::Game);
}

void GameController::PayTowTruck(bool Fuel) {
    // Only a tow that takes place is paid: on foot there is no car to tow.
    if (!TowableCar()) return;
    SaveStore::Current().Atomically([&] {
        Money::ChangeBalance(TowTruckPrice, MoneyReason::tow, Fuel ? "tow truck with fuel" : "tow truck");
        TowTruck(Fuel);
    });
}

// Only asks for the video. The tow follows from the reward callback, and does nothing if no car is
// being driven by then.
void GameController::AdsTowTruck() {
    if (RewardAds::instance) RewardAds::instance->ShowAd(RewardType::towTruck);
}

void GameController::AdsFuel() {
    if (RewardAds::instance) RewardAds::instance->ShowAd(RewardType::fuel);
}

// Does nothing on foot. The new level is saved at once rather than left to a later save.
void GameController::FillTank() {
    VehicleRegistry* registry = sceneController ? sceneController : VehicleRegistry::instance;
    VehicleController* v = registry ? registry->activePlayerVehicle() : nullptr;
    if (!v) return;
    v->SetFuelLitres(v->fuelCapacityLitres);
    if (auto* car = registry->ActiveCar<CarController>()) car->SaveFuel();
}

// Returns null when there is no marker template, and also when the template has no IconCar; in
// that second case the icon is still created but follows nothing.
IconCar* GameController::CreateIconCar(Transform& focus) {
    if (!iconCar) return nullptr;
    GameObject& icon = Instantiate(iconCar, Vec3(focus.position().x, 0, focus.position().z), Quat(1, 0, 0, 0),
                                   pointsParent);
    IconCar* marker = icon.GetComponent<IconCar>();
    if (marker) marker->Follow(focus);
    return marker;
}

}  // namespace tt
