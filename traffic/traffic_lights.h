// Light groups at intersections: one approach green at a time, in turn, with
// no amber. A red approach enables its blocking volume, which the traffic's
// sensors see and the player's car drives through.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace tt {

class Collider;
class GameObject;

enum class States { green = 0, red = 1 };

struct TrafficLight {
    Collider* collider = nullptr;  // the volume across the lane
    GameObject* green = nullptr;   // the lit green lamp
    GameObject* red = nullptr;     // the lit red lamp
    void UpdateState(States nextState);
    bool isRed() const;
};

class TrafficLights : public Component {
public:
    std::vector<TrafficLight> trafficLights;  // in the order they get green
    float time = 12;                           // seconds of one green phase, at least 2
    bool canPay = false;

    int currentTrafficGreen() const { return current_; }
    void Open(int index);

    void Start() override;

private:
    Routine Cycle();
    int current_ = 0;
};

// A fine trigger at the stop line of one approach of a light group. The car
// the player drives, crossing it while that approach is red, pays `fine`, at
// most once a phase and never in the first 2 s after the light turned (the
// group's flag). The player on foot is never fined.
class Multa : public Component {
public:
    TrafficLights* group = nullptr;
    int approach = 0;
    int fine = 150;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace tt
