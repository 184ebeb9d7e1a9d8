// The game's own component on every drivable car, beside the vehicle
// controller: ties the car to its saved place and fuel, drives the needles of
// its 3D dashboard, shows the inside mirrors and opens the trunk and doors.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/vehicle/vehicle_hooks.h"

namespace tt {

class AnimatedPart;
class LodGroup;
class Text;
class VehicleController;

class CarController : public Component, public CarButtons {
public:
    enum class NeedleRotateAround { XAxis = 0, YAxis = 1, ZAxis = 2 };

    // Authored.
    int id = 0;
    Transform* COMWheelie = nullptr;
    AnimatedPart* Trunk = nullptr;
    AnimatedPart* Doors = nullptr;
    AnimatedPart* DoorExtra = nullptr;
    GameObject* MirrorParent = nullptr;
    bool FPSCam = false;
    NeedleRotateAround needleRotateAround = NeedleRotateAround::ZAxis;
    GameObject* KMHNeedle = nullptr;
    GameObject* RPMNeedle = nullptr;
    float KMHMultiplier = 1;
    float RPMMultiplier = 1;
    Text* KMHDigital = nullptr;
    Transform* exitPos = nullptr;

    // Set by the scene that places the car, before its first frame: the city
    // does for every car of the player it places, so a car left anywhere there
    // is found at the same place next visit; elsewhere a car keeps none.
    bool savesPlace = false;

    // Run time.
    VehicleController* car = nullptr;
    bool player = true;
    float KMH = 0, RPM = 0;
    Quat orgKMHRot{0, 0, 0, 0};
    Quat orgRPMRot{0, 0, 0, 0};

    void Save();
    void SaveFuel();
    // From now on Save stores the fuel only: the car's place for the next
    // visit is settled (a tow cleared it) while the car still stands here
    // until the scene ends.
    void KeepPlaceUnsaved() { placeSettled_ = true; }
    void SetMirrorOn(bool on);
    void Action_Trunk() override;
    void Action_Doors() override;
    void Action_DoorExtra() override;
    bool HasTrunk() const override { return Trunk != nullptr; }
    bool HasDoors() const override { return Doors != nullptr; }
    bool HasDoorExtra() const override { return DoorExtra != nullptr; }
    void Panel();
    // The dashboard for a speed (km/h) and an engine speed (rpm).
    void Panel(float kmh, float rpm);

    void Start() override;
    void Update() override;

private:
    LodGroup* lod_ = nullptr;
    bool pinnedAsPlayer_ = false;  // what this component last told the detail levels
    bool placeSettled_ = false;    // see KeepPlaceUnsaved
    Routine SetUp();
    void TurnNeedle(GameObject* needle, Quat& rest, float angle);
};

}  // namespace tt
