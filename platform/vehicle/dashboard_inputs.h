// Dashboard inputs: what the in-car display shows, copied every frame from
// the registry's active player vehicle. Sits on the dashboard display object.
#pragma once

#include "platform/core/component.h"

namespace tt {

class VehicleRegistry;

class DashboardInputs : public Component {
public:
    float RPM = 0;
    float KMH = 0;
    float Gear = 0;        // 0-based gear index
    float direction = 1;   // 1 forward, −1 reverse
    bool NGear = false;    // neutral
    bool changingGear = false;
    bool ABS = false;
    bool ESP = false;
    bool Park = false;     // park brake on
    float Fuel = 0;        // litres
    float heat = 20;       // engine heat, °C
    // The active car's drift angle with its sign reversed (radians); the game may reset it.
    float drift = 0;

    VehicleRegistry* registry = nullptr;  // found in the scene when not set

    void Update() override;
};

}  // namespace tt
