/*
 * Sells fuel to the player's car in a station's trigger volume. Entry makes the car the target,
 * and Update moves the gauge and opens the panel once the car stands with its engine off. The
 * purchases change the tank, store the new level and go through UpdateOffers, which recomputes the
 * ratio and price that the next purchase relies on. HasVehicle keeps the panel from opening twice,
 * and the target is kept until the car drives out, even after Exit.
 */
#include "world/places/fuel_station.h"

#include <cmath>

#include "ads/reward_ads.h"
#include "cars/car_controller.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/store/save_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "cars/car_keys.h"
#include "shell/money.h"
#include "shell/sound_manager.h"
#include "shell/translator.h"
#include "world/places/place_common.h"

namespace tt {


namespace {
void ShowDashboard(bool on) {
    VehicleRegistry* reg = VehicleRegistry::instance;
    if (reg && reg->dashboardDisplay) reg->dashboardDisplay->gameObject().SetActive(on);
}
}  // namespace

int FuelStation::FullTankPrice(float fuelLitres, float capacityLitres, int litrePrice) {
    // With 40.2 of 50 litres, 9.8 are missing, which rounds up to 10 and costs 50 at 5 per litre.
    // An overfull tank counts as nothing missing and costs 0.
    float missing = std::max(0.0f, capacityLitres - fuelLitres);
    return litrePrice * static_cast<int>(std::ceil(missing));
}

std::string FuelStation::GaugeText(float ratio) {
    // A ratio of 0.125 gives 12.5 and shows as 12%, while 0.375 gives 37.5 and shows as 38%.
    return std::to_string(static_cast<long>(std::nearbyint(ratio * 100))) + "%";
}

void FuelStation::Start() {
    if (warningEnterText) warningEnterText->text = Translator::TextInStoredLanguage("warningFuelEnter");
    if (adsFullText) adsFullText->text = Translator::TextInStoredLanguage("fillFuel");
}

void FuelStation::OnTriggerEnter(Collider& other) {
    places::Visitor who = places::WhoEntered(other);
    // Only the car the player drives: a parked car pushed in has no one to pay.
    if (!who.playersCar || targetVehicle_) return;
    // From here until the exit trigger clears it, other cars that drive in are ignored.
    targetVehicle_ = who.car->car;
    targetCar_ = who.car;
    // One panel serves all stations, so it is put back to the notice before the shared parent is
    // shown.
    if (PanelFuel) PanelFuel->SetActive(false);
    if (WarningEnter) {
        WarningEnter->SetActive(true);
        if (WarningEnter->parent()) WarningEnter->parent()->SetActive(true);
    }
    // Both values start at the real level, so the needle does not sweep up from zero.
    currentFuel_ = lerpFuel_ = targetVehicle_->fuelLitres() / targetVehicle_->fuelCapacityLitres;
}

void FuelStation::OnTriggerExit(Collider& other) {
    places::Visitor who = places::WhoEntered(other);
    // Only the target itself ends the visit; a walker or another car leaving changes nothing.
    if (!targetVehicle_ || !who.car || who.car->car != targetVehicle_) return;
    if (WarningEnter && WarningEnter->parent()) WarningEnter->parent()->SetActive(false);
    // Still true if the car leaves with the panel open or within a second of Exit; in the second
    // case ReleaseCar simply runs again.
    if (HasVehicle) {
        ReleaseCar();
        HasVehicle = false;
    }
    targetVehicle_ = nullptr;
    targetCar_ = nullptr;
}

void FuelStation::OnDestroy() {
    // The car may be gone first at the end of the scene; only a live station lets go.
    targetVehicle_ = nullptr;
}

void FuelStation::Update() {
    if (!targetVehicle_) return;
    // The needle covers a share of the remaining gap each frame: at 0.1 s the share is 0.07, so a
    // gap of 0.5 shrinks by 0.035.
    float t = 0.7f * GameTime().deltaTime;
    lerpFuel_ = Clamp01(lerpFuel_ + (currentFuel_ - lerpFuel_) * t);
    if (fuelNeedle) fuelNeedle->fillAmount = lerpFuel_;
    if (fuelText) fuelText->text = GaugeText(lerpFuel_);
    // An engine that is just starting does not count as off, and HasVehicle stops the panel from
    // opening again on every frame.
    if (!targetVehicle_->engineRunning() && !targetVehicle_->engineStarting() &&
        targetVehicle_->speedKmh() < kStandingKmh && !HasVehicle)
        OpenPanel();
}

void FuelStation::OpenPanel() {
    ShowDashboard(false);
    // The panel's buttons sit where the pedals and the steering are.
    restoreDriving_ = places::DrivingCanvasShown();
    // Hidden only after their state was recorded above, which ReleaseCar uses to decide whether to
    // show them again.
    places::ShowDrivingCanvas(false);
    targetVehicle_->Hold(this);
    HasVehicle = true;
    lerpFuel_ = targetVehicle_->fuelLitres() / targetVehicle_->fuelCapacityLitres;
    UpdateOffers();
    if (WarningEnter) WarningEnter->SetActive(false);
    if (PanelFuel) PanelFuel->SetActive(true);
}

void FuelStation::UpdateOffers() {
    if (!targetVehicle_) return;
    float capacity = targetVehicle_->fuelCapacityLitres, fuel = targetVehicle_->fuelLitres();
    // A car with no tank capacity counts as full, so it is offered nothing.
    currentFuel_ = capacity > 0 ? fuel / capacity : 1;
    if (priceText) priceText->text = FormatMoney(priceFuel_) + " / L";
    if (balanceText) balanceText->text = FormatMoney(Money::Balance());
    // 49.8 of 50 litres is 0.996 and already counts as full. This branch leaves currentPrice_ as
    // it was, which is why BuyFillFuel tests the ratio before it uses the price.
    if (currentFuel_ >= kFullRatio) {
        if (buyLiterText) buyLiterText->text = Translator::TextInStoredLanguage("fullTank");
        if (buyFullText) buyFullText->text = Translator::TextInStoredLanguage("fullTank");
        if (buyLiter) buyLiter->interactable = false;
        if (buyFull) buyFull->interactable = false;
        return;
    }
    // Kept in a member so that BuyFillFuel charges exactly the sum shown on the button.
    currentPrice_ = FullTankPrice(fuel, capacity, priceFuel_);
    if (buyLiterText) buyLiterText->text = "+1L -" + FormatMoney(priceFuel_);
    if (buyLiter) buyLiter->interactable = Money::CheckBalance(priceFuel_);
    if (buyFullText)
        buyFullText->text = Translator::TextInStoredLanguage("fillFuel") + " -" + FormatMoney(currentPrice_);
    if (buyFull) buyFull->interactable = Money::CheckBalance(currentPrice_);
}

void FuelStation::SaveFuel() {
    if (targetCar_) SaveStore::Current().SetFloat(keys::CarFuel(targetCar_->id), targetVehicle_->fuelLitres());
}

void FuelStation::FillLiter() {
    if (!targetVehicle_ || !Money::CheckBalance(priceFuel_)) return;
    // The payment and the stored fuel level go into the save together, so neither is written
    // without the other.
    SaveStore::Current().Atomically([&] {
        targetVehicle_->SetFuelLitres(targetVehicle_->fuelLitres() + 1);
        Money::ChangeBalance(priceFuel_, MoneyReason::price, "1 litre of fuel");
        SaveFuel();
    });
    Play("Cash");
    UpdateOffers();
}

void FuelStation::BuyFillFuel() {
    // Both the ratio and the price date from the last UpdateOffers, so any change to the tank has
    // to be followed by that call.
    if (!targetVehicle_ || currentFuel_ >= kFullRatio || !Money::CheckBalance(currentPrice_)) return;
    SaveStore::Current().Atomically([&] {
        Money::ChangeBalance(currentPrice_, MoneyReason::price, "full tank");
        targetVehicle_->SetFuelLitres(targetVehicle_->fuelCapacityLitres);
        SaveFuel();
    });
    Play("Cash");
    // The tank is already full and stored here; the call adds the filling sound and refreshes the
    // offers.
    FillFull();
}

void FuelStation::AdsFillFull() {
    // Only asks for the video; nothing is filled at this point.
    if (targetVehicle_ && RewardAds::instance) RewardAds::instance->ShowAd(RewardType::fuel);
}

// Fills without charging, so a caller that sells the fuel must take the money itself, as
// BuyFillFuel does.
void FuelStation::FillFull() {
    if (!targetVehicle_) return;
    targetVehicle_->SetFuelLitres(targetVehicle_->fuelCapacityLitres);
    SaveFuel();
    Play("FillFuel");
    UpdateOffers();
}

void FuelStation::Exit() {
    if (!targetVehicle_) return;
    SaveFuel();
    // The hold is dropped before the engine is started.
    ReleaseCar();
    targetVehicle_->StartEngine();
    if (WarningEnter) WarningEnter->SetActive(true);
    if (PanelFuel) PanelFuel->SetActive(false);
    // The car still stands in the volume as the target, so clearing the flag at once could let the
    // next Update open the panel again before the car gets going.
    Invoke([this] { HasVehicle = false; }, 1.0f);
}

void FuelStation::ReleaseCar() {
    targetVehicle_->Release(this);
    ShowDashboard(true);
    if (restoreDriving_) places::ShowDrivingCanvas(true);
    // Cleared so that a second release, when the car drives out soon after Exit, does not show the
    // controls again.
    restoreDriving_ = false;
}

void FuelStation::Play(const char* sound) {
    // The assigned manager is preferred; without one, each sound searches the scene's objects.
    SoundManager* sm = soundManager ? soundManager : Engine::Current().FindObjectOfType<SoundManager>();
    if (sm) sm->PlaySoundEffect(sound);
}

}  // namespace tt
