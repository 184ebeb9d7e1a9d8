// On every car template: applies the stored tuning of its model. When the car
// is created it sets the vehicle controller's performance values; before its
// first frame it builds the stored wheel and fits the stored body parts,
// extras and sound item (a race opponent gets random parts and a random wheel).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

struct PackParts;
struct Parts;
class VehicleController;
class LensFlare;
class Light;

// The fitted wheel of model N, 1-based: the stored one, or the stock wheel
// when the key holds a number outside the model's wheel list (logged).
int FittedWheel(const std::string& N, const PackParts& pack);

class LoadParts : public Component {
public:
    VehicleController* Engine = nullptr;  // empty on a car that is only displayed
    std::string nameCar;                  // the object's name = the model's catalogue name
    const PackParts* packParts = nullptr;
    GameObject* SpoilerParent = nullptr;  // e.g. the trunk lid; else this object
    std::vector<GameObject*> WheelsMesh;  // wheel holders, front, front, rear, rear
    std::vector<LensFlare*> headLightsLens;
    std::vector<Light*> headLights;
    Color RandomColor{1, 1, 1, 1};        // set by RandomColor on an opponent
    bool Enemy = false;

    // A scene that wants more torque than the stored power level gives (the
    // drift challenge) hands its factor over right after instancing the car.
    void SetTorqueFactor(float factor);
    float torqueFactor() const { return torqueFactor_; }

    void Awake() override;
    void Start() override;
    // Rebuilds the wheel models on every holder.
    void WheelsLoad();

    // The stored 1-based index of `key`, or 0 when it is absent or outside
    // 1 … count (logged: a save from an older catalogue).
    static int StoredIndex(const std::string& key, size_t count);

private:
    void ApplyPerformance();
    Routine StartSequence();
    void FitStored();
    void FitRandom();
    GameObject* Fit(const Parts& part, GameObject* parent);
    float torqueFactor_ = 1;
};

}  // namespace tt
