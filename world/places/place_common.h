// What the city's places share: who entered a volume, the driving canvas,
// translated texts.
#pragma once

#include <string>

namespace tt {

class CarController;
class Collider;
class PlayerController;
class VehicleController;

namespace places {

// What a collider that entered a place is to the player.
struct Visitor {
    CarController* car = nullptr;         // any car (the player's or not)
    bool playersCar = false;              // `car` is the one the player drives
    PlayerController* walker = nullptr;   // the player on foot
    bool counts() const { return playersCar || walker; }
};
Visitor WhoEntered(const Collider& other);

// The registry's active car and its vehicle, or null.
CarController* ActiveCar();
VehicleController* ActiveVehicle();

// The driving canvas (the on-screen controls) of the scene.
void ShowDrivingCanvas(bool on);
bool DrivingCanvasShown();


}  // namespace places
}  // namespace tt
