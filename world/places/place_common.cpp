/*
 * Sorts a collider that enters a place into a car, the player's own car or the player on foot, and
 * reaches the active car and the driving canvas through VehicleRegistry. Each helper reads the
 * registry's instance afresh and copes with its absence: the lookups give null, the canvas reads
 * as hidden, and showing it does nothing.
 */
#include "world/places/place_common.h"

#include "cars/car_controller.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/store/save_store.h"
#include "shell/game_keys.h"
#include "shell/translator.h"
#include "world/player/collider_detect.h"
#include "world/player/player_controller.h"

namespace tt::places {

Visitor WhoEntered(const Collider& other) {
    Visitor v;
    v.car = ColliderDetect::CarOf(other);
    VehicleController* active = ActiveVehicle();
    v.playersCar = v.car && active && v.car->car == active;
    // Looked for only when no car was found, so car and walker are not both set.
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

}  // namespace tt::places
