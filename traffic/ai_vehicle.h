// A traffic vehicle: no vehicle physics, it moves itself along its heading,
// slows hard for whatever its three sensor rays meet, speeds up slowly when
// the way is clear, and turns towards the waypoint it heads for. A collision
// knocks it loose (a dynamic body) for 7 s.
#pragma once

#include <vector>

#include "platform/core/component.h"

namespace tt {

class AudioSource;
class GameObject;
class Rigidbody;

class AIVehicle : public Component {
public:
    int maxVelocity = 50;  // km/h, 0 … 100
    float velocity = 0;    // km/h
    int nextVelocity = 0;  // km/h: maxVelocity or 0
    GameObject* LookAt = nullptr;
    int distanceToDestroy = 170;
    GameObject* sensorStartPosition = nullptr;  // carries the horn source too
    std::vector<GameObject*> wheels;
    Rigidbody* rb = nullptr;

    static constexpr float kSensorAngleDeg = 22.0f;
    static constexpr float kBrokenSeconds = 7.0f;
    static constexpr float kSpeckDistanceM = 400.0f;

    bool failed() const { return failed_; }
    float sensorLength() const { return length_; }
    float rotationDamping() const { return rotationDamping_; }
    // Seconds without moving; a red light ahead does not count.
    float stuckSeconds() const { return stuckSeconds_; }
    // Whether it stands at a red light, or in the queue behind one.
    bool waitingAtRed() const { return atRed_; }
    // The car its sensors stopped for, if the obstacle was a traffic car.
    AIVehicle* blockedBy() const { return blockedBy_; }
    // Cars that stop for each other in a ring (in a junction the lights
    // cleared too late) never move again: after this long the first of the
    // ring creeps on through.
    static constexpr float kDeadlockSeconds = 6.0f;
    bool InWaitingRing() const;

    // Back on the road in one piece: used when the pool places the vehicle,
    // since one returned while broken would otherwise sit dead in the street.
    void Repair();
    void CheckDistance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void Move(float dt);
    void Sense();
    void Turn(float dt);
    Routine Broken();

    bool failed_ = false;
    float rotationDamping_ = 0;
    float length_ = 4;
    AudioSource* hornSound_ = nullptr;
    AudioSource* runningSound_ = nullptr;
    RoutineId checkTimer_{};
    RoutineId brokenRoutine_{};
    float stuckSeconds_ = 0;
    bool atRed_ = false;
    AIVehicle* blockedBy_ = nullptr;
    float creepSeconds_ = 0;
};

}  // namespace tt
