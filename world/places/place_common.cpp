#include "world/places/place_common.h"

#include "cars/car_controller.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/store/save_store.h"
#include "shell/game_keys.h"
#include "shell/language_list.h"
#include "shell/translator.h"
#include "world/player/collider_detect.h"
#include "world/player/player_controller.h"

namespace tt::places {

Visitor WhoEntered(const Collider& other) {
    Visitor v;
    v.car = ColliderDetect::CarOf(other);
    VehicleController* active = ActiveVehicle();
    v.playersCar = v.car && active && v.car->car == active;
    if (!v.car) v.walker = other.gameObject().GetComponentInParent<PlayerController>();
    return v;
}

CarController* ActiveCar() {
    VehicleRegistry* reg = VehicleRegistry::instance;
    return reg ? reg->ActiveCar<CarController>() : nullptr;
}

VehicleController* ActiveVehicle() {
    VehicleRegistry* reg = VehicleRegistry::instance;
    return reg ? reg->activePlayerVehicle() : nullptr;
}

void ShowDrivingCanvas(bool on) {
    VehicleRegistry* reg = VehicleRegistry::instance;
    if (reg && reg->mainCanvas && reg->mainCanvas->activeSelf() != on) reg->mainCanvas->SetActive(on);
}

bool DrivingCanvasShown() {
    VehicleRegistry* reg = VehicleRegistry::instance;
    return reg && reg->mainCanvas && reg->mainCanvas->activeSelf();
}

std::string Tr(const std::string& key) {
    if (Translator::instance) return Translator::instance->Translate(key);
    // While the city is being built its translator has not woken yet: the
    // panels and signs made then read the stored language themselves.
    const auto& texts = GameLanguages().texts;
    int lang = SaveStore::HasCurrent() ? SaveStore::Current().GetInt(keys::kLanguage, 0) : 0;
    if (lang < 0 || lang >= static_cast<int>(texts.size())) lang = 0;
    if (texts.empty()) return key;
    const std::string* text = texts[static_cast<std::size_t>(lang)].Find(key);
    return text ? *text : key;
}

}  // namespace tt::places
