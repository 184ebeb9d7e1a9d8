/*
 * Keeps one pointer to the car the player drives, and moves control, engine state and the camera
 * along when it changes. Registering a car releases the earlier one first, so at most one is
 * active. A controller that goes away has to pass through ForgetVehicle, or the pointer would
 * outlive it.
 */
#include "platform/vehicle/vehicle_registry.h"

#include <algorithm>

#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_hooks.h"
#include "platform/vehicle/vehicle_settings.h"

namespace tt {

VehicleRegistry* VehicleRegistry::instance = nullptr;

void VehicleRegistry::Awake() { instance = this; }

void VehicleRegistry::OnDestroy() {
    // A newer registry may have published itself already; only the one still in `instance` clears
    // it.
    if (instance == this) instance = nullptr;
}

GameObject* VehicleRegistry::activeVehicleObject() const { return active_ ? &active_->gameObject() : nullptr; }

void VehicleRegistry::RegisterPlayerVehicle(VehicleController* vehicle, bool controllable, bool engineRunning) {
    if (!vehicle) return;
    // Registering the active car again skips the release, so its inputs are kept.
    if (active_ && active_ != vehicle) DeregisterPlayerVehicle();
    active_ = vehicle;
    vehicle->canControl = controllable;
    vehicle->automaticGear = VehicleSettings::Get().useAutomaticGear;
    if (engineRunning) vehicle->StartEngine(true);
    else vehicle->KillEngine();
    if (activeCamera) activeCamera->SetTarget(vehicle);
}

void VehicleRegistry::DeregisterPlayerVehicle() {
    if (!active_) return;
    // Nobody drives it any more: it rolls to a stop where it is.
    active_->canControl = false;
    active_->throttleInput = active_->brakeInput = active_->steerInput = 0;
    active_->nitrousInput = active_->hornInput = false;
    active_ = nullptr;
}

void VehicleRegistry::ForgetVehicle(VehicleController* vehicle) {
    if (active_ == vehicle) active_ = nullptr;
    if (activeCamera) activeCamera->ForgetTarget(vehicle);
}

void VehicleRegistry::SetHandlingPreset(int index) {
    auto& s = VehicleSettings::Get();
    if (s.handlingPresets.empty()) return;
    // With three presets, 7 picks index 2 and −1 picks 0. The empty list has to return first,
    // since clamp needs a low bound not above the high one.
    s.activePreset = std::clamp(index, 0, (int)s.handlingPresets.size() - 1);
}

void VehicleRegistry::NotifyUpshift(VehicleController& vehicle) {
    // Only the player's own gear changes are rated.
    if (&vehicle != active_) return;
    // A null display or one of another type casts to null and is passed over.
    if (auto* listener = dynamic_cast<UpshiftListener*>(dashboardDisplay)) listener->ChangeGear();
}

}  // namespace tt
