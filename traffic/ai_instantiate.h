// A spawn point on a lane: a trigger volume that places a pooled vehicle
// when the volume is empty, the group has room and the player is at the
// right distance — and, so nothing pops up in front of the player, only
// where the player's camera does not see it.
#pragma once

#include "platform/core/component.h"

namespace tt {

class AIController;
class GameObject;

class AIInstantiate : public Component {
public:
    GameObject* nextWaypoint = nullptr;
    int currentColliders = 0;
    AIController* controller = nullptr;
    // Half the length of a car: how far the camera test reaches around the point.
    float viewRadiusM = 3.0f;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // One placement attempt; true when a vehicle was placed. Out of the
    // player's sight only, unless the city is still being opened.
    bool TryPlace(bool outOfSightOnly = true);

private:
    Routine Spawning();
};

}  // namespace tt
