// The controller of the city: places every car the player has out in the city
// at its saved place (or the spawn point), makes the current car the player's,
// switches the traffic by the "traffic" setting, fills the city's captions and
// offers the tow truck. Other parts of the city reach it through `instance`.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "world/city/plan.h"

namespace tt {

namespace city {
class CityGround;
}

class Button;
class CanvasPlayer;
class CarController;
class IconCar;
class MiniMap;
class Text;
class VehicleRegistry;

// A spawn point or the car-change point: where a car appears.
struct SpawnPoint {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

class GameController : public Component {
public:
    struct Car {
        TemplateRef carTemplate = nullptr;  // the drivable car of this ID
        bool Garage = true;                 // may enter the tuning workshop
        Vec2 sizeM{2.0f, 4.5f};             // body width and length, to judge where it was left
    };

    static GameController* instance;

    // Authored.
    std::vector<Car> cars;               // index = car ID
    std::vector<SpawnPoint> SpawnPos;    // index = house number ("Spawn")
    SpawnPoint spawnOther;               // where a car fetched in car-change mode appears
    const city::CityPlan* plan = nullptr;  // to refuse saved places off the drivable ground
    VehicleRegistry* sceneController = nullptr;
    CanvasPlayer* canvasPlayer = nullptr;
    GameObject* EnterCanvas = nullptr;
    GameObject* Traffic = nullptr;       // null: the object named "Traffic", found before the first frame
    int TowTruckPrice = 250;
    MiniMap* miniMap = nullptr;
    TemplateRef iconCar = nullptr;
    GameObject* pointsParent = nullptr;
    Text *WithoutFuelPrice = nullptr, *TowPriceButton = nullptr;
    Text *TitleInfo = nullptr, *FuelStation = nullptr, *Houses = nullptr, *ForSale = nullptr, *SpawnOther = nullptr,
         *Tuning = nullptr, *Drift = nullptr, *Drag = nullptr, *TimeRace = nullptr;
    // The legend's activity rows, in table order; each shows its row's name.
    std::vector<std::pair<const ActivityDesc*, Text*>> activityLabels;
    Button *AdsFuelButton = nullptr, *AdsTowTruckButton = nullptr;

    // Run time.
    GameObject* Player = nullptr;
    std::vector<GameObject*> placedCars;  // every car placed at the start, in ID order

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A legend row of an activity: named and, for the kinds the city has
    // always had, held in its own field too.
    void AddActivityLabel(const ActivityDesc& activity, Text& label);

    void TowTruck(bool Fuel);
    // Charged only when the tow takes place (a car is being driven).
    void PayTowTruck(bool Fuel);
    // The car a tow would take: the one being driven; null on foot or once towed.
    CarController* TowableCar() const;
    void AdsTowTruck();
    // The fuel video; its reward fills the tank of the car being driven.
    void AdsFuel();
    void FillTank();
    IconCar* CreateIconCar(Transform& focus);

    // Spawn points and the car-change point of a city plan.
    static std::vector<SpawnPoint> SpawnPointsOf(const city::CityPlan& plan);
    static SpawnPoint PointOf(const city::PlaceDesc& place);

    GameController();
    ~GameController() override;

    // Whether car `id` may be left standing there: drivable ground, clear of buildings.
    bool CanStand(int id, const Vec3& position, const Quat& rotation) const;
    // Body width and length of car `id`.
    Vec2 CarSize(int id) const;

private:
    void DropUndrivableCurrentCar() const;
    void PlaceCars();
    GameObject& CreateCar(int id, const Vec3& position, const Quat& rotation);
    SpawnPoint StoredPlace(int id, const SpawnPoint& spawn) const;
    void FillCaptions();
    std::unique_ptr<city::CityGround> ground_;
    bool towed_ = false;  // one tow a visit: a second press before the city ends is not charged
};

}  // namespace tt
