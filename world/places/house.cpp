/*
 * Handles houses and parking spots: buying a house, entering it on foot, and putting the player's
 * car away. A house's trigger picks the path: an owned one uses the shared entry panel, an unowned
 * one the sale panel of HousesManager. Whichever panel opens holds the car and releases it on
 * closing. Accepting a parking offer ends in ParkActiveCar, which takes the car out of the city
 * and erases its stored place. Ownership lives in the save, and each house caches it through
 * Check.
 */
#include "world/places/house.h"

#include "cars/car_controller.h"
#include "platform/core/object.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/store/save_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_hooks.h"
#include "cars/car_keys.h"
#include "shell/game_keys.h"
#include "shell/loader.h"
#include "shell/money.h"
#include "shell/translator.h"
#include "world/places/entry_panel.h"
#include "world/places/place_common.h"
#include "world/player/canvas_player.h"
#include "world/player/game_controller.h"

namespace tt {


namespace {
EntryPanel* Panel() { return GameController::instance ? EntryPanel::Of(GameController::instance->EnterCanvas) : nullptr; }

// The fuel of the player's car is kept, the car held, while a panel is open.
void KeepAndHold(CarController& car, EntryPanel* panel, HousesManager* manager) {
    // Callers pass either the panel or the manager, never both, so that the one whose Close will
    // run is the one holding the car.
    if (CarController* active = places::ActiveCar()) active->SaveFuel();
    if (panel) panel->HoldCar(car.car);
    if (manager) manager->HoldCar(car.car);
}

void OfferParking(EntryPanel& panel, std::function<void()> accept) {
    panel.HideDriving();
    panel.Fill(Translator::TextInStoredLanguage("Garage"), "", Translator::TextInStoredLanguage("PutCarinfo"),
               std::move(accept));
    panel.Show();
}
}  // namespace

// House 0 belongs to the player without any stored key; the others need a stored 1.
bool House::Owned(int id) { return id == 0 || SaveStore::Current().GetInt(keys::House(id), 0) == 1; }

void House::Start() { Check(); }

void House::Check() {
    // The trigger reads this cached value, so Check must run again whenever ownership changes, as
    // Buy does.
    purchased_ = Owned(id);
    if (render)
        if (MaterialRef m = render->material()) {
            m->color = purchased_ ? Color(1, 1, 1, 1) : Color(1, 0, 0, 1);
            m->emission = purchased_ ? Color(0.6f, 0.6f, 0.6f, 1) : Color(0.7f, 0.02f, 0.02f, 1);
        }
    // The blocking object stays active until the house is owned.
    if (block) block->SetActive(!purchased_);
}

void House::OnTriggerEnter(Collider& other) {
    places::Visitor who = places::WhoEntered(other);
    if (!who.counts()) return;
    // Only this entry's car: a car that drove in earlier is not parked by a walker.
    car_ = who.playersCar ? who.car : nullptr;
    EntryPanel* panel = Panel();
    if (purchased_) {
        if (!panel) return;
        // An owned house offers parking to a driver and the garage to a walker.
        if (car_) {
            KeepAndHold(*car_, panel, nullptr);
            OfferParking(*panel, [this] { Accept(); });
        } else {
            panel->HideDriving();
            panel->Fill(Translator::TextInStoredLanguage("Garage"), "", Translator::TextInStoredLanguage("Garageinfo"),
                        [this] { EnterNow(); });
            panel->Show();
        }
        return;
    }
    if (!manager) return;
    // Held by the manager rather than the entry panel, because it is the sale panel that opens and
    // later lets the car go.
    if (car_) KeepAndHold(*car_, nullptr, manager);
    manager->OpenInterface(id);
}

void House::EnterNow() {
    // Stored before the load; Buy writes the same key, so a newly bought house is also the chosen
    // one.
    SaveStore::Current().SetInt(keys::kSpawn, id);
    Loader::Load(Loader::Scene::Garage);
}

void House::Accept() {
    if (!car_) return;
    // Cleared first, so a repeated accept does nothing. ParkActiveCar finds the car on its own and
    // does not need this pointer.
    car_ = nullptr;
    ParkActiveCar();
}

void PutCar::OnTriggerEnter(Collider& other) {
    places::Visitor who = places::WhoEntered(other);
    // A parking spot has nothing for a walker, unlike a house.
    if (!who.playersCar) return;
    car_ = who.car;
    EntryPanel* panel = Panel();
    if (!panel) return;
    KeepAndHold(*car_, panel, nullptr);
    OfferParking(*panel, [this] { Accept(); });
}

void PutCar::Accept() {
    if (!car_) return;
    car_ = nullptr;
    ParkActiveCar();
}

// Shared by houses and parking spots. The order matters: close the panel, leave the trailer, get
// the player out, erase the keys, and destroy the car last, since every earlier step still uses
// it.
void ParkActiveCar() {
    CarController* car = places::ActiveCar();
    GameController* gc = GameController::instance;
    // Done even without an active car, so the panel never stays open after an accept.
    if (EntryPanel* panel = Panel()) panel->Close();  // lets the car go before it goes
    if (!car) return;
    VehicleController* vehicle = car->car;
    if (vehicle && vehicle->trailer) vehicle->trailer->Attach();  // a coupled trailer stays behind
    int n = car->id;
    // Out first (that stores the car's place and fuel), then out of the city.
    CanvasPlayer* walker = gc ? gc->canvasPlayer : nullptr;
    if (walker) {
        // Exit works on the walker's current car, so it is set to the parked one first.
        walker->currentCar = car;
        walker->Exit();
        // Exit offers the car it left; this one is about to go.
        walker->ForgetCar(*car);
    }
    SaveStore& store = SaveStore::Current();
    // Has to follow Exit, which stores the car's place; erased earlier, the keys would be written
    // again and the car would still be recorded in the city.
    store.Atomically([&] {
        store.DeleteKey(keys::CarOn(n));
        store.DeleteKey(keys::CarPos(n));
        store.DeleteKey(keys::CarRot(n));
        store.DeleteKey(keys::kCurrentCar);
    });
    Destroy(&car->gameObject());
    // Closing the panel above may have brought these controls back.
    places::ShowDrivingCanvas(false);  // the player is on foot now
}

// ---- the sale panel ----

void HousesManager::HoldCar(VehicleController* car) {
    // The same handover as in EntryPanel: a different car is released first, and null only
    // releases.
    if (held_ && held_ != car) held_->Release(this);
    held_ = car;
    if (car) car->Hold(this);
}

void HousesManager::OpenInterface(int id) {
    // The id is also the index into houses, so the list must be in id order; an id outside it
    // opens nothing.
    if (id < 0 || id >= static_cast<int>(houses.size())) return;
    id_ = id;
    // Points into the list itself, so houses must not be resized while this pointer is in use.
    currentHouse_ = &houses[id];
    if (iconRenderer) iconRenderer->picture = currentHouse_->icon;
    if (nameTxt)
        nameTxt->text =
            Translator::TextInStoredLanguage(currentHouse_->codeName) + " " + std::to_string(currentHouse_->codeindex);
    std::string prefix = Translator::instance ? Translator::instance->codeMoney : "";
    if (priceTxt) priceTxt->text = prefix + " " + std::to_string(currentHouse_->price);
    // One check decides both the question or refusal text and whether the buy button appears.
    bool enough = Money::CheckBalance(currentHouse_->price);
    if (wannaBuyTxt) wannaBuyTxt->text = Translator::TextInStoredLanguage(enough ? "wannaBuy" : "nomoneyinfo");
    if (buttonBuy) buttonBuy->SetActive(enough);
    if (!canvasBuyHouse) return;
    // The state of the controls is recorded only when the panel was hidden; opened over itself, it
    // would record controls it had already hidden.
    if (!canvasBuyHouse->activeSelf() || !canvasBuyHouse->parent()->activeSelf())
        restoreDriving_ = places::DrivingCanvasShown();
    places::ShowDrivingCanvas(false);
    canvasBuyHouse->SetActive(true);
    if (canvasBuyHouse->parent()) canvasBuyHouse->parent()->SetActive(true);
}

void HousesManager::Buy() {
    // Checked again at the press, because the balance may have changed since the panel opened.
    if (!currentHouse_ || !Money::CheckBalance(currentHouse_->price)) return;
    int id = id_, price = currentHouse_->price;
    SaveStore& store = SaveStore::Current();
    // Payment, ownership and the chosen house are stored as one step, so money is not taken
    // without the house being given.
    store.Atomically([&] {
        Money::ChangeBalance(price, MoneyReason::price, keys::House(id));
        store.SetInt(keys::House(id), 1);
        store.SetInt(keys::kSpawn, id);
    });
    // Runs after the store is updated, so Owned already reads 1 and the house changes colour and
    // drops its block at once.
    if (currentHouse_->house) currentHouse_->house->Check();
    Close();
}

void HousesManager::Close() {
    if (held_) held_->Release(this);
    held_ = nullptr;
    if (restoreDriving_) places::ShowDrivingCanvas(true);
    // Reset so that closing again does not show the controls a second time.
    restoreDriving_ = false;
    if (canvasBuyHouse) {
        canvasBuyHouse->SetActive(false);
        if (canvasBuyHouse->parent()) canvasBuyHouse->parent()->SetActive(false);
    }
}

}  // namespace tt
