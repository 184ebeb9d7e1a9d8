// An arrow floating over the player's car in the time race, turned toward the
// next gate, so a gate behind a bend or behind the car is always found.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace tt {

class TimeRace;

class GateArrow : public Component {
public:
    TimeRace* race = nullptr;
    GameObject* shape = nullptr;  // shown only while a run is on
    float heightM = 2.6f;  // over the car's origin, clear of its roof

    void LateUpdate() override;
    // Yaw in degrees (0 = +z) from `from` toward `to`, seen from above.
    static float YawToward(const Vec3& from, const Vec3& to);
};

// The arrow's object (a flat orange arrow pointing along +z), hidden until a run.
GateArrow& BuildGateArrow(Scene& scene, TimeRace& race);

}  // namespace tt
