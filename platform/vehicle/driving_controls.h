// The on-screen driving controls of a scene, in four schemes (touch buttons,
// steering wheel, joystick, tilt) chosen by the vehicle settings, with gas,
// brake, handbrake, nitrous, horn, gear up and down, camera and engine buttons
// and the car's own trunk, doors, extra-door and hitch buttons. On the desktop
// the keyboard (arrows or WASD, space handbrake, shift nitrous, H horn, Q/E
// gears, I engine) and a gamepad drive in every scheme. The controls drive the
// registry's active vehicle while it is controllable and the game runs
// (time scale above 0).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tt {

class VehicleRegistry;
class VehicleController;
class Towable;
class HoldButton;
class SteeringWheelWidget;
class Joystick;
class Button;
class Image;

class DrivingControls : public Component {
public:
    VehicleRegistry* registry = nullptr;  // the scene's; found when not set

    // Widgets (made by BuildDrivingControls).
    HoldButton *left = nullptr, *right = nullptr, *gas = nullptr, *brake = nullptr, *handbrake = nullptr,
               *nitrous = nullptr, *horn = nullptr;
    SteeringWheelWidget* wheel = nullptr;
    Joystick* joystick = nullptr;
    GameObject *gearUp = nullptr, *gearDown = nullptr;
    GameObject* buttonRow = nullptr;  // the car's own buttons along the top, camera first
    GameObject *trunkButton = nullptr, *doorsButton = nullptr, *doorExtraButton = nullptr, *hitchButton = nullptr;
    GameObject *steerButtons = nullptr;
    Image* nitrousGauge = nullptr;  // a ring round the nitrous button: what is left in the bottle

    // Shows the trunk, doors and extra-door buttons for what the active car has.
    void CheckActiveCar();
    // The hitch button, bound to one trailer (null: hidden).
    void OfferHitch(Towable* trailer);
    void WithdrawHitch() { OfferHitch(nullptr); }
    Towable* hitchTrailer() const { return trailer_; }

    void PressTrunk();
    void PressDoors();
    void PressDoorExtra();
    void PressHitch();
    void ToggleCamera();
    void ToggleEngine();
    void ShiftGear(int step);  // +1 up, −1 down (manual gearbox)

    // What the controls ask for this frame (also with no car to drive).
    float throttle() const { return gas_; }
    float brakePedal() const { return brake_; }
    float steering() const { return steer_; }
    float handbrakePull() const { return hand_; }

    void Update() override;

private:
    VehicleController* Active() const;
    float steer_ = 0, gas_ = 0, brake_ = 0, hand_ = 0;
    Towable* trailer_ = nullptr;
};

// Builds the controls on a new canvas of the scene (its root is the
// registry's main driving canvas when the registry is given).
DrivingControls& BuildDrivingControls(Scene& scene, VehicleRegistry* registry = nullptr, int sortOrder = 10);

}  // namespace tt
