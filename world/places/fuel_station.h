// A fuel station: a car that drives in is told to stop and switch the engine
// off; once it stands with the engine off the station holds it and opens the
// fuel panel with an animated gauge and three offers: one litre, a full tank,
// or a full tank for a video. While the panel is open the dashboard and the
// on-screen driving controls are hidden. Leaving the panel restarts the engine; a second
// later the station may open the panel again.
#pragma once

#include "platform/core/component.h"

namespace tt {

class Button;
class Image;
class SoundManager;
class Text;
class VehicleController;
class CarController;

class FuelStation : public Component {
public:
    // Authored (one panel serves every station of the city).
    SoundManager* soundManager = nullptr;
    bool HasVehicle = false;
    GameObject* WarningEnter = nullptr;  // its parent holds the notice and the panel
    Text* warningEnterText = nullptr;
    GameObject* PanelFuel = nullptr;
    Button *buyLiter = nullptr, *buyFull = nullptr;
    Text *buyLiterText = nullptr, *buyFullText = nullptr, *adsFullText = nullptr;
    Image* fuelNeedle = nullptr;
    Text* fuelText = nullptr;
    Text* priceText = nullptr;    // the litre price
    Text* balanceText = nullptr;  // the player's balance

    static constexpr int kLitrePrice = 5;
    static constexpr float kStandingKmh = 5;
    static constexpr float kFullRatio = 0.995f;

    // The price of filling the tank: the litre price per missing litre, rounded up.
    static int FullTankPrice(float fuelLitres, float capacityLitres, int litrePrice = kLitrePrice);
    // "12%": the ratio in whole per cent, halves to the even neighbour.
    static std::string GaugeText(float ratio);

    VehicleController* targetVehicle() const { return targetVehicle_; }
    int currentPrice() const { return currentPrice_; }
    float lerpFuel() const { return lerpFuel_; }

    void FillLiter();
    void BuyFillFuel();
    void AdsFillFull();
    void FillFull();
    void Exit();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

private:
    void OpenPanel();
    void UpdateOffers();
    void Play(const char* sound);
    void SaveFuel();
    void ReleaseCar();
    VehicleController* targetVehicle_ = nullptr;
    CarController* targetCar_ = nullptr;
    int priceFuel_ = kLitrePrice;
    int currentPrice_ = 0;
    float currentFuel_ = 0;
    float lerpFuel_ = 0;
    bool restoreDriving_ = false;  // the panel hid the driving controls
};

}  // namespace tt
