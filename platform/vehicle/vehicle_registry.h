// The vehicle registry of a scene: which car the player drives, the driving
// canvas and camera, the replay state and the scene's handling preset.
// One per scene, published in `instance` while it exists.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace tt {

class VehicleController;
class VehicleCamera;

enum class ReplayMode { Idle = 0, Playing = 1, Recording = 2 };

class VehicleRegistry : public Component {
public:
    static VehicleRegistry* instance;

    // Scene references.
    GameObject* mainCanvas = nullptr;        // the driving canvas with the on-screen controls
    VehicleCamera* activeCamera = nullptr;   // the driving camera rig
    Component* dashboardDisplay = nullptr;   // told of upshifts when it is an UpshiftListener
    Component* onFootControls = nullptr;     // the city's on-foot controls, when there are any
    ReplayMode replayMode = ReplayMode::Idle;

    VehicleController* activePlayerVehicle() const { return active_; }
    // The active car's own game component of type T (on the car's object), or null.
    template <class T>
    T* ActiveCar() const {
        GameObject* o = activeVehicleObject();
        return o ? o->GetComponent<T>() : nullptr;
    }
    GameObject* activeVehicleObject() const;
    template <class T>
    T* OnFootControls() const { return dynamic_cast<T*>(onFootControls); }

    // Makes the car the player's vehicle; any earlier one is released first.
    void RegisterPlayerVehicle(VehicleController* vehicle, bool controllable, bool engineRunning);
    void DeregisterPlayerVehicle();
    // Picks a handling preset of the vehicle settings for every car of the scene.
    void SetHandlingPreset(int index);
    // Notifies the dashboard display of an upshift of the active vehicle (called by the controllers).
    void NotifyUpshift(VehicleController& vehicle);
    // A controller going away (called by the controller itself).
    void ForgetVehicle(VehicleController* vehicle);

    void Awake() override;
    void OnDestroy() override;

private:
    VehicleController* active_ = nullptr;
};

}  // namespace tt
