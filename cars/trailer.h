// A trailer standing in the city, and the hitch some cars carry. When a
// hitch's volume touches a trailer the driving controls offer the hitch
// button; pressing it couples the trailer to the car with a joint (or lets it
// go). While coupled the trailer's wheel models follow its wheels, its
// wheels push a little when the car pulls away from a standstill, and the
// chase camera stands back far enough to show the pair.
#pragma once

#include <map>
#include <vector>

#include "platform/core/component.h"
#include "platform/vehicle/vehicle_hooks.h"

namespace tt {

class ConfigurableJoint;
class Hitch;
class VehicleController;
class WheelCollider;

class Trailer : public Component, public Towable {
public:
    // Authored.
    Transform* COM = nullptr;                   // centre of mass (its local position)
    std::vector<GameObject*> wheelMesh;         // wheel models, in the order of wheelCollider
    std::vector<WheelCollider*> wheelCollider;
    Hitch* currentHitch = nullptr;              // the hitch touching the trailer
    GameObject* colliderAux = nullptr;          // the stand, there only while uncoupled
    ConfigurableJoint* joint = nullptr;         // the coupling; its anchor is the coupling point
    static constexpr float kPullTorqueNm = 10;
    // While coupled the chase camera stands this much further back and
    // higher, so that the pair is seen from behind and above the trailer,
    // not from inside it (a tall box needs more height).
    float cameraBackM = 6.5f, cameraUpM = 1.6f;

    bool isConnected() const { return isConnected_; }
    VehicleController* puller() const { return puller_; }

    void Attach() override;
    void ApplyTorque(float input) override;

    void Start() override;
    void Update() override;

private:
    void Couple();
    void Uncouple();
    void FrameCamera(bool coupled);
    bool isConnected_ = false;
    VehicleController* puller_ = nullptr;
    bool cameraMoved_ = false;
};

class Hitch : public Component {
public:
    Transform* pos = nullptr;  // where a coupled trailer's coupling sits
    Trailer* currentTrailer = nullptr;

    // The car the hitch belongs to.
    VehicleController* car() const;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDestroy() override;

private:
    bool OnPlayersCar() const;
    std::map<Trailer*, int> touching_;  // colliders of each trailer inside the volume
};

}  // namespace tt
