#include "world/player/canvas_player.h"

#include <algorithm>
#include <cmath>

#include "cars/car_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/save_store.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_event.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_registry.h"
#include "shell/game_keys.h"
#include "world/player/game_controller.h"
#include "world/player/player_controller.h"

namespace tt {

namespace {

// Heading in degrees, measured from +Z towards +X, with any tilt dropped: a forward of (1, 0, 0)
// gives atan2(1, 0), which is 90.
float YawOf(const Transform& t) {
    Vec3 f = t.forward();
    return std::atan2(f.x, f.z) * kRad2Deg;
}

// A spot beside the car where a person fits: the authored exit, else the
// same spot on the other side (a car parked against a wall).
Vec3 FreeExitSpot(const CarController& car) {
    const Transform& carT = car.transform();
    // Kept in the car's local space, so the other side is only a change of sign: without an
    // authored exit, x = -1.6 is tried first and then 1.6.
    Vec3 local = car.exitPos ? carT.InverseTransformPoint(car.exitPos->position()) : Vec3(-1.6f, 0, 0.3f);
    for (float side : {1.0f, -1.0f}) {
        Vec3 spot = carT.TransformPoint({local.x * side, 0, local.z});
        bool blocked = false;
        // The box is centred 1 m above the spot, so that flat ground there doesn't count as an
        // obstacle.
        for (Collider* c : Physics::OverlapBox(spot + Vec3(0, 1, 0), {0.3f, 0.7f, 0.3f})) {
            // The car's own colliders don't block the spot; other bodies and colliders without a
            // rigidbody do.
            Rigidbody* body = c->attachedRigidbody();
            if (!body || &body->gameObject() != &car.gameObject()) blocked = true;
        }
        if (!blocked) return spot;
    }
    // With both sides blocked the first one is used anyway, so lack of room can't keep the player
    // in the car.
    return carT.TransformPoint({local.x, 0, local.z});
}

}  // namespace

void CanvasPlayer::Start() {
    if (player && !playerController) playerController = player->GetComponent<PlayerController>();
    if (playerController) playerController->canvasPlayer = this;
    if (VehicleRegistry::instance) VehicleRegistry::instance->onFootControls = this;
    // Copied once: cars placed later aren't added here. An empty list makes IsOwnCar accept any
    // car.
    if (GameController* gc = GameController::instance)
        for (GameObject* car : gc->placedCars)
            if (auto* cc = car->GetComponent<CarController>()) ownCars.push_back(cc);
    if (!isOut) {
        if (player) player->SetActive(false);
        if (PlayerCanvas) PlayerCanvas->SetActive(false);
        if (enterButton) enterButton->SetActive(false);
    }
}

GameObject* CanvasPlayer::focus() const {
    if (isOut) return player;
    return currentCar ? &currentCar->gameObject() : nullptr;
}

bool CanvasPlayer::IsOwnCar(const CarController& car) const {
    return ownCars.empty() || std::find(ownCars.begin(), ownCars.end(), &car) != ownCars.end();
}

Vec2 CanvasPlayer::KeyboardWalk() const {
    Vec2 k{0, 0};
    if (Input::GetKey(Key::W) || Input::GetKey(Key::Up)) k.y += 1;
    if (Input::GetKey(Key::S) || Input::GetKey(Key::Down)) k.y -= 1;
    if (Input::GetKey(Key::D) || Input::GetKey(Key::Right)) k.x += 1;
    if (Input::GetKey(Key::A) || Input::GetKey(Key::Left)) k.x -= 1;
    Vec2 pad{Input::GetAxis(GamepadAxis::LeftX), Input::GetAxis(GamepadAxis::LeftY)};
    // A stick tilted by 0.15 or less counts as centred, so a small drift doesn't make the figure
    // creep.
    if (glm::length(pad) > 0.15f) k += pad;
    // Keeps diagonals no faster than straight walking: W and D give (1, 1), which becomes about
    // (0.71, 0.71). Shorter moves, such as a half-tilted stick, keep their slower pace.
    if (glm::length(k) > 1) k = glm::normalize(k);
    return k;
}

void CanvasPlayer::Update() {
    // Enter and leave by key too: F on the keyboard, X on a gamepad; not while
    // the game stands still under the pause menu or the full map.
    bool running = GameTime().timeScale > 0;
    if (running && (Input::GetKeyDown(Key::F) || Input::GetButtonDown(GamepadButton::X))) {
        if (isOut && currentCar && enterButton && enterButton->activeSelf()) Enter();
        else if (!isOut && currentCar) Exit();
        return;
    }
    if (!isOut || !playerController) return;
    // The screen that stands the game still (pause, full map) has the keys.
    if (!running) {
        playerController->inputMov = {0, 0};
        return;
    }
    if (Input::GetKeyDown(Key::C) || Input::GetButtonDown(GamepadButton::RightStick)) ToggleView();
    Vec2 move = joyMove ? joyMove->Direction() : Vec2(0, 0);
    if (move == Vec2(0, 0)) move = KeyboardWalk();
    // Look with the right stick or Q/E and R/V, at the speed of a drag.
    float dt = GameTime().deltaTime;
    Vec2 look{Input::GetAxis(GamepadAxis::RightX), Input::GetAxis(GamepadAxis::RightY)};
    if (Input::GetKey(Key::E)) look.x += 1;
    if (Input::GetKey(Key::Q)) look.x -= 1;
    if (Input::GetKey(Key::R)) look.y += 1;
    if (Input::GetKey(Key::V)) look.y -= 1;
    inputRot.x += look.x * 120 * dt;
    inputRot.y -= look.y * 90 * dt;
    playerController->inputMov = move;
    playerController->inputRot = inputRot;
}

void CanvasPlayer::ToggleView() {
    if (playerController) playerController->thirdPerson = !playerController->thirdPerson;
}

void CanvasPlayer::OnDrag(const PointerEvent& d) {
    float dt = GameTime().deltaTime;
    inputRot.x += d.delta.x * camSensibility * dt;
    inputRot.y -= d.delta.y * camSensibility * dt;
}

void CanvasPlayer::ActiveEnterButton(bool active, CarController* carcontroller) {
    currentCar = carcontroller;
    if (enterButton) enterButton->SetActive(active);
}

void CanvasPlayer::CarNear(CarController& car, const Collider& collider, bool entering) {
    if (!isOut || !IsOwnCar(car)) return;
    // The lookup makes an empty set for a car with no record, such as the one Exit offers
    // directly, so leaving that car still reaches the steps below.
    auto& touching = near_[&car];
    if (entering) {
        touching.insert(&collider);
        ActiveEnterButton(true, &car);
        return;
    }
    touching.erase(&collider);
    // A car has several colliders, so it is out of reach only when the last one has gone.
    if (!touching.empty()) return;
    near_.erase(&car);
    if (currentCar == &car) {
        // Another car still within reach takes over the button.
        CarController* other = near_.empty() ? nullptr : near_.begin()->first;
        ActiveEnterButton(other != nullptr, other);
    }
}

void CanvasPlayer::ForgetCar(CarController& car) {
    std::erase(ownCars, &car);
    near_.erase(&car);
    if (currentCar != &car) return;
    CarController* other = near_.empty() ? nullptr : near_.begin()->first;
    ActiveEnterButton(other != nullptr, other);
}

void CanvasPlayer::Enter() {
    if (!currentCar) return;
    near_.clear();
    if (player) player->SetActive(false);
    if (carCam) carCam->SetActive(true);
    if (VehicleRegistry* registry = VehicleRegistry::instance)
        if (auto* vehicle = currentCar->gameObject().GetComponent<VehicleController>())
            registry->RegisterPlayerVehicle(vehicle, true, true);
    if (CarCanvas) CarCanvas->SetActive(true);
    if (PlayerCanvas) PlayerCanvas->SetActive(false);
    if (exitButton) exitButton->SetActive(true);
    currentCar->SetMirrorOn(true);
    isOut = false;
    // The car driven is the current car: the zones, the races, the workshop
    // and the tow all take the car stored here.
    SaveStore::Current().SetInt(keys::kCurrentCar, currentCar->id);
}

void CanvasPlayer::Exit() {
    if (!currentCar) return;
    float yaw = currentCar->exitPos ? YawOf(*currentCar->exitPos) : YawOf(currentCar->transform());
    inputRot = {yaw, 0};
    if (player) {
        player->transform().SetPosition(FreeExitSpot(*currentCar));
        player->transform().SetRotation(Euler(0, yaw, 0));
    }
    if (carCam) carCam->SetActive(false);
    if (player) player->SetActive(true);
    if (CarCanvas) CarCanvas->SetActive(false);
    if (PlayerCanvas) PlayerCanvas->SetActive(true);
    if (exitButton) exitButton->SetActive(false);
    currentCar->SetMirrorOn(false);
    currentCar->Save();
    if (VehicleRegistry::instance) VehicleRegistry::instance->DeregisterPlayerVehicle();
    // The driver pulls the handbrake on the way out, so the car stays where it was left.
    if (auto* vehicle = currentCar->gameObject().GetComponent<VehicleController>()) vehicle->handbrakeInput = 1;
    if (playerController) playerController->inputRot = inputRot;
    isOut = true;
    // The car just left stands within reach: offer it at once.
    ActiveEnterButton(true, currentCar);
}

}  // namespace tt
