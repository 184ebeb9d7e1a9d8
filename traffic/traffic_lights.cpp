/*
 * Runs a light group as a coroutine and charges the driven car that crosses a red approach. Start
 * launches Cycle, which calls Open to set every light of the group, then raises canPay for the
 * later part of the phase. Multa reads that flag and the light's state at a crossing and lowers
 * the flag itself, so a phase brings one fine at the most.
 */
#include "traffic/traffic_lights.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_registry.h"
#include "traffic/fines.h"

namespace tt {

namespace {
// Only the car the player drives can run a light: not the player on foot, not
// one of the player's parked cars pushed over the line.
bool IsDrivenCar(const Collider& other) {
    const VehicleRegistry* registry = VehicleRegistry::instance;
    const GameObject* driven = registry ? registry->activeVehicleObject() : nullptr;
    const Rigidbody* body = other.attachedRigidbody();
    return driven && body && &body->gameObject() == driven;
}
}  // namespace

void TrafficLight::UpdateState(States nextState) {
    switch (nextState) {
        case States::red:
            if (green) green->SetActive(false);
            if (red) red->SetActive(true);
            if (collider) collider->SetEnabled(true);
            break;
        case States::green:
            if (green) green->SetActive(true);
            if (red) red->SetActive(false);
            if (collider) collider->SetEnabled(false);
            break;
    }
}

// The blocking volume decides when there is one, since UpdateState enables it on red and disables
// it on green; without it the red lamp does.
bool TrafficLight::isRed() const { return collider ? collider->enabled() : (red && red->activeSelf()); }

void TrafficLights::Open(int index) {
    for (int i = 0; i < static_cast<int>(trafficLights.size()); ++i)
        trafficLights[i].UpdateState(i == index ? States::green : States::red);
}

void TrafficLights::Start() {
    if (time < 2) {
        Log::Warn(gameObject().name + ": a green phase of " + std::to_string(time) + " s is under 2 s; using 2 s");
        time = 2;
    }
    StartRoutine(Cycle());
}

Routine TrafficLights::Cycle() {
    while (true) {
        Open(current_);
        co_await Wait(2.0f);
        canPay = true;
        // With time at 12 the flag is up for 10 s. Start raises a shorter time to 2, which keeps
        // this wait from being negative.
        co_await Wait(time - 2.0f);
        canPay = false;
        current_ = current_ + 1 < static_cast<int>(trafficLights.size()) ? current_ + 1 : 0;
    }
}

void Multa::OnTriggerEnter(Collider& other) {
    if (!group || !group->canPay || !IsDrivenCar(other)) return;
    // Lowered before the approach is checked, so the driven car's first crossing uses up the
    // phase's flag even on green.
    group->canPay = false;
    if (approach < 0 || approach >= static_cast<int>(group->trafficLights.size())) return;
    if (group->trafficLights[approach].isRed()) ChargeRedLightFine(fine);
}

}  // namespace tt
