/*
 * Copies the active vehicle's readings into plain fields; without a vehicle they keep their last
 * values.
 */
#include "platform/vehicle/dashboard_inputs.h"

#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tt {

void DashboardInputs::Update() {
    // A registry set on the component goes before the shared instance.
    VehicleRegistry* reg = registry ? registry : VehicleRegistry::instance;
    VehicleController* v = reg ? reg->activePlayerVehicle() : nullptr;
    if (!v) return;
    RPM = v->engineRpm();
    KMH = v->speedKmh();
    Gear = (float)v->currentGear();
    direction = (float)v->direction();
    NGear = v->neutralGear();
    changingGear = v->changingGear();
    ABS = v->absActing();
    ESP = v->espActing();
    Park = v->parkBrakeOn();
    Fuel = v->fuelLitres();
    heat = v->engineHeatC();
    // Negated here, so readers must not flip the sign again.
    drift = -v->driftAngleRad();
}

}  // namespace tt
