// The switch between driving and walking: cameras, canvases, the vehicle
// registry, and where the player is (which the traffic follows). While
// walking, the joystick moves the figure and dragging the look area turns
// it; any of the player's standing cars within reach offers the enter button.
#pragma once

#include <map>
#include <set>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tt {

class CarController;
class Collider;
class Joystick;
class PlayerController;
struct PointerEvent;

class CanvasPlayer : public Component {
public:
    // Authored.
    GameObject* player = nullptr;        // the walking figure
    GameObject* CarCanvas = nullptr;     // the driving controls
    GameObject* PlayerCanvas = nullptr;  // the on-foot controls
    GameObject* carCam = nullptr;        // the driving camera rig
    GameObject* enterButton = nullptr;
    GameObject* exitButton = nullptr;
    Joystick* joyMove = nullptr;
    Vec2 inputRot{0, 0};
    float camSensibility = 4;

    // Run time.
    PlayerController* playerController = nullptr;
    CarController* currentCar = nullptr;
    bool isOut = false;
    // The cars the figure may enter (the player's own); empty: any car.
    std::vector<CarController*> ownCars;

    // Where the player is: the figure on foot, or the car driven (the one
    // the city started in before any getting out); null when neither is known.
    GameObject* focus() const;

    void Enter();
    void Exit();
    void ActiveEnterButton(bool active, CarController* carcontroller);
    // The car leaves the city (parked away): it is no longer offered, and the
    // button goes to another car within reach, if any.
    void ForgetCar(CarController& car);
    void OnDrag(const PointerEvent& d);
    // Through the figure's eyes or from behind it (C, the right stick's click, the view button).
    void ToggleView();
    // A collider of a car came within reach of the figure, or left it.
    void CarNear(CarController& car, const Collider& collider, bool entering);

    void Start() override;
    void Update() override;

private:
    bool IsOwnCar(const CarController& car) const;
    Vec2 KeyboardWalk() const;
    std::map<CarController*, std::set<const Collider*>> near_;
};

}  // namespace tt
