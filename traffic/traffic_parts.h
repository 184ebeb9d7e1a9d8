// The small behaviours of the traffic layout: lane waypoints, area volumes
// that switch groups of objects near the player, a random child, a random paint.
#pragma once

#include <map>
#include <vector>

#include "platform/core/component.h"

namespace tt {

class GameObject;

// A trigger on a lane: a vehicle heading here goes on to one of nextWaypoint.
class AIWaypoint : public Component {
public:
    std::vector<GameObject*> nextWaypoint;
    void OnTriggerEnter(Collider& other) override;
};

// Objects switched on only while the player is inside the volume: the body the
// traffic follows (the car driven or the walking figure). Getting into a car
// inside the volume switches the figure off, which leaves the volume, while
// the car stays; a car of the player's left inside does not count.
class AIOtimization : public Component {
public:
    std::vector<GameObject*> objects;
    bool playerInside() const;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // After the frame's getting in or out, so the switch never flickers.
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::map<GameObject*, int> inside_;  // the player's bodies in the volume: colliders of each
    bool on_ = false;
};

// Shows one random child each time it is enabled.
class SpawnExtra : public Component {
public:
    int lastIndex = 0;
    void OnEnable() override;
};

// Paints one slot a random colour each time it is enabled. The colour goes
// through the renderer's instance colour, so every traffic car of a kind
// still draws in one batch.
class RandomMat : public Component {
public:
    int IndexPrincipal = 0;
    void OnEnable() override;
};

}  // namespace tt
