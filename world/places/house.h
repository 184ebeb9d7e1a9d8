// Houses and parking. House 0 is the player's from the start; the others are
// for sale. A house not owned shows a red marker (and its block) and offers
// the sale panel; an owned one shows a white marker and offers, on foot, the
// way into the dealership (it becomes the spawn house) and, in a car, parking
// the car there. Parking spots offer the parking alone.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/render/picture.h"

namespace tt {

class Button;
class CarController;
class HousesManager;
class Image;
class MeshRenderer;
class Text;
class VehicleController;

class House : public Component {
public:
    int id = 0;
    GameObject* block = nullptr;     // shown while the house is not owned
    MeshRenderer* render = nullptr;  // the marker: white when owned, red when not
    HousesManager* manager = nullptr;

    bool purchased() const { return purchased_; }
    static bool Owned(int id);

    void Check();
    void EnterNow();
    void Accept();

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

private:
    bool purchased_ = false;
    CarController* car_ = nullptr;
};

class PutCar : public Component {
public:
    void Accept();
    void OnTriggerEnter(Collider& other) override;

private:
    CarController* car_ = nullptr;
};

class HousesManager : public Component {
public:
    struct HouseAux {
        std::string codeName;  // text key of the kind: "house", "apartment"
        int codeindex = 0;     // number shown after the name
        PictureRef icon;
        int price = 0;
        House* house = nullptr;
    };
    std::vector<HouseAux> houses;  // by house number
    GameObject* canvasBuyHouse = nullptr;
    Image* iconRenderer = nullptr;
    Text *nameTxt = nullptr, *priceTxt = nullptr, *wannaBuyTxt = nullptr;
    GameObject* buttonBuy = nullptr;

    int shownId() const { return id_; }
    void OpenInterface(int id);
    void Buy();
    void Close();
    void HoldCar(VehicleController* car);

private:
    HouseAux* currentHouse_ = nullptr;
    int id_ = 0;
    VehicleController* held_ = nullptr;
    bool restoreDriving_ = false;
};

// Parks the player's current car: it leaves the city (its "On" key and
// "currentCar" go) and the player stands beside where it was.
void ParkActiveCar();

}  // namespace tt
